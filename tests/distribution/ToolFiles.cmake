# The tool's files: a table or standard output that cannot be written fails
# the run with the cause, a checkpoint that another run holds is refused
# naming it, a cut file of exact moments is refused, not trusted, and exact
# moments that could not be written are refused before they are computed.
# cmake -DTOOL=distribution -DEXACT=exact-moments.tsv -DWORK=dir -P this
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# --passes 0 writes the tables from the checkpoint and the exact moments alone.
set(run "${TOOL}" --function Perlin --passes 0 --exact "${EXACT}" --checkpoint "${WORK}/d.ck")

function(expect_failure what part)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
    string(FIND "${errors}" "${part}" at)
    if(status EQUAL 0 OR at EQUAL -1)
        message(FATAL_ERROR "${what}: exit status ${status}, and \"${part}\" not in:\n${errors}")
    endif()
endfunction()

execute_process(COMMAND ${run} --table "${WORK}/t.tsv" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the plain run: exit status ${status}")
endif()
expect_failure("a table on /dev/full" "cannot write /dev/full: No space left" ${run} --table /dev/full)
expect_failure("standard output on /dev/full" "standard output: No space left"
               ${run} OUTPUT_FILE /dev/full)
find_program(FLOCK flock)
if(FLOCK)
    expect_failure("a held checkpoint" "${WORK}/d.ck is in use by another run"
                   "${FLOCK}" "${WORK}/d.ck.lock" ${run})
endif()
file(READ "${EXACT}" exact)
string(LENGTH "${exact}" length)
math(EXPR length "${length} - 7")
string(SUBSTRING "${exact}" 0 ${length} cut)
file(WRITE "${WORK}/cut.tsv" "${cut}")
expect_failure("a cut file of exact moments" "cut.tsv does not hold the exact moments"
               "${TOOL}" --function Perlin --passes 0 --exact "${WORK}/cut.tsv" --checkpoint "${WORK}/d.ck")

# Computing the exact moments takes half an hour: a file that cannot be made
# is refused at once.
execute_process(COMMAND "${TOOL}" --function Perlin --passes 0 --threads 2 --exact "${WORK}/missing/e.tsv"
                        --checkpoint "${WORK}/d.ck"
                TIMEOUT 20 RESULT_VARIABLE status ERROR_VARIABLE errors)
string(FIND "${errors}" "cannot write the exact moments to ${WORK}/missing/e.tsv" at)
if(NOT status EQUAL 3 OR at EQUAL -1)
    message(FATAL_ERROR "exact moments in a missing folder: exit status ${status}:\n${errors}")
endif()
