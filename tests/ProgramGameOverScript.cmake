# The end of a level from a saved game, played by an input script in the windowed game: the
# saved player has gone under (what the alive test writes the day before the end).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} sim new --faction CH --industry Electrocars --rivals 6 --days 30 --seed 3
                        --out ${WORK}/state.json RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sim new failed: ${rc}")
endif()
file(READ ${WORK}/state.json doc)
string(JSON doc SET "${doc}" Level Player IsAlive "false")
file(WRITE ${WORK}/end.json "${doc}")
file(READ ${SCRIPT} text)
string(REPLACE "\${SHOT}" "${WORK}/shot.png" text "${text}")
file(WRITE ${WORK}/end.input "${text}")
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --state ${WORK}/end.json --input ${WORK}/end.input
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (${rc}):\n${err}")
endif()
if(NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "the script's shot was not written\n${err}")
endif()
