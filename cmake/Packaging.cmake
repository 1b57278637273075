# The Debian package: `cpack -G DEB` in the build directory. It holds the program
# and its desktop files (component Runtime); the noise unit's developer files stay
# out of it. Only the top-level project packages, never one that added this checkout.
if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME perlin-noise)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viewer for 3-D gradient noise")
set(CPACK_PACKAGE_CONTACT "Perlin Noise viewer developers <noiseviewer@example.org>")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Runtime;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_PACKAGE_DESCRIPTION
    "Plots slices along x, y and z through a typed point of the lattice noise
of 1985 and the improved noise of 2002, plain or as a sum of five octaves,
shows the value at the point and reports the range of four noise functions
along the axis lines through it.")
# dpkg-shlibdeps adds the libraries the program links, with their minimum versions
# (libc, libstdc++, Qt); the platform plugins and the Japanese font are loaded at
# run time, where it cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6gui6, libqt6core6, libqt6svg6, qt6-qpa-plugins, fonts-ipafont-gothic")

include(CPack)
