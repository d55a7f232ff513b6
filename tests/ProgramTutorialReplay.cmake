# The tutorials replayed from the how-to-play page (tests/scripts/tutorial-replay.input) on a
# stored progress that has finished them all: the script must hold, and the stored progress must
# then list none.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedGame.cmake)
mg_new_game(${WORK}/state.json US 1)
# The progress of a player past the first launch with every tutorial done and no game to resume.
execute_process(COMMAND ${PYTHON} -c "
import json, sys
state = json.load(open(sys.argv[1]))
state.update(IsFirstLaunch=False, ResumeGame=False, CompletedTutorials=[0, 1, 2, 3, 5, 6])
json.dump({'GameState': json.dumps(state)}, open(sys.argv[2], 'w'))
" ${WORK}/state.json ${WORK}/settings.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the stored progress could not be written")
endif()
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --input ${SCRIPT}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (${rc}):\n${err}")
endif()
execute_process(COMMAND ${PYTHON} -c "
import json, sys
state = json.loads(json.load(open(sys.argv[1]))['GameState'])
done = state['CompletedTutorials']
print('stored CompletedTutorials %r' % done)
sys.exit(1 if done else 0)
" ${WORK}/settings.json RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tutorials were not forgotten: ${out}")
endif()
message(STATUS "${out}")
