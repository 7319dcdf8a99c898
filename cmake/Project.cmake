# Build conventions shared by every folder of the project.

find_package(PkgConfig REQUIRED)

set(GAME_WARNINGS -Wall -Wextra)
# Engine numerics rely on exact single-precision operation order.
set(GAME_FP_FLAGS -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|i.86")
  list(APPEND GAME_FP_FLAGS -msse2 -mfpmath=sse)
endif()

add_compile_options(${GAME_WARNINGS} ${GAME_FP_FLAGS})

# The Python the tests and benchmarks run their reference scripts with:
# Debian's, which has numpy and scipy.
set(GAME_TEST_PYTHON /usr/bin/python3)
include_directories(${PROJECT_SOURCE_DIR})

# One shared library (-DGAME_SHARED_LIBRARY=ON, as the test command builds):
# the folders' libraries are linked once more as one shared library,
# game_shared, which every program links instead of the static group. Each of
# the 180 test, benchmark and fuzz programs otherwise carries its own copy of
# the whole client under the sanitizers, about 60 MB each: 9 GB of build
# folder, and most of the build's time spent linking.
option(GAME_SHARED_LIBRARY "Link the programs against one shared library of the folders' libraries" OFF)
if(GAME_SHARED_LIBRARY)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

if(GAME_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "GAME_FUZZ needs clang: libFuzzer is part of clang")
endif()
# g++ leaves float-to-int overflow out of "undefined"; positions from the
# service reach such conversions, so it is checked as well.
set(GAME_SANITIZER_COMPILE_OPTIONS -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=undefined,float-cast-overflow)
# The code carries libFuzzer's coverage. The fuzz targets link libFuzzer
# itself; every other program runs with the sanitizers alone.
set(GAME_FUZZ_COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
if(GAME_SANITIZE OR GAME_FUZZ)
  add_compile_options(${GAME_SANITIZER_COMPILE_OPTIONS} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GAME_FUZZ)
  add_compile_options(${GAME_FUZZ_COMPILE_OPTIONS})
endif()

# The one-definition check (-DGAME_ODR_CHECK=ON, g++ only): every program is
# linked by g++'s link-time optimiser, which compares the definitions of each
# class, struct, union and enum that two units share by name and fails the
# link when they differ. Two types under one name get one destructor symbol
# between them, and the linker keeps either.
option(GAME_ODR_CHECK "Fail the link on two different definitions of one type name (g++)" OFF)
if(GAME_ODR_CHECK)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "GAME_ODR_CHECK needs g++: its link-time optimiser compares the definitions")
  endif()
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  add_compile_options(-Werror=odr)
  add_link_options(-Werror=odr)
endif()

# game_remove_compile_options(<option>...): the calling folder's own code
# compiles without those of the options set above.
function(game_remove_compile_options)
  get_directory_property(options COMPILE_OPTIONS)
  list(REMOVE_ITEM options ${ARGN})
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()

# game_unoptimised_under_sanitizers(): in the sanitized build, the calling
# folder's own code compiles unoptimised. For code that drives the product
# (tests, benchmarks) optimising costs three to four times the compile time
# under the sanitizers and checks nothing more; the product's code keeps the
# build type's level.
function(game_unoptimised_under_sanitizers)
  if(GAME_SANITIZE OR GAME_FUZZ)
    add_compile_options(-O0)
  endif()
endfunction()

# lld links the large sanitizer programs in well under half the default
# linker's time; where it is missing the default linker serves. It cannot
# read g++'s link-time units, which the one-definition check links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld GAME_HAVE_LLD)
if(GAME_HAVE_LLD AND NOT GAME_ODR_CHECK)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers: parsing the standard headers is about a fifth of a
# source's compile time under the sanitizers.
# game_add_precompiled_header(<name> [FOR_PROGRAMS] [<header>...]) compiles
# the standard headers most sources include, and any others given, once with
# the calling folder's flags (FOR_PROGRAMS: as programs' own sources are);
# targets built with the same flags reuse it through
# target_precompile_headers(<target> REUSE_FROM <name>).
set(GAME_PRECOMPILED_STANDARD_HEADERS
  algorithm array cmath cstddef cstdint cstdio cstdlib cstring functional map
  memory mutex optional span string string_view unordered_map utility vector)
# Under g++ a precompiled header serves only sources with the very same
# defines, which the libraries' package flags do not share, so only clang
# (the test command's compiler) uses them.
function(game_add_precompiled_header name)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "")
  endif()
  add_library(${name} OBJECT ${anchor})
  # A precompiled header serves only sources compiled as position-independent
  # as it was: one for programs is compiled as programs are.
  cmake_parse_arguments(ARG "FOR_PROGRAMS" "" "" ${ARGN})
  if(ARG_FOR_PROGRAMS)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  endif()
  set(headers "")
  foreach(header IN LISTS GAME_PRECOMPILED_STANDARD_HEADERS ARG_UNPARSED_ARGUMENTS)
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>")
  endforeach()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()
# The compiler cache serves sources compiled with a precompiled header only
# when told that its defines and time stamps may be trusted.
foreach(lang C CXX)
  if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache$")
    set(CMAKE_${lang}_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros
        ${CMAKE_${lang}_COMPILER_LAUNCHER})
  endif()
endforeach()
game_add_precompiled_header(game_library_header)

