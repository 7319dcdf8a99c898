# game_add_gtest_suites(<target> [PREFIX <prefix>]): one CTest test per
# GoogleTest suite of the program, listed when CTest starts. A suite's cases
# share one process: starting a sanitized test program costs far more than
# most cases take.
set(GAME_GTEST_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/list_gtest_suites.cmake)
set(GAME_GTEST_RUN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/run_gtest_group.cmake)

function(game_add_gtest_suites target)
  cmake_parse_arguments(ARG "" "PREFIX" "" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(TEST_EXECUTABLE \"$<TARGET_FILE:${target}>\")
set(TEST_PREFIX \"${ARG_PREFIX}\")
set(TEST_WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")
set(TEST_CMAKE \"${CMAKE_COMMAND}\")
set(TEST_RUN_SCRIPT \"${GAME_GTEST_RUN_SCRIPT}\")
include(\"${GAME_GTEST_SUITE_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
