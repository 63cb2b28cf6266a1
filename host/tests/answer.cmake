# Runs wuxmain with ARGS as on a machine without display (DISPLAY,
# WAYLAND_DISPLAY and QT_QPA_PLATFORM removed) and checks its exit code
# (RC) and that what it printed matches MATCH. DISPLAY, when given, names a
# display that is set but cannot be reached.
# Variables: WUXMAIN, ARGS (a list), RC, MATCH, DISPLAY (optional).
set(display --unset=DISPLAY)
if(DISPLAY)
  set(display "DISPLAY=${DISPLAY}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM ${display}
          "${WUXMAIN}" ${ARGS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc STREQUAL "${RC}")
  message(FATAL_ERROR "wuxmain ${ARGS} ended with ${rc}, not ${RC}: ${out}")
endif()
if(NOT out MATCHES "${MATCH}")
  message(FATAL_ERROR "wuxmain ${ARGS} printed no \"${MATCH}\": ${out}")
endif()
