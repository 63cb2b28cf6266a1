# kontora_tests(<library> [PROGRAM <name>] [EXTRA_LIBS ...] [EXTRA_SOURCES ...]
#               [DEFINITIONS ...])
# Builds one GoogleTest program of all tests/*.cpp of the calling folder and
# the extra sources (<library>_tests, or <name>), linked with <library>, and
# registers its cases
# with CTest under the program's name ("rt_db_tests.Jet.Between"), so that no
# test name is registered twice. One program per library keeps the links few.
function(kontora_tests lib)
  if(NOT KONTORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(KT "" "PROGRAM" "EXTRA_LIBS;EXTRA_SOURCES;DEFINITIONS" ${ARGN})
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
  # are precompiled once per program.
  target_compile_options(${target} PRIVATE -O0 -g1)
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <string> <string_view> <vector> <map> <memory> <functional> <filesystem> <optional>)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${target}
    TEST_PREFIX "${target}."
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
    # One variable only: gtest_discover_tests splits property values at
    # semicolons. scripts/test.sh exports KONTORA_TEST_TMP, KONTORA_LOG and
    # KONTORA_CONFIG so that tests keep out of the user's own folders.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kontora_library(<name> [deps...]): a static library from the folder's *.cpp
# files (tests excluded), exporting the parent folder as include root so that
# callers write #include "utils/currency.h".
function(kontora_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
