# Runs the same jobs threaded and on two MPI ranks over part of the period and
# requires the same tables: the same enclosures, witnesses and values.
# cmake -DTOOL=extremes -DMPI_TOOL=extremes-mpi -DMPIRUN=mpirun -DWORK=dir -P this
# (-DJOBS="options|options|..." for other jobs than those of extremes below;
# -DTIES=ON for a table of gradient norms, whose witness, a point, may differ
# between two points of the same enclosed norm found in another order: the
# columns x, y, z, the norm stored there and the upper end (the claim, which
# then differs in its last bits) are left out, and the lower end, the
# steepest norm found, and the verdict compared; -DSUMMARY=ON for
# jobs that write no row, such as a sum of fewer octaves than five: the
# enclosures and verdicts the runs print are compared instead)
if(NOT MPIRUN)
    message("SKIPPED: mpirun not found, the MPI run is not tested here")
    return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(jobs
    "--function pPerlin --extreme min --x-cells 40:44"
    "--function opnoise2002 --extreme max --octaves 2 --tails none --x-cells 12:14")
if(DEFINED JOBS)
    string(REPLACE "|" ";" jobs "${JOBS}")
endif()
set(index 0)
foreach(job IN LISTS jobs)
    separate_arguments(arguments UNIX_COMMAND "${job}")
    execute_process(COMMAND "${TOOL}" ${arguments} --threads 2
                            --checkpoint "${WORK}/threaded${index}" --table "${WORK}/threaded${index}.tsv"
                    RESULT_VARIABLE threaded OUTPUT_VARIABLE threadedOutput ERROR_QUIET)
    execute_process(COMMAND "${MPIRUN}" -np 2 --allow-run-as-root --oversubscribe "${MPI_TOOL}"
                            ${arguments} --threads 1 --checkpoint "${WORK}/ranked${index}"
                            --table "${WORK}/ranked${index}.tsv"
                    RESULT_VARIABLE ranked OUTPUT_VARIABLE rankedOutput
                    ERROR_VARIABLE rankedErrors)
    if(NOT threaded EQUAL 0 OR NOT ranked EQUAL 0)
        message(FATAL_ERROR "job ${index}: threaded run ${threaded}, MPI run ${ranked}\n${rankedErrors}")
    endif()
    file(READ "${WORK}/threaded${index}.tsv" threadedTable)
    file(READ "${WORK}/ranked${index}.tsv" rankedTable)
    if(SUMMARY)
        # "FUNCTION: [LOWER, UPPER]" and "  verified;" or "  NOT verified;".
        set(summary "[^\n]*: \\[[^]\n]*\\]|\n  [A-Za-z ]*verified;")
        string(REGEX MATCHALL "${summary}" threadedTable "${threadedOutput}")
        string(REGEX MATCHALL "${summary}" rankedTable "${rankedOutput}")
        if(threadedTable STREQUAL "")
            message(FATAL_ERROR "job ${index} printed no enclosure:\n${threadedOutput}")
        endif()
    endif()
    if(TIES)
        set(field "[^\t\n]*")
        set(tail "\t${field}\t${field}\t${field}\t${field}\t${field}(\t${field}\n)")
        string(REGEX REPLACE "${tail}" "\\1" threadedTable "${threadedTable}")
        string(REGEX REPLACE "${tail}" "\\1" rankedTable "${rankedTable}")
    endif()
    if(NOT threadedTable STREQUAL rankedTable)
        message(FATAL_ERROR "job ${index} differs:\nthreaded:\n${threadedTable}\nMPI:\n${rankedTable}")
    endif()
    math(EXPR index "${index} + 1")
endforeach()
