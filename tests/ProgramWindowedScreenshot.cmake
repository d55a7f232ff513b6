# The windowed game runs a counted number of frames offscreen, writes the last frame as a PNG
# and exits 0; at 420 frames of 1/60 s it has gone from the launcher through the loading screen
# into the level (a faction on the command line skips the menu).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --frames 420 --screenshot ${WORK}/last.png --settings ${WORK}/settings.json
  --faction US --industry Electrocars
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
if(NOT EXISTS ${WORK}/last.png)
  message(FATAL_ERROR "no screenshot written\n${err}")
endif()
file(READ ${WORK}/last.png head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the screenshot is not a PNG (${head})")
endif()
if(NOT err MATCHES "scenes: Level")
  message(FATAL_ERROR "the run did not end in the level\n${err}")
endif()
