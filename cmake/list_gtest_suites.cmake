# Run by CTest: lists the suites of TEST_EXECUTABLE and adds one test for each
# group of consecutive suites, named TEST_PREFIX followed by the group's suite
# names joined by "+". Starting and ending a sanitized test program costs
# about half a second, more than most suites take, so small suites share a
# process: a group takes suites until it holds GROUP_CASES cases. A program
# that cannot list its tests becomes one failing test that shows why.
set(GROUP_CASES 16)
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status
                TIMEOUT 120)
get_filename_component(program "${TEST_EXECUTABLE}" NAME)
if(NOT status EQUAL 0)
  add_test("${TEST_PREFIX}${program}.listing" "${TEST_EXECUTABLE}" --gtest_list_tests)
  return()
endif()

set(group_names "")
set(group_filter "")
set(group_cases 0)
macro(add_group)
  if(group_names)
    string(JOIN "+" name ${group_names})
    string(JOIN ":" filter ${group_filter})
    add_test("${TEST_PREFIX}${name}" "${TEST_CMAKE}" "-DTEST_EXECUTABLE=${TEST_EXECUTABLE}"
             "-DTEST_FILTER=${filter}" -P "${TEST_RUN_SCRIPT}")
    set_tests_properties("${TEST_PREFIX}${name}" PROPERTIES
                         WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}" TIMEOUT 900)
  endif()
  set(group_names "")
  set(group_filter "")
  set(group_cases 0)
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot, before an
  # optional "# TypeParam = ..." comment; case lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    if(group_cases GREATER_EQUAL GROUP_CASES)
      add_group()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      set(suite "")
      continue()
    endif()
    list(APPEND group_names "${suite}")
    list(APPEND group_filter "${suite}.*")
  elseif(suite AND line MATCHES "^  [^ ]")
    math(EXPR group_cases "${group_cases} + 1")
  endif()
endforeach()
add_group()
