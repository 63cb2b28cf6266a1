# Run by the build after a test program is linked (see kontora_tests):
# lists the program's test cases and writes a CTest file that registers one
# test per test suite ("<prefix><Suite>", run with --gtest_filter=Suite.*).
# A suite's cases share one process: starting a program costs more than
# most of its cases.
#
# Variables: PROGRAM, WORKDIR, PREFIX, OUTPUT.
execute_process(
  COMMAND ${PROGRAM} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${listing}\n${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(content "# Generated from ${PROGRAM} --gtest_list_tests.\n")
foreach(line IN LISTS lines)
  # A suite line stands at the start of the line and ends with a dot; case
  # lines are indented.
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND content
      "add_test([=[${PREFIX}${suite}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([=[${PREFIX}${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
      " ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${content}")
