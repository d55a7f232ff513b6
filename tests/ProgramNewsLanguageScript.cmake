# The news ticker and list by an input script, over a game of the game screen script whose news are
# replaced by tests/fixtures/news-every-category.json: an item of every category and a joke, with
# every news record excluded from coming out, so the list holds exactly those items however long
# the script runs. After the script the stored document still holds those nine items and Russian.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} sim new --faction CH --industry Electrocars --rivals 6 --days 30 --seed 3
                        --out ${WORK}/played.json RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sim new failed: ${rc}")
endif()
file(READ ${WORK}/played.json doc)
file(READ ${FIXTURE} fixture)
string(JSON news GET "${fixture}" News)
string(JSON excluded GET "${fixture}" ExcludedNews)
string(JSON doc SET "${doc}" Level News "${news}")
string(JSON doc SET "${doc}" Level ExcludedNews "${excluded}")
string(JSON doc SET "${doc}" CompletedTutorials "[0,1,2,3,5,6]")
string(JSON count LENGTH "${news}")
file(WRITE ${WORK}/state.json "${doc}")
execute_process(COMMAND ${PROGRAM} --settings ${WORK}/settings.json --state ${WORK}/state.json --input ${SCRIPT}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed (${rc}):\n${err}")
endif()
file(READ ${WORK}/settings.json stored)
# The saved game, a JSON text inside the settings (or an object in older files).
string(JSON doc GET "${stored}" GameState)
string(JSON after LENGTH "${doc}" Level News)
if(NOT after EQUAL count)
  message(FATAL_ERROR "the stored game holds ${after} news items, not the ${count} it was given")
endif()
string(JSON language GET "${doc}" CurrentLanguageIndex)
if(NOT language EQUAL 1)
  message(FATAL_ERROR "the stored language is ${language}, not Russian (1)")
endif()
