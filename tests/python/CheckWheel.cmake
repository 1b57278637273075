# Builds the source distribution with the in-tree backend from SOURCE_DIR,
# unpacks it, builds the wheel from the unpacked sources with `pip wheel` in a
# fresh virtual environment of PYTHON made in WORK_DIR (with the system's
# packages, and no package index), installs it there and runs CHECK with the
# environment's interpreter, which expects VERSION. So the wheel builds from
# what the sdist holds and nothing else of the checkout. LAUNCHER, if set, is
# the compiler launcher of the wheel's build.

include(${CMAKE_CURRENT_LIST_DIR}/VirtualEnvironment.cmake)

set(venv ${WORK_DIR}/venv)
set(dist ${WORK_DIR}/dist)
set(unpacked ${WORK_DIR}/sdist)
file(REMOVE_RECURSE ${dist} ${unpacked})
file(MAKE_DIRECTORY ${dist} ${unpacked})

function(expect_one pattern out)
    file(GLOB found ${pattern})
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Expected one ${pattern}, found: ${found}")
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

make_virtual_environment(${venv})

# The backend's sdist hook, called from the checkout as a frontend does
# (pyproject.toml's backend-path).
execute_process(COMMAND ${venv}/bin/python -c
        "import sys; sys.path.insert(0, 'python/build_backend'); import cmake_wheel; cmake_wheel.build_sdist(sys.argv[1])"
        ${dist}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "The backend built no sdist (${result})")
endif()
expect_one(${dist}/perlin_noise-*.tar.gz sdist)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${sdist}
    WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "Cannot unpack ${sdist} (${result})")
endif()
expect_one(${unpacked}/perlin_noise-* sdist_sources)

# The unpacked folder keeps its path and the files their times from run to run,
# so that the CMake build folder in the build tree builds only what changed.
# That folder is not the one the wheel of the checkout used: CMake refuses a
# folder configured from another source tree.
run(${venv}/bin/pip wheel --no-deps --no-index --quiet -w ${dist}
    --config-settings build-dir=${WORK_DIR}/sdist-build ${sdist_sources})
expect_one(${dist}/perlin_noise-*.whl wheel)
run(${venv}/bin/pip install --no-deps --no-index --quiet ${wheel})
file(GLOB site_packages ${venv}/lib/python*/site-packages)
# From a neutral folder, so that nothing but the installed package can be imported.
execute_process(COMMAND ${venv}/bin/python ${CHECK} ${site_packages} ${VERSION}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "The installed wheel does not work (${result})")
endif()
