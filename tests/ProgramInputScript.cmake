# The windowed game plays an input script over a saved game at a fixed step: a script that holds
# exits 0 and writes its shot; a line naming no node stops the run with its line number.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} sim new --faction CH --industry Electrocars --rivals 6 --days 30 --seed 3
                        --out ${WORK}/state.json RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sim new failed: ${rc}")
endif()
file(READ ${SCRIPT} text_template)
string(REPLACE "\${SHOT}" "${WORK}/shot.png" text "${text_template}")
file(WRITE ${WORK}/good.input "${text}")
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --state ${WORK}/state.json --input ${WORK}/good.input
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (${rc}):\n${err}")
endif()
if(NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "the script's shot was not written\n${err}")
endif()
# Played again from the same saved game, it gives the same picture: nothing reads real time.
string(REPLACE "\${SHOT}" "${WORK}/again.png" again "${text_template}")
file(WRITE ${WORK}/again.input "${again}")
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings-again.json --state ${WORK}/state.json
                        --input ${WORK}/again.input RESULT_VARIABLE rc ERROR_VARIABLE err)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/shot.png ${WORK}/again.png RESULT_VARIABLE same)
if(NOT rc EQUAL 0 OR NOT same EQUAL 0)
  message(FATAL_ERROR "the same script over the same game drew a different picture (${rc})\n${err}")
endif()

file(WRITE ${WORK}/bad.input "at 400: expect Game/Stats shown\n# a comment\ntap Footer/NoSuchTab\n")
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --state ${WORK}/state.json --input ${WORK}/bad.input
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "bad.input:3: no node Footer/NoSuchTab")
  message(FATAL_ERROR "a script naming no node was not stopped at its line (${rc}):\n${err}")
endif()
file(WRITE ${WORK}/unreadable.input "at 10: wiggle 0.5 0.5\n")
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --input ${WORK}/unreadable.input
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "unreadable.input:1: unknown command")
  message(FATAL_ERROR "a script with an unknown command was run (${rc}):\n${err}")
endif()

# A run cut short by --frames before the script's last line fails, naming that line.
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --state ${WORK}/state.json --frames 30
                        --input ${WORK}/good.input RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "good.input:3: the run ended after 30 frames")
  message(FATAL_ERROR "a script cut short by --frames passed (${rc}):\n${err}")
endif()
