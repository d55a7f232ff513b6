# The windowed game from an empty settings file: the menus script (tests/scripts/menus.input)
# must hold, and the stored document must hold the game it started (Japan, cars, 7 rivals), some
# days played, and a game that can be resumed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCRIPT} text)
string(REPLACE "\${SHOTS}" "${WORK}" text "${text}")
file(WRITE ${WORK}/menus.input "${text}")
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --input ${WORK}/menus.input
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the menus script failed (${rc}):\n${err}")
endif()
foreach(shot industry resumed)
  if(NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "the script's shot ${shot}.png was not written")
  endif()
endforeach()
execute_process(COMMAND ${PYTHON} -c "
import json, sys
settings = json.load(open(sys.argv[1]))
state = json.loads(settings['GameState'])
level = state['Level']
problems = []
if state['IsFirstLaunch']: problems.append('the first launch was not recorded')
if not state['ResumeGame']: problems.append('the saved game cannot be resumed')
# The document keeps enumerations as numbers: JP is 5, Cars is 6.
if level['FractionId'] != 5: problems.append('faction %r' % level['FractionId'])
if level['IndustryId'] != 6: problems.append('industry %r' % level['IndustryId'])
if len(level['Enemies']) != 7: problems.append('%d rivals' % len(level['Enemies']))
if level['DaysFromStart'] < 1: problems.append('no day played')
print('\\n'.join(problems) if problems else 'saved: faction %r industry %r, %d rivals, day %d' % (level['FractionId'], level['IndustryId'], len(level['Enemies']), level['DaysFromStart']))
sys.exit(1 if problems else 0)
" ${WORK}/settings.json RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE perr)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the stored game is not the one the menus started:\n${out}${perr}")
endif()
message(STATUS "${out}")
