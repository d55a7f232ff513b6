cmake_minimum_required(VERSION 3.25)
# The layer check must refuse a tree with an include that goes up, and name the file and the layers.
# Cases: the file that gets the plant, the include planted, what the check must say.
set(cases
  "state/GameState.h|#include \"core/GameManager.h\"|state/GameState.h: includes core/GameManager.h: state may not use core"
  "content/ContentSet.h|#include \"rules/Rule.h\"|content/ContentSet.h: includes rules/Rule.h: content may not use rules"
  "cli/SimCommands.h|#include \"app/Program.h\"|cli/SimCommands.h: includes app/Program.h: cli may not use app"
  "rules/Rule.cpp|#include <SDL.h>|rules/Rule.cpp: platform header in a headless layer")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 plant)
  list(GET parts 2 expect)
  file(REMOVE_RECURSE ${WORK})
  file(COPY ${SRC}/ DESTINATION ${WORK})
  file(APPEND ${WORK}/${file} "\n${plant}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK} -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "the layer check passed a tree with ${plant} in ${file}")
  endif()
  string(FIND "${err}" "${expect}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check failed without saying \"${expect}\":\n${err}")
  endif()
endforeach()
# The untouched copy passes: the failures above come from the plants.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SRC}/ DESTINATION ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK} -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the layer check fails on an untouched copy:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
