# Installs the checkout at SOURCE_DIR editable (pip install -e) into a fresh
# virtual environment of PYTHON made in WORK_DIR (with the system's packages,
# and no package index), its build folder in WORK_DIR, and runs CHECK with the
# environment's interpreter: the package must import from the checkout's
# python/ folder and carry VERSION. LAUNCHER, if set, is the compiler launcher
# of the module's build.

include(${CMAKE_CURRENT_LIST_DIR}/VirtualEnvironment.cmake)

set(venv ${WORK_DIR}/venv)
make_virtual_environment(${venv})
run(${venv}/bin/pip install --no-deps --no-index --quiet
    --config-settings build-dir=${WORK_DIR}/build --editable ${SOURCE_DIR})
# From a neutral folder, so that only the editable install can find the package.
execute_process(COMMAND ${venv}/bin/python ${CHECK} ${SOURCE_DIR}/python ${VERSION}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "The editable install does not work (${result})")
endif()
