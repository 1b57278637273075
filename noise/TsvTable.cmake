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

# As read_tsv_rows, for a table of certified rows: every row must have all the
# header's fields and end in "verified", or the build stops, so that no
# unproven number is compiled in.
function(read_verified_tsv_rows path header rows)
    read_tsv_rows("${path}" "${header}" lines)
    string(REPLACE "\t" ";" columns "${header}")
    list(LENGTH columns width)
    math(EXPR last "${width} - 1")
    foreach(line IN LISTS lines)
        string(REPLACE "\t" ";" fields "${line}")
        list(LENGTH fields count)
        set(status "")
        if(count EQUAL width)
            list(GET fields ${last} status)
        endif()
        if(NOT status STREQUAL "verified")
            message(FATAL_ERROR "${path}: a row not marked verified: ${line}")
        endif()
    endforeach()
    set(${rows} "${lines}" PARENT_SCOPE)
endfunction()
