# Whether to build the Python module perlin_noise, and with which interpreter.
#
# NOISEVIEWER_BUILD_PYTHON is AUTO (build it when an interpreter with NumPy, its
# headers and pybind11 are found), ON (they must be found) or OFF. The result
# is NOISEVIEWER_PYTHON_MODULE. A sanitizer build leaves the module out: a
# Python extension built with them only loads into an interpreter started with
# the sanitizer run-time preloaded.
#
# The interpreter is Python3_EXECUTABLE when given. Otherwise it is the first
# python3 along PATH that imports NumPy, then /usr/bin/python3: PATH may start
# with an interpreter of its own (pyenv, conda) while Debian's packages
# install into /usr/bin/python3.

set(NOISEVIEWER_BUILD_PYTHON AUTO CACHE STRING "Build the Python module: AUTO, ON or OFF")
set_property(CACHE NOISEVIEWER_BUILD_PYTHON PROPERTY STRINGS AUTO ON OFF)

set(NOISEVIEWER_PYTHON_MODULE OFF)

function(noiseviewer_python_with_numpy out)
    string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
    set(candidates "")
    foreach(dir IN LISTS path_dirs)
        if(dir AND EXISTS "${dir}/python3")
            list(APPEND candidates "${dir}/python3")
        endif()
    endforeach()
    list(APPEND candidates /usr/bin/python3)
    foreach(candidate IN LISTS candidates)
        execute_process(COMMAND "${candidate}" -c "import numpy"
            RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
        if(failed EQUAL 0)
            set(${out} "${candidate}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

if(NOISEVIEWER_BUILD_PYTHON STREQUAL "AUTO")
    if(NOT PROJECT_IS_TOP_LEVEL OR NOISEVIEWER_SANITIZE)
        return()
    endif()
    if(NOT Python3_EXECUTABLE)
        noiseviewer_python_with_numpy(probed)
        if(NOT probed)
            message(STATUS "Python module: off (no python3 that imports NumPy)")
            return()
        endif()
        set(Python3_EXECUTABLE "${probed}" CACHE FILEPATH "Interpreter of the Python module")
    endif()
    find_package(Python3 3.8 QUIET COMPONENTS Interpreter Development.Module)
    if(Python3_FOUND)
        find_package(pybind11 2.6 CONFIG QUIET)
    endif()
    if(NOT Python3_FOUND OR NOT pybind11_FOUND)
        message(STATUS "Python module: off (needs the Python headers and pybind11)")
        return()
    endif()
elseif(NOISEVIEWER_BUILD_PYTHON)
    find_package(Python3 3.8 REQUIRED COMPONENTS Interpreter Development.Module)
    find_package(pybind11 2.6 CONFIG REQUIRED)
else()
    return()
endif()

message(STATUS "Python module: perlin_noise for ${Python3_EXECUTABLE} (${Python3_VERSION})")
set(NOISEVIEWER_PYTHON_MODULE ON)
