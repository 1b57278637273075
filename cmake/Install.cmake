# Installation: the program with its desktop entry, icons and AppStream metainfo
# (component Runtime), the noise unit as a CMake package for other programs
# (component Development): headers, static libraries, NoiseUnitConfig.cmake,
# and the Python module perlin_noise (component Python).
#
# The 48 x 48 PNG icon is rendered once from the SVG and checked in:
#   rsvg-convert -w 48 -h 48 desktop/<id>.svg -o desktop/<id>.png   (Debian: librsvg2-bin)

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The reverse-DNS id names the desktop entry, the icon and the metainfo alike.
set(NOISEVIEWER_APP_ID io.github.noiseviewer.PerlinNoise)

# The same target name whether a consumer adds this checkout or finds the package.
if(NOT TARGET NoiseUnit::NoiseUnit)
    add_library(NoiseUnit::NoiseUnit ALIAS NoiseUnit)
endif()

# A project that adds this checkout as a subdirectory installs only its own files.
option(NOISEVIEWER_INSTALL "Generate the install rules" ${PROJECT_IS_TOP_LEVEL})
if(NOT NOISEVIEWER_INSTALL)
    return()
endif()

# --- The program and its place on the desktop -------------------------------

if(TARGET perlin-noise)
    install(TARGETS perlin-noise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
endif()

if(NOISEVIEWER_BUILD_GUI)
    set(desktop_dir ${PROJECT_SOURCE_DIR}/desktop)
    install(FILES ${desktop_dir}/${NOISEVIEWER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
    install(FILES ${desktop_dir}/${NOISEVIEWER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT Runtime)
    install(FILES ${desktop_dir}/${NOISEVIEWER_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Runtime)
    install(FILES ${desktop_dir}/${NOISEVIEWER_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps COMPONENT Runtime)
endif()

# --- The noise unit as a CMake package ---------------------------------------

# Both targets keep their headers in one folder, so that the installed NoiseUnit.h
# finds FloatFault.h beside it; their INSTALL_INTERFACE include paths point here.
set(noise_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/noiseviewer)
set(noise_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/NoiseUnit)

install(TARGETS NoiseUnit PlatformRuntime EXPORT NoiseUnitTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(FILES
    ${PROJECT_SOURCE_DIR}/noise/NoiseUnit.h
    ${PROJECT_SOURCE_DIR}/noise/NoiseGradient.h
    ${PROJECT_SOURCE_DIR}/noise/GradientFormulas.h
    ${PROJECT_SOURCE_DIR}/noise/NoiseFormulas.h
    ${PROJECT_SOURCE_DIR}/noise/CertifiedExtremes.h
    ${PROJECT_SOURCE_DIR}/noise/Distribution.h
    ${PROJECT_SOURCE_DIR}/platform/runtime/FloatFault.h
    ${PROJECT_SOURCE_DIR}/platform/runtime/Extended.h
    ${PROJECT_SOURCE_DIR}/platform/runtime/NumberText.h
    ${PROJECT_SOURCE_DIR}/platform/runtime/TextToNumber.h
    ${PROJECT_SOURCE_DIR}/platform/runtime/NumberFormat.h
    ${PROJECT_SOURCE_DIR}/platform/runtime/DecimalSeparator.h
    DESTINATION ${noise_include_dir} COMPONENT Development)

install(EXPORT NoiseUnitTargets NAMESPACE NoiseUnit::
    DESTINATION ${noise_package_dir} COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NoiseUnitConfig.cmake.in
    ${PROJECT_BINARY_DIR}/NoiseUnitConfig.cmake
    INSTALL_DESTINATION ${noise_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/NoiseUnitConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/NoiseUnitConfig.cmake
    ${PROJECT_BINARY_DIR}/NoiseUnitConfigVersion.cmake
    DESTINATION ${noise_package_dir} COMPONENT Development)

# --- The Python module (component Python) ------------------------------------

# Into the interpreter's folder of packages under the prefix (python/CMakeLists.txt).
if(TARGET perlin_noise_core)
    set(python_package_dir ${NOISEVIEWER_PYTHON_INSTALL_DIR}/perlin_noise)
    install(TARGETS perlin_noise_core LIBRARY DESTINATION ${python_package_dir} COMPONENT Python)
    install(FILES ${NOISEVIEWER_PYTHON_PACKAGE_FILES} DESTINATION ${python_package_dir}
        COMPONENT Python)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
