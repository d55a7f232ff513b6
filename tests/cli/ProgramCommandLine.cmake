# One command line: --help names every command, the program's own options (--seed, --settings,
# --data) work before and after a command, and a bad argument is one line on stderr with exit 2.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE rc OUTPUT_VARIABLE help)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--help exited ${rc}")
endif()
foreach(cmd globe shot sim content balance --gallery --seed --settings --data)
  if(NOT help MATCHES "\n  ${cmd}[ {]")
    message(FATAL_ERROR "--help does not list ${cmd}:\n${help}")
  endif()
endforeach()

# The same seeded game, with the program's options before the command and after it.
set(game sim new --faction US --industry Electrocars --rivals 6 --days 20)
execute_process(COMMAND ${PROGRAM} --seed 7 --settings ${WORK}/unused.json --data ${DATA} ${game} --out ${WORK}/before.json
                RESULT_VARIABLE rc1 ERROR_VARIABLE err1)
execute_process(COMMAND ${PROGRAM} ${game} --out ${WORK}/after.json --seed 7 --settings ${WORK}/unused.json --data ${DATA}
                RESULT_VARIABLE rc2 ERROR_VARIABLE err2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "options before (${rc1}) or after (${rc2}) the command refused:\n${err1}\n${err2}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/before.json ${WORK}/after.json RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the program's options gave a different game before and after the command")
endif()
# The program's --data reaches the command: a folder with no content is refused.
execute_process(COMMAND ${PROGRAM} --data ${WORK}/nothing content check RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "nothing")
  message(FATAL_ERROR "--data before content check was not used (${rc}): ${err}")
endif()

# Bad arguments, at the top and inside commands.
foreach(args "--bogus" "sim" "sim new --faction US" "sim new --faction US --industry Electrocars --rivals 2"
             "balance --games 3" "--frames -1" "content check --frobnicate 3")
  separate_arguments(argv UNIX_COMMAND "${args}")
  execute_process(COMMAND ${PROGRAM} ${argv} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT rc EQUAL 2 OR NOT lines EQUAL 1 OR NOT err MATCHES "^marketglobe: ")
    message(FATAL_ERROR "'${args}': exit ${rc}, stderr ${lines} line(s):\n${err}")
  endif()
endforeach()
