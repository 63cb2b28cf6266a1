# Starts wuxmain on a fresh data folder with --screenshot, as a first start
# on a machine without display does, and checks what it leaves: exit code 0,
# the data folder with Global.qvx holding the table sTln, and a PNG file.
# Variables: WUXMAIN, DIR, PNG, TMP (the build's test folder).
file(REMOVE_RECURSE "${DIR}")
file(REMOVE "${PNG}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "KONTORA_LOG=${TMP}/kontora.log"
          "KONTORA_CONFIG=${TMP}/settings.ini" "${WUXMAIN}" --data "${DIR}" --screenshot "${PNG}"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "wuxmain ended with ${rc}: ${err}")
endif()
if(NOT EXISTS "${DIR}/Global.qvx")
  message(FATAL_ERROR "no Global.qvx in ${DIR}")
endif()
execute_process(
  COMMAND sqlite3 "${DIR}/Global.qvx" "SELECT name FROM sqlite_master WHERE type='table' AND name='sTln';"
  OUTPUT_VARIABLE tables RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT tables MATCHES "sTln")
  message(FATAL_ERROR "Global.qvx holds no table sTln (${rc}: ${tables})")
endif()
if(NOT EXISTS "${PNG}")
  message(FATAL_ERROR "no picture ${PNG}")
endif()
file(READ "${PNG}" magic LIMIT 8 HEX)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${PNG} is no PNG file")
endif()
