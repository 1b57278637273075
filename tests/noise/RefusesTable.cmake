# Runs the table generator GENERATOR on INPUT, which it must refuse: passes
# when the generator fails, writes no OUTPUT and says EXPECTED.
#   cmake -DGENERATOR=... -DINPUT=... -DOUTPUT=... -DEXPECTED=... -P RefusesTable.cmake
# CMake wraps a message to its own width, so where the words fall depends on
# the length of the path in front of them: the output is compared with every
# run of white space made one space.
file(REMOVE "${OUTPUT}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${INPUT}" "-DOUTPUT=${OUTPUT}" -P "${GENERATOR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
if(status EQUAL 0)
    message(FATAL_ERROR "The generator accepted ${INPUT}:\n${output}")
endif()
if(EXISTS "${OUTPUT}")
    message(FATAL_ERROR "The generator refused ${INPUT} but wrote ${OUTPUT}")
endif()
string(FIND "${flat}" "${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "The generator refused ${INPUT} without saying \"${EXPECTED}\":\n${output}")
endif()
