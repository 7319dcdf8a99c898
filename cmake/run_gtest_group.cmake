# Run by CTest: runs TEST_EXECUTABLE on the suites of TEST_FILTER, showing
# its output as it comes. The leak checker's own tracer, which stops every
# thread at the program's exit, can crash while threads are still ending on
# a loaded machine. That says nothing of the tests, so a run whose cases all
# passed and that failed only so is made once more.
foreach(attempt 1 2)
  execute_process(COMMAND "${TEST_EXECUTABLE}" "--gtest_filter=${TEST_FILTER}"
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE
                  RESULT_VARIABLE status TIMEOUT 880)
  if(status EQUAL 0)
    return()
  endif()
  if(attempt EQUAL 1 AND errors MATCHES "Tracer caught signal" AND NOT output MATCHES "\\[  FAILED  \\]")
    message(NOTICE "The leak checker's tracer crashed at the program's exit: running it again.")
    continue()
  endif()
  message(FATAL_ERROR "${TEST_EXECUTABLE} ended with ${status}")
endforeach()
