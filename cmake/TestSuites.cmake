# Run by the build after a test program is linked (see kontora_tests):
# lists the program's test cases and writes a CTest file that registers the
# program's test suites in groups of up to SUITES_PER_PROCESS consecutive
# suites, each group one test and one process ("<prefix><Suite>" for a group
# of one, "<prefix><First>..<Last>" for more; run with
# --gtest_filter=First.*:...:Last.*). Starting a program costs more than
# most of its suites (0.1 s, under the sanitizers 0.3 to 0.6 s, with Qt and
# the leak scan at the end), so groups keep the starts few while CTest
# still spreads a program's suites over the cores.
#
# Variables: PROGRAM, WORKDIR, PREFIX, OUTPUT, SUITES_PER_PROCESS, COST.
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
if(NOT SUITES_PER_PROCESS)
  set(SUITES_PER_PROCESS 1)
endif()
if(NOT COST)
  set(COST 0)
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  # A suite line stands at the start of the line and ends with a dot; case
  # lines are indented.
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
    list(APPEND suites ${CMAKE_MATCH_1})
  endif()
endforeach()

set(content "# Generated from ${PROGRAM} --gtest_list_tests.\n")
function(kontora_register_group)
  list(LENGTH group count)
  if(count EQUAL 0)
    return()
  endif()
  list(GET group 0 first)
  list(GET group -1 last)
  set(name ${PREFIX}${first})
  if(count GREATER 1)
    set(name ${PREFIX}${first}..${last})
  endif()
  list(TRANSFORM group APPEND ".*")
  list(JOIN group ":" filter)
  string(APPEND content
    "add_test([=[${name}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen COST ${COST})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

set(group)
foreach(suite IN LISTS suites)
  list(APPEND group ${suite})
  list(LENGTH group count)
  if(count EQUAL SUITES_PER_PROCESS)
    kontora_register_group()
    set(group)
  endif()
endforeach()
kontora_register_group()
file(WRITE ${OUTPUT} "${content}")
