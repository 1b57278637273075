# Turns lipschitz.tsv into C++: cmake -DINPUT=lipschitz.tsv -DOUTPUT=table.cpp -P this
# The numbers are C99 hexadecimal floats, which C++ reads as they are. Only rows
# whose last column says "verified" are certified: any other row stops the build.
include(${CMAKE_CURRENT_LIST_DIR}/TsvTable.cmake)
read_verified_tsv_rows("${INPUT}" "function\tdomain\tlower\tupper\tx\ty\tz\tnorm\tstatus" lines)
set(rows "")
foreach(line IN LISTS lines)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 function)
    list(GET fields 1 domain)
    list(SUBLIST fields 2 6 numbers)
    list(JOIN numbers ", " numbers)
    string(APPEND rows "    {\"${function}\", \"${domain}\", ${numbers}},\n")
endforeach()
file(WRITE "${OUTPUT}"
"// Generated from lipschitz.tsv at build time; extremes-lipschitz writes that file.

#include \"CertifiedLipschitz.h\"

namespace NoiseUnit {

namespace {

constexpr CertifiedLipschitz kTable[] = {
${rows}};

}  // namespace

std::span<const CertifiedLipschitz> CertifiedLipschitzConstants() {
    return kTable;
}

}  // namespace NoiseUnit
")
