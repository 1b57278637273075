# Builds the wheel with `pip wheel` from SOURCE_DIR in a fresh virtual
# environment of PYTHON made in WORK_DIR (with the system's packages, and no
# package index), installs it there and runs CHECK with the environment's
# interpreter. LAUNCHER, if set, is the compiler launcher of the wheel's build.

set(venv ${WORK_DIR}/venv)
set(dist ${WORK_DIR}/dist)
file(REMOVE_RECURSE ${venv} ${dist})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(result)
        message(FATAL_ERROR "Failed (${result}): ${ARGN}")
    endif()
endfunction()

if(LAUNCHER)
    set(ENV{CMAKE_CXX_COMPILER_LAUNCHER} ${LAUNCHER})
endif()
run(${PYTHON} -m venv --system-site-packages ${venv})
run(${venv}/bin/pip wheel --no-deps --no-index --quiet -w ${dist}
    --config-settings build-dir=${WORK_DIR}/build ${SOURCE_DIR})
file(GLOB wheels ${dist}/perlin_noise-*.whl)
list(LENGTH wheels count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one wheel in ${dist}, found: ${wheels}")
endif()
run(${venv}/bin/pip install --no-deps --no-index --quiet ${wheels})
file(GLOB site_packages ${venv}/lib/python*/site-packages)
# From a neutral folder, so that nothing but the installed package can be imported.
execute_process(COMMAND ${venv}/bin/python ${CHECK} ${site_packages}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "The installed wheel does not work (${result})")
endif()
