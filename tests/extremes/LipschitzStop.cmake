# extremes-lipschitz stopped by SIGINT: it ends with status 130 within a
# second, leaving the job's state in the checkpoint named after the job; a
# second run on a checkpoint another run holds is refused, naming it.
# cmake -DTOOL=extremes-lipschitz -DWORK=dir -P this
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(job --function pPerlin --x-cells 40:41 --threads 2 --samples 20000)

find_program(TIMEOUT timeout)
find_program(FLOCK flock)
if(NOT TIMEOUT OR NOT FLOCK)
    message("SKIPPED: no timeout or flock")
    return()
endif()

string(TIMESTAMP start "%s")
execute_process(COMMAND "${TIMEOUT}" --preserve-status -s INT 2 "${TOOL}" ${job}
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
string(TIMESTAMP end "%s")
if(NOT status EQUAL 130)
    message(FATAL_ERROR "a stopped run: exit status ${status}, not 130:\n${errors}")
endif()
math(EXPR seconds "${end} - ${start}")
if(seconds GREATER 4)
    message(FATAL_ERROR "a run stopped after 2 s ended after ${seconds} s")
endif()
file(GLOB checkpoints "${WORK}/extremes-lipschitz-*.checkpoint")
list(LENGTH checkpoints found)
if(NOT found EQUAL 1)
    message(FATAL_ERROR "no checkpoint named after the job: ${checkpoints}\n${errors}")
endif()
file(READ "${checkpoints}" state)
string(FIND "${state}" "pPerlin 40:41 " key)
string(REGEX MATCH "\\|(search|verify)\\|" phase "${state}")
if(key EQUAL -1 OR NOT phase)
    message(FATAL_ERROR "the checkpoint holds no job under way:\n${state}")
endif()

execute_process(COMMAND "${FLOCK}" "${checkpoints}.lock" "${TOOL}" ${job}
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
get_filename_component(name "${checkpoints}" NAME)
string(FIND "${errors}" "${name} is in use by another run" held)
if(NOT status EQUAL 3 OR held EQUAL -1)
    message(FATAL_ERROR "a run on a held checkpoint: exit status ${status}:\n${errors}")
endif()
