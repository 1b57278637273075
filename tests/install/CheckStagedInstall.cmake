# Installs the build tree BUILD_DIR into a fresh prefix STAGE and checks what lands
# there; the desktop entry and the metainfo must pass the desktop's own validators.
# Inputs: BUILD_DIR, STAGE, APP_ID, LIBDIR, WITH_DESKTOP_FILES, WITH_PROGRAM.

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    include/noiseviewer/NoiseUnit.h
    include/noiseviewer/FloatFault.h
    include/noiseviewer/Extended.h
    include/noiseviewer/NumberText.h
    include/noiseviewer/TextToNumber.h
    include/noiseviewer/NumberFormat.h
    include/noiseviewer/DecimalSeparator.h
    ${LIBDIR}/libNoiseUnit.a
    ${LIBDIR}/libPlatformRuntime.a
    ${LIBDIR}/cmake/NoiseUnit/NoiseUnitConfig.cmake
    ${LIBDIR}/cmake/NoiseUnit/NoiseUnitConfigVersion.cmake
    ${LIBDIR}/cmake/NoiseUnit/NoiseUnitTargets.cmake)
set(desktop_entry share/applications/${APP_ID}.desktop)
set(metainfo share/metainfo/${APP_ID}.metainfo.xml)
set(png_icon share/icons/hicolor/48x48/apps/${APP_ID}.png)
if(WITH_DESKTOP_FILES)
    list(APPEND expected ${desktop_entry} ${metainfo} ${png_icon}
        share/icons/hicolor/scalable/apps/${APP_ID}.svg)
endif()
if(WITH_PROGRAM)
    list(APPEND expected bin/perlin-noise)
endif()

set(missing "")
foreach(file IN LISTS expected)
    if(NOT EXISTS ${STAGE}/${file})
        list(APPEND missing ${file})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "Not installed: ${missing}")
endif()

if(NOT WITH_DESKTOP_FILES)
    return()
endif()

# The PNG header's width and height, big-endian, right after the "IHDR" tag.
file(READ ${STAGE}/${png_icon} png_size OFFSET 16 LIMIT 8 HEX)
if(NOT png_size STREQUAL "0000003000000030")
    message(FATAL_ERROR "The 48x48 icon is not 48 x 48 pixels (IHDR size ${png_size})")
endif()

# desktop-file-validate reports hints too, and exits 0 with them: any output fails.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${STAGE}/${desktop_entry}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (${result}):\n${output}")
endif()

# appstreamcli fails on warnings as well as on errors.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${STAGE}/${metainfo}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
    message(FATAL_ERROR "appstreamcli validate (${result}):\n${output}")
endif()
