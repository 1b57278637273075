# A rank whose checkpoint is garbage, or gone while the other ranks' hold the
# job as done, must end the whole MPI run at once with the fault status and a
# line naming the rank, not leave the other rank waiting in a collective.
# cmake -DMPI_TOOL=extremes-mpi -DMPIRUN=mpirun -DWORK=dir -P this
# (-DNAME=tool -DJOB="options" for another tool than extremes, and its job)
if(NOT MPIRUN)
    message("SKIPPED: mpirun not found, the MPI run is not tested here")
    return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT DEFINED NAME)
    set(NAME extremes)
    set(JOB "--function pPerlin --extreme max --x-cells 3:5")
endif()
separate_arguments(job UNIX_COMMAND "${JOB}")
set(run "${MPIRUN}" -np 2 --allow-run-as-root --oversubscribe "${MPI_TOOL}"
    ${job} --threads 1 --checkpoint "${WORK}/ck" --table "${WORK}/table.tsv")
set(faultStatus 3)

# Each failing run gets 20 s; a hang is killed there and fails the test.
function(expect_fault what pattern)
    execute_process(COMMAND ${run} RESULT_VARIABLE status ERROR_VARIABLE errors
                    OUTPUT_QUIET TIMEOUT 20)
    if(NOT status STREQUAL "${faultStatus}")
        message(FATAL_ERROR "${what}: the MPI run ended with '${status}', not ${faultStatus}\n${errors}")
    endif()
    if(NOT errors MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: no line matching '${pattern}':\n${errors}")
    endif()
endfunction()

execute_process(COMMAND ${run} RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the first run ended with ${status}\n${errors}")
endif()

file(REMOVE "${WORK}/ck.rank1of2")
expect_fault("a deleted checkpoint"
             "${NAME} \\(rank [01] of 2\\): the checkpoints of rank 1 and rank 0 do not belong to one run")

file(WRITE "${WORK}/ck.rank1of2" "garbage\n")
expect_fault("a garbage checkpoint" "${NAME} \\(rank 1 of 2\\): [^\n]*ck.rank1of2")
