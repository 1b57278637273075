# The tool's files under damage and sharing: a flipped bit in a finished job's
# checkpoint record is refused, naming the file and line, and the job is redone
# to the same row; a checkpoint held by another run is refused, naming it; two
# runs writing into one table at once both land their rows; a file of other
# text given as the table is kept; a table or
# standard output that cannot be written fails the run, with the cause.
# cmake -DTOOL=extremes -DWORK=dir -P this
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(job --function pPerlin --x-cells 40:41 --threads 2)

function(expect_status what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        message(FATAL_ERROR "${what}: exit status ${actual}, not ${expected}")
    endif()
endfunction()

function(expect_in what text part)
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what}: \"${part}\" not in:\n${text}")
    endif()
endfunction()

# Two runs at once into one table, each with its own checkpoint: the maximum
# and the minimum over the same cells.
execute_process(COMMAND "${TOOL}" ${job} --extreme max --checkpoint "${WORK}/max.ck" --table "${WORK}/t.tsv"
                COMMAND "${TOOL}" ${job} --extreme min --checkpoint "${WORK}/min.ck" --table "${WORK}/t.tsv"
                RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
expect_status("two runs into one table" "${statuses}" "0;0")
file(READ "${WORK}/t.tsv" table)
expect_in("the first run's row" "${table}" "pPerlin\tmax\t")
expect_in("the second run's row" "${table}" "pPerlin\tmin\t")
file(GLOB leftovers "${WORK}/.t.tsv.*")
if(leftovers)
    message(FATAL_ERROR "temporary files left behind: ${leftovers}")
endif()

# One flipped bit of the maximum's claim, as a disk or an editor might leave it.
file(READ "${WORK}/max.ck" checkpoint)
string(REGEX MATCH "\\|done\\|0x1\\.[0-9a-f]+p-" claim "${checkpoint}")
if(NOT claim)
    message(FATAL_ERROR "no finished record in:\n${checkpoint}")
endif()
string(REPLACE "${claim}1|" "${claim}2|" damaged "${checkpoint}")
if(damaged STREQUAL checkpoint)
    message(FATAL_ERROR "the claim's exponent was not where it was looked for")
endif()
file(WRITE "${WORK}/max.ck" "${damaged}")
execute_process(COMMAND "${TOOL}" ${job} --extreme max --checkpoint "${WORK}/max.ck" --table "${WORK}/t.tsv"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
expect_status("the run after the damage" "${status}" 0)
expect_in("the refusal" "${errors}" "${WORK}/max.ck:2: record refused")
file(READ "${WORK}/t.tsv" again)
if(NOT again STREQUAL table)
    message(FATAL_ERROR "the redone job changed the table:\n${table}\nbecame\n${again}")
endif()

# A checkpoint that another run holds (flock holds its lock around the tool).
find_program(FLOCK flock)
if(FLOCK)
    execute_process(COMMAND "${FLOCK}" "${WORK}/max.ck.lock" "${TOOL}" ${job} --extreme max
                            --checkpoint "${WORK}/max.ck" --table "${WORK}/t.tsv"
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    expect_status("a run on a held checkpoint" "${status}" 3)
    expect_in("the held checkpoint" "${errors}" "${WORK}/max.ck is in use by another run")
endif()

# A file of other text given as the table, even of one line, is kept.
file(WRITE "${WORK}/notes.txt" "notes of one line\n")
execute_process(COMMAND "${TOOL}" ${job} --extreme max --checkpoint "${WORK}/max.ck" --table "${WORK}/notes.txt"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
expect_status("a table that is another file" "${status}" 3)
expect_in("a table that is another file" "${errors}" "notes.txt is not a table of this tool")
file(READ "${WORK}/notes.txt" notes)
if(NOT notes STREQUAL "notes of one line\n")
    message(FATAL_ERROR "the other file was replaced by:\n${notes}")
endif()

# Full devices: as the table and as standard output.
execute_process(COMMAND "${TOOL}" ${job} --extreme max --checkpoint "${WORK}/max.ck" --table /dev/full
                RESULT_VARIABLE status ERROR_VARIABLE errors)
expect_status("a table on /dev/full" "${status}" 3)
expect_in("a table on /dev/full" "${errors}" "cannot write /dev/full: No space left")
execute_process(COMMAND "${TOOL}" ${job} --extreme max --checkpoint "${WORK}/max.ck"
                OUTPUT_FILE /dev/full RESULT_VARIABLE status ERROR_VARIABLE errors)
expect_status("standard output on /dev/full" "${status}" 3)
expect_in("standard output on /dev/full" "${errors}" "standard output: No space left")
