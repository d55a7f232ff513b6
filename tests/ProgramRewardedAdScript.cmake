# The rewarded advertisement through the windowed game: one saved game played three times by the
# same script (paused before the offer), without the advertisement, with it skipped and with it
# watched to the end. The saved budgets must be equal, equal, and exactly 1000 higher.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptedGame.cmake)
mg_new_game(${WORK}/state.json CH 30)
file(READ ${WORK}/state.json state)
mg_tutorials_seen(state)
file(WRITE ${WORK}/state.json "${state}")

file(READ ${SCRIPT} script)
# Each variant keeps the script's lines and blanks out the sections it does without, so that its
# line numbers stay those of the script.
function(without text section out)
  string(REGEX MATCH "# ${section} begins\n.*# ${section} ends\n" cut "${text}")
  if(cut STREQUAL "")
    message(FATAL_ERROR "the script has no \"${section}\" section")
  endif()
  string(REGEX REPLACE "[^\n]+" "#" blank "${cut}")
  string(REPLACE "${cut}" "${blank}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
without("${script}" "ad" none)
without("${script}" "watch" skipped)
without("${script}" "skip" watched)

foreach(variant none skipped watched)
  file(WRITE ${WORK}/${variant}.input "${${variant}}")
  mg_play_script(${WORK}/${variant}.json ${WORK}/state.json ${WORK}/${variant}.input)
endforeach()

execute_process(COMMAND ${PYTHON} -c "
import json, struct, sys
# The budget is a float, written as its shortest decimal: compare in single precision.
def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]
def budget(path):
    return f32(json.loads(json.load(open(path))['GameState'])['Level']['Player']['Budjet'])
none, skipped, watched = (budget(sys.argv[i]) for i in (1, 2, 3))
want = f32(none + 1000.0)
problems = []
if skipped != none: problems.append('a skipped ad changed the budget from %r to %r' % (none, skipped))
if watched != want: problems.append('a watched ad changed the budget from %r to %r, not to %r' % (none, watched, want))
print('\\n'.join(problems) if problems else 'saved budgets: %r without the ad, %r skipped, %r watched' % (none, skipped, watched))
sys.exit(1 if problems else 0)
" ${WORK}/none.json ${WORK}/skipped.json ${WORK}/watched.json RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE perr)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the saved budgets are wrong:\n${out}${perr}")
endif()
message(STATUS "${out}")
