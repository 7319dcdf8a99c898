# Run by CTest: lists the suites of TEST_EXECUTABLE and adds one test for
# each, named TEST_PREFIX followed by the suite's name. A program that cannot
# list its tests becomes one failing test that shows why.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status
                TIMEOUT 120)
get_filename_component(program "${TEST_EXECUTABLE}" NAME)
if(NOT status EQUAL 0)
  add_test("${TEST_PREFIX}${program}.listing" "${TEST_EXECUTABLE}" --gtest_list_tests)
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot, before an
  # optional "# TypeParam = ..." comment; case lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    add_test("${TEST_PREFIX}${suite}" "${TEST_EXECUTABLE}" "--gtest_filter=${suite}.*")
    set_tests_properties("${TEST_PREFIX}${suite}" PROPERTIES
                         WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}" TIMEOUT 900)
  endif()
endforeach()
