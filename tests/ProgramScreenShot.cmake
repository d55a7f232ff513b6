# `shot --list-screens` names the registered screens; `shot --screen NAME` draws one over a saved
# game offscreen and writes the PNG; an unknown name is refused with the way to find the names.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json shot --list-screens
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "game" OR NOT out MATCHES "leaderboard" OR NOT out MATCHES "ad-overlay")
  message(FATAL_ERROR "--list-screens (${rc}):\n${out}")
endif()
execute_process(COMMAND ${PROGRAM} sim new --faction US --industry Electrocars --rivals 6 --days 10 --seed 3
                        --out ${WORK}/state.json RESULT_VARIABLE rc OUTPUT_QUIET)
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json shot --scene level --state ${WORK}/state.json
                        --screen leaderboard --size 1600x720 --safe-area 64,0,0,0 --lang ru --out ${WORK}/board.png
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/board.png OR NOT err MATCHES "leaderboard: [0-9] draw calls")
  message(FATAL_ERROR "shot --screen leaderboard (${rc}):\n${err}")
endif()
file(READ ${WORK}/board.png head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the shot is not a PNG (${head})")
endif()
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json shot --scene level --state ${WORK}/state.json
                        --screen no-such-screen --out ${WORK}/none.png
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "no screen 'no-such-screen' \\(see shot --list-screens\\)")
  message(FATAL_ERROR "an unknown screen was not refused (${rc}):\n${err}")
endif()
# A screen whose game saves (the game screen with a market picked) writes nothing into the
# player's own stored progress.
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/own.json shot --scene level --state ${WORK}/state.json
                        --screen game-country --size 640x360 --out ${WORK}/country.png
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/country.png)
  message(FATAL_ERROR "shot --screen game-country (${rc}):\n${err}")
endif()
if(EXISTS ${WORK}/own.json)
  message(FATAL_ERROR "the shot's game was stored over the player's progress")
endif()
