# Runs the QML modules' lint targets and fails on any warning or note they print.
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target all_qmllint
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}\n${err}")
string(REGEX MATCHALL "(^|\n)(Warning|Info|Error|Critical)[^\n]*" messages "${all}")
list(LENGTH messages count)
if(NOT rc EQUAL 0 OR count GREATER 0)
    message("${all}")
    message(FATAL_ERROR "qmllint: ${count} messages (exit ${rc})")
endif()
message(STATUS "qmllint: no messages")
