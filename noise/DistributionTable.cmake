# Turns distribution.tsv and distribution-histogram.tsv into C++:
#   cmake -DSTATISTICS=distribution.tsv -DHISTOGRAMS=distribution-histogram.tsv
#         -DOUTPUT=table.cpp -P this
# The numbers are C99 hexadecimal floats, which C++ reads as they are.
include(${CMAKE_CURRENT_LIST_DIR}/TsvTable.cmake)
read_tsv_rows("${STATISTICS}" "function\tstatistic\tlower\tupper\tmethod" lines)
set(statistics "")
foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 5)
        message(FATAL_ERROR "${STATISTICS}: a row needs 5 fields: ${line}")
    endif()
    list(GET fields 0 function)
    list(GET fields 1 statistic)
    list(GET fields 2 lower)
    list(GET fields 3 upper)
    list(GET fields 4 method)
    string(APPEND statistics
        "    {\"${function}\", \"${statistic}\", ${lower}, ${upper}, \"${method}\"},\n")
endforeach()

read_tsv_rows("${HISTOGRAMS}" "function\tshares" lines)
set(histograms "")
foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(POP_FRONT fields function)
    list(LENGTH fields count)
    if(NOT count EQUAL 256)
        message(FATAL_ERROR "${HISTOGRAMS}: a row needs a name and 256 shares: ${function}")
    endif()
    list(JOIN fields ", " shares)
    string(APPEND histograms "    {\"${function}\", {${shares}}},\n")
endforeach()

file(WRITE "${OUTPUT}"
"// Generated from distribution.tsv and distribution-histogram.tsv at build
// time; the distribution tool writes those files.

#include \"Distribution.h\"

namespace NoiseUnit {

namespace {

constexpr DistributionStatistic kStatistics[] = {
${statistics}};

constexpr WholeSpaceHistogram kHistograms[] = {
${histograms}};

}  // namespace

std::span<const DistributionStatistic> DistributionStatistics() {
    return kStatistics;
}

std::span<const WholeSpaceHistogram> WholeSpaceHistograms() {
    return kHistograms;
}

}  // namespace NoiseUnit
")
