# Turns extremes.tsv into C++: cmake -DINPUT=extremes.tsv -DOUTPUT=table.cpp -P this
# The numbers are C99 hexadecimal floats, which C++ reads as they are. Only rows
# whose last column says "verified" are certified: any other row stops the build.
include(${CMAKE_CURRENT_LIST_DIR}/TsvTable.cmake)
read_verified_tsv_rows("${INPUT}" "function\textreme\tdomain\tlower\tupper\tx\ty\tz\tvalue\tstatus" lines)
set(rows "")
foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 function)
    list(GET fields 1 extreme)
    list(GET fields 2 domain)
    list(SUBLIST fields 3 6 numbers)
    list(JOIN numbers ", " numbers)
    string(APPEND rows "    {\"${function}\", \"${extreme}\", \"${domain}\", ${numbers}},\n")
endforeach()
file(WRITE "${OUTPUT}"
"// Generated from extremes.tsv at build time; the extremes tool writes that file.

#include \"CertifiedExtremes.h\"

namespace NoiseUnit {

namespace {

constexpr CertifiedExtreme kTable[] = {
${rows}};

}  // namespace

std::span<const CertifiedExtreme> CertifiedExtremes() {
    return kTable;
}

}  // namespace NoiseUnit
")
