# A tutorial played by an input script on a fresh game of a faction: the script must hold, and the
# saved progress must then list the tutorials given in EXPECT_DONE (e.g. "0"), in that order.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} sim new --faction ${FACTION} --industry Electrocars --rivals 6 --days 1 --seed 3
                        --out ${WORK}/state.json RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sim new failed: ${rc}")
endif()
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --state ${WORK}/state.json --input ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (${rc}):\n${err}")
endif()
if(DEFINED EXPECT_DONE)
  if(NOT EXISTS ${WORK}/settings.json)
    message(FATAL_ERROR "nothing was saved\n${err}")
  endif()
  file(READ ${WORK}/settings.json saved)
  # The progress is one JSON document kept as a string in the settings: its quotes are escaped.
  string(FIND "${saved}" "CompletedTutorials\\\":[${EXPECT_DONE}]" at)
  if(at EQUAL -1)
    string(REGEX MATCH "CompletedTutorials[^]]*]" found "${saved}")
    message(FATAL_ERROR "the saved progress lists ${found}, not [${EXPECT_DONE}]")
  endif()
endif()
