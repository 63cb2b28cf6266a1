# kontora_tests(<library> [EXTRA_LIBS ...])
# Builds one test program per tests/*.cpp of the calling folder, linked with
# <library> and GoogleTest, and registers its cases with CTest.
function(kontora_tests lib)
  if(NOT KONTORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(KT "" "" "EXTRA_LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  foreach(src IN LISTS test_sources)
    get_filename_component(name ${src} NAME_WE)
    set(target ${lib}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${lib} ${KT_EXTRA_LIBS} GTest::gtest GTest::gtest_main)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
      # One variable only: gtest_discover_tests splits property values at
      # semicolons. scripts/test.sh exports KONTORA_TEST_TMP, KONTORA_LOG and
      # KONTORA_CONFIG so that tests keep out of the user's own folders.
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
  endforeach()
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
