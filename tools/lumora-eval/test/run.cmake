# Runs TOOL with CASE.txt on standard input and fails unless standard output
# equals CASE.out, standard error equals CASE.err and the exit status is
# STATUS.
execute_process(
  COMMAND ${TOOL}
  INPUT_FILE ${CASE}.txt
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(READ ${CASE}.out expected_output)
file(READ ${CASE}.err expected_errors)
if(NOT output STREQUAL expected_output)
  message(FATAL_ERROR "standard output differs:\n${output}\nexpected:\n${expected_output}")
endif()
if(NOT errors STREQUAL expected_errors)
  message(FATAL_ERROR "standard error differs:\n${errors}\nexpected:\n${expected_errors}")
endif()
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
