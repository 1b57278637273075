# Reading the tab-separated tables that the tools write, for the scripts that
# turn them into C++ at build time.

# Sets <rows> to the lines of the table at <path> after its header line, which
# must read <header> (fields separated by tabs); any other header stops the
# build.
function(read_tsv_rows path header rows)
    file(STRINGS "${path}" lines)
    list(POP_FRONT lines found)
    if(NOT "${found}" STREQUAL "${header}")
        message(FATAL_ERROR "${path}: unexpected header")
    endif()
    set(${rows} "${lines}" PARENT_SCOPE)
endfunction()
