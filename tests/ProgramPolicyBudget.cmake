# The central bank at the edge of the budget, played by input scripts in the windowed game: a
# saved game from `sim new` whose player has seen the tutorials, with the player's budget set to
# exactly 499 for one run and 500 for the other (nothing else is edited). The stored document
# must show a refused purchase that changed nothing (499) and one purchase that left 0 (500).
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedGame.cmake)
mg_new_game(${WORK}/new.json US 30)
foreach(budget 499 500)
  set(dir ${WORK}/budget-${budget})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${PYTHON} -c "
import json, sys
state = json.load(open(sys.argv[1]))
state['CompletedTutorials'] = [0, 1, 2, 3, 5, 6]
state['Level']['Player']['Budjet'] = float(sys.argv[3])
json.dump(state, open(sys.argv[2], 'w'), ensure_ascii=False, separators=(',', ':'))
" ${WORK}/new.json ${dir}/state.json ${budget} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not write the fixture with a budget of ${budget}")
  endif()
  mg_play_script(${dir}/settings.json ${dir}/state.json ${SCRIPTS}/policy-budget-${budget}.input)
  execute_process(COMMAND ${PYTHON} -c "
import json, sys
state = json.loads(json.load(open(sys.argv[1]))['GameState'])
p = state['Level']['Player']
budget = int(sys.argv[2])
problems = []
reserves = [(r['CurrencyType'], r['Value']) for r in p['Reserves']]
if budget == 499:
    # Refused: the budget as saved, no reserve record, no purchase for the month's effects.
    if p['Budjet'] != 499: problems.append('budget %r, not 499' % p['Budjet'])
    if reserves: problems.append('reserves %r after a refused purchase' % reserves)
    if p['CurrencyPurchasing']: problems.append('purchases %r after a refused one' % p['CurrencyPurchasing'])
else:
    # One purchase: exactly 0 left, one reserve of 500, recorded once (a rival's currency).
    if p['Budjet'] != 0: problems.append('budget %r, not 0' % p['Budjet'])
    if [v for _, v in reserves] != [500]: problems.append('reserves %r, not one of 500' % reserves)
    elif p['CurrencyPurchasing'] != [reserves[0][0]]:
        problems.append('purchases %r, not [%r]' % (p['CurrencyPurchasing'], reserves[0][0]))
print('\\n'.join(problems) if problems else 'budget %d: saved budget %r, reserves %r' % (budget, p['Budjet'], reserves))
sys.exit(1 if problems else 0)
" ${dir}/settings.json ${budget} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE perr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the saved game after the budget ${budget} script is wrong:\n${out}${perr}")
  endif()
  message(STATUS "${out}")
endforeach()
