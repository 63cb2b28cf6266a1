set(KONTORA_TEST_OPTIONS -O0 -g1)
if(KONTORA_TESTS)
  # The precompiled headers the test programs reuse, built with their
  # options: one for programs (-fPIE), one for those that link Qt, whose
  # targets ask for -fPIC.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kontora_test_pch.cpp CONTENT "// The test programs' precompiled header.\n")
  foreach(pch IN ITEMS kontora_test_pch kontora_test_pch_qt)
    add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/kontora_test_pch.cpp)
    target_compile_options(${pch} PRIVATE ${KONTORA_TEST_OPTIONS})
    target_link_libraries(${pch} PRIVATE GTest::gtest)
    target_precompile_headers(${pch} PRIVATE
      <gtest/gtest.h> <string> <string_view> <vector> <map> <memory> <functional> <filesystem> <optional>)
  endforeach()
  set_target_properties(kontora_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(kontora_test_pch PRIVATE -fPIE)
endif()

# kontora_tests(<library> [QT] [NO_UNITY] [SUITE_PER_PROCESS] [PROGRAM <name>]
#               [COST <n>] [EXTRA_LIBS ...] [EXTRA_SOURCES ...] [DEFINITIONS ...])
# Builds one GoogleTest program of all tests/*.cpp of the calling folder and
# the extra sources (<library>_tests, or <name>), linked with <library>, and
# registers its test suites with CTest under the program's name
# ("rt_db_tests.Jet", "rt_db_tests.Jet..Records" for a group of suites run in
# one process), so that no test name is registered twice. One program per
# library keeps the links few. QT: the program links Qt, whose targets
# compile with -fPIC. SUITE_PER_PROCESS: each suite runs in a process of its
# own (for suites that leave state behind in the process). COST: CTest starts
# tests of a higher cost first while it knows no times of its own (a fresh
# build), so that the longest programs do not run alone at the end.
function(kontora_tests lib)
  if(NOT KONTORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(KT "QT;NO_UNITY;SUITE_PER_PROCESS" "PROGRAM;COST" "EXTRA_LIBS;EXTRA_SOURCES;DEFINITIONS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  list(APPEND test_sources ${KT_EXTRA_SOURCES})
  if(NOT test_sources)
    return()
  endif()
  set(target ${lib}_tests)
  if(KT_PROGRAM)
    set(target ${KT_PROGRAM})
  endif()
  add_executable(${target} ${test_sources})
  target_link_libraries(${target} PRIVATE ${lib} ${KT_EXTRA_LIBS} GTest::gtest GTest::gtest_main)
  if(KT_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${KT_DEFINITIONS})
  endif()
  # Test code runs for seconds but took half the build's compile time at -O2:
  # it is compiled without optimisation, and the test framework's headers
  # are precompiled once for all test programs.
  target_compile_options(${target} PRIVATE ${KONTORA_TEST_OPTIONS})
  if(KT_QT)
    target_precompile_headers(${target} REUSE_FROM kontora_test_pch_qt)
  else()
    target_precompile_headers(${target} REUSE_FROM kontora_test_pch)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test programs link at a fixed address: CTest starts a process for every
  # eight suites, and the loader relocated every pointer of a position-independent
  # program at each start (three million in KtFibu_tests under the
  # sanitizers, a third of the processor time of its start).
  target_link_options(${target} PRIVATE -no-pie)
  # Test files share one fixture's headers, and each compiler run pays for
  # loading the precompiled header and parsing the fixture's headers (about
  # seven seconds a run for KtFibu's tests): compiled up to 48 to a batch,
  # most test programs are one compiler run and KtFibu's two. Names at file scope must
  # therefore differ between the files of a program (shared helpers go into
  # a header of the tests). NO_UNITY: each file keeps its own fixture names.
  # GCC warns of fixtures in unnamed namespaces once their file is included
  # into a batch; in a test program that is what they are for.
  if(NOT KT_NO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 48)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # A module whose own tests are still to come runs the shared ones from its folder.
  set(workdir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if(NOT IS_DIRECTORY ${workdir})
    set(workdir ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  # CTest tests of up to eight suites each, registered after each link from
  # the program's own listing (cmake/TestSuites.cmake).
  set(per_process 8)
  if(KT_SUITE_PER_PROCESS)
    set(per_process 1)
  endif()
  if(NOT KT_COST)
    set(KT_COST 0)
  endif()
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D WORKDIR=${workdir} -D PREFIX=${target}.
            -D OUTPUT=${suites} -D SUITES_PER_PROCESS=${per_process} -D COST=${KT_COST} -P ${CMAKE_SOURCE_DIR}/cmake/TestSuites.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include}
    "if(EXISTS [==[${suites}]==])\n  include([==[${suites}]==])\n"
    "else()\n  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# kontora_batched(<target>): the target's sources compile thirty-two to a batch.
# Most of a library object's compile time goes into reading the headers and
# instantiating the templates every file uses, which a batch does once. The
# files of a batch share one translation unit, so file-local names (unnamed
# namespaces, static functions) must differ between the files of a library.
# GCC warns of types from unnamed namespaces used in the members of other
# file-local types once their file is part of a batch; that is their purpose.
function(kontora_batched target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# kontora_library(<name> [deps...]): a static library from the folder's *.cpp
# files (tests excluded), exporting the parent folder as include root so that
# callers write #include "utils/currency.h".
function(kontora_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  kontora_batched(${name})
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
