# What the wheel's and the editable install's checks share: a step that must
# succeed, and a fresh virtual environment of PYTHON that sees the system's
# packages, in which builds use the compiler launcher LAUNCHER, if set.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(result)
        message(FATAL_ERROR "Failed (${result}): ${ARGN}")
    endif()
endfunction()

function(make_virtual_environment venv)
    file(REMOVE_RECURSE ${venv})
    run(${PYTHON} -m venv --system-site-packages ${venv})
endfunction()

if(LAUNCHER)
    set(ENV{CMAKE_CXX_COMPILER_LAUNCHER} ${LAUNCHER})
endif()
