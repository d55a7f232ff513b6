# The government screen and the central bank played by an input script in the windowed game over
# a saved game; the stored document must hold each rate the sliders set, the standard, one reserve
# of 1000 from two purchases and nothing for the currency sold but never bought.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedGame.cmake)
mg_new_game(${WORK}/state.json US 30)
file(READ ${WORK}/state.json state)
mg_tutorials_seen(state)
file(WRITE ${WORK}/state.json "${state}")
mg_play_script(${WORK}/settings.json ${WORK}/state.json ${SCRIPT})
execute_process(COMMAND ${PYTHON} -c "
import json, sys
state = json.loads(json.load(open(sys.argv[1]))['GameState'])
p = state['Level']['Player']
problems = []
# A tap in the middle of a slider sets the middle of its range, on the slider's steps.
for key, want in (('IndividualTaxRate', 0.4), ('CorporateTaxRate', 0.4), ('KeyRate', 0.25)):
    if abs(p[key] - want) > 0.003: problems.append('%s is %r, not %r' % (key, p[key], want))
if not (0 < p['QCMin'] <= 4.0): problems.append('national standard %r' % p['QCMin'])
values = sorted(r['Value'] for r in p['Reserves'])
# The sale's button is greyed by the operation's own check: the tap reaches no operation at all.
if values != [1000]: problems.append('reserves %r (want one of 1000 and nothing else)' % p['Reserves'])
print('\\n'.join(problems) if problems else 'saved: rates %.3f %.3f %.4f, standard %.1f, reserves %r' % (p['IndividualTaxRate'], p['CorporateTaxRate'], p['KeyRate'], p['QCMin'], values))
sys.exit(1 if problems else 0)
" ${WORK}/settings.json RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE perr)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the saved game does not hold what the policy screens set:\n${out}${perr}")
endif()
message(STATUS "${out}")