set_property(GLOBAL PROPERTY GAME_LIBRARIES "")

# game_add_library(<name> [LIBS <extra link libraries>...])
# One static library per folder: every .cpp below the folder belongs to it.
# A folder that has no sources yet yields an interface library so that the
# layout exists before its first function arrives.
function(game_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(TARGET game_library_header)
      target_precompile_headers(${name} REUSE_FROM game_library_header)
    endif()
    set_property(GLOBAL APPEND PROPERTY GAME_LIBRARIES ${name})
    # What the library links besides the folders' libraries, for the
    # programs that link the shared library (the package targets are known
    # only in the library's folder).
    if(GAME_SHARED_LIBRARY)
      add_library(${name}_links INTERFACE)
      target_link_libraries(${name}_links INTERFACE ${ARG_LIBS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# The libraries of `game` call each other through narrow headers in both
# directions, so programs link them as one group.
function(game_finish_libraries)
  get_property(libs GLOBAL PROPERTY GAME_LIBRARIES)
  add_library(game_libs INTERFACE)
  if(libs AND GAME_SHARED_LIBRARY)
    set(anchor ${CMAKE_CURRENT_BINARY_DIR}/game_shared.cpp)
    if(NOT EXISTS ${anchor})
      file(WRITE ${anchor} "")
    endif()
    # Linked without -Bsymbolic: an inline function keeps one address in the
    # program, as in a static link (hooks are compared with their defaults).
    add_library(game_shared SHARED ${anchor})
    target_link_libraries(game_shared PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${libs}>")
    list(TRANSFORM libs APPEND _links OUTPUT_VARIABLE links)
    target_link_libraries(game_libs INTERFACE game_shared ${links})
  elseif(libs)
    target_link_libraries(game_libs INTERFACE "$<LINK_GROUP:RESCAN,${libs}>")
  endif()
  foreach(dir IN LISTS GAME_LIBRARY_DIRS)
    string(REPLACE "/" "_" lib ${dir})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(game_libs INTERFACE ${lib})
    endif()
  endforeach()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake)

# game_add_test_folder(<name> <folder> LIBS <libs>): one GoogleTest executable
# from every .cpp below the folder.
function(game_add_test_folder name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/environment/scratch_user_folders.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET game_test_header)
    target_precompile_headers(${name} REUSE_FROM game_test_header)
  endif()
  target_compile_definitions(${name} PRIVATE
    GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GAME_BINARY_DIR="${PROJECT_BINARY_DIR}"
    GAME_TEST_PYTHON="${GAME_TEST_PYTHON}")
  game_add_gtest_suites(${name})
endfunction()

# game_add_fuzzer(<name> SOURCES <files> LIBS <libs>)
function(game_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(TARGET game_library_header)
    target_precompile_headers(${name} REUSE_FROM game_library_header)
    # The libraries' header is compiled for a shared library where they
    # make one.
    if(GAME_SHARED_LIBRARY)
      target_compile_options(${name} PRIVATE -fPIC)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY GAME_FUZZERS ${name})
endfunction()

# game_add_benchmark(<name> SOURCES <files> LIBS <libs>)
function(game_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  if(TARGET game_bench_header)
    target_precompile_headers(${name} REUSE_FROM game_bench_header)
  endif()
  target_compile_definitions(${name} PRIVATE
    GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GAME_BINARY_DIR="${PROJECT_BINARY_DIR}"
    GAME_TEST_PYTHON="${GAME_TEST_PYTHON}")
endfunction()

# Unity builds (-DCMAKE_UNITY_BUILD=ON, as the test command builds): each
# target compiles the sources of one folder together, at most
# GAME_UNITY_GROUP_SIZE at a time, so that a new file joins only its own
# folder's group. A source that cannot share a unit with its neighbours is
# listed in cmake/UnitySeparate.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/UnitySeparate.cmake)
# A listed source that has moved would quietly rejoin its folder's unit.
foreach(entry IN LISTS GAME_UNITY_SEPARATE)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${entry})
    message(FATAL_ERROR "cmake/UnitySeparate.cmake lists ${entry}, which does not exist")
  endif()
endforeach()
set(GAME_UNITY_GROUP_SIZE 16 CACHE STRING "Most sources of one folder compiled as one unit in unity builds")

# Groups the sources of every target defined in <dir> and below it.
function(game_group_unity_sources dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(target_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    set(keys "")
    foreach(src IN LISTS sources)
      if(src MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${target_dir} OUTPUT_VARIABLE path)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      cmake_path(GET relative PARENT_PATH relative_folder)
      if(relative IN_LIST GAME_UNITY_SEPARATE OR "${relative_folder}/" IN_LIST GAME_UNITY_SEPARATE)
        set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
        continue()
      endif()
      cmake_path(GET path PARENT_PATH folder)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      if(NOT key IN_LIST keys)
        list(APPEND keys ${key})
        set(count_${key} 0)
      endif()
      math(EXPR chunk "${count_${key}} / ${GAME_UNITY_GROUP_SIZE}")
      math(EXPR count_${key} "${count_${key}} + 1")
      file(RELATIVE_PATH group ${PROJECT_SOURCE_DIR} ${folder})
      string(MAKE_C_IDENTIFIER "${group}_${chunk}" group)
      set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group})
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    game_group_unity_sources(${subdir})
  endforeach()
endfunction()
