# The device's language on a first launch, and the player's choice across a restart: two runs of
# the windowed game on one settings file with a Russian locale.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script ${FIRST} ${SECOND})
  execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --input ${script}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}):\n${err}")
  endif()
endforeach()
