# What the input-script tests share: a saved game made by `sim new` in a fresh work folder, the
# program run over a saved game with a script, and the game the program stored in its settings.

# Empties ${WORK} and writes to OUT a game of 6 Electrocars rivals from seed 3, played DAYS days by FACTION.
function(mg_new_game out faction days)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${PROGRAM} sim new --faction ${faction} --industry Electrocars --rivals 6 --days ${days}
                          --seed 3 --out ${out} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sim new failed: ${rc}")
  endif()
endfunction()

# A player who has seen the tutorials (their own scripts play them on a first game): sets it in the
# saved game held in the variable named VAR.
function(mg_tutorials_seen mg_var)
  string(JSON mg_game SET "${${mg_var}}" CompletedTutorials "[0,1,2,3,5,6]")
  set(${mg_var} "${mg_game}" PARENT_SCOPE)
endfunction()

# Runs the program with SETTINGS over the saved game STATE and the input SCRIPT; stops the test
# with the program's errors when it fails.
function(mg_play_script settings state script)
  execute_process(COMMAND ${PROGRAM} --settings ${settings} --state ${state} --input ${script}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the script ${script} failed (${rc}):\n${err}")
  endif()
endfunction()

# The saved game in the settings file SETTINGS, into the variable OUT (stored as a JSON text, or as
# an object in older files: either reads the same).
function(mg_stored_game settings mg_out)
  file(READ ${settings} mg_stored)
  string(JSON mg_game GET "${mg_stored}" GameState)
  set(${mg_out} "${mg_game}" PARENT_SCOPE)
endfunction()
