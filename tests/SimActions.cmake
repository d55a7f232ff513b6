# "sim new --actions" plays scripted operations and stops at the end of the game with its result.
file(MAKE_DIRECTORY ${WORK})
set(script ${WORK}/actions.txt)
file(WRITE ${script} "# fixture content: Cars perks 1 and 2 exclude each other
day 3: key rate 0.05
day 12: sanction FreezeAssets rival1
day 12: sanction FreezeAssets rival1
day 14: buy perk 2
day 15: buy perk 1
day 16: buy perk 77
day 20: sanction ImportRestrictions rival1
day 20: lift rival1
day 21: lift rival2
")
execute_process(COMMAND ${PROGRAM} sim new --faction US --industry Cars --rivals 4 --days 60 --seed 3 --data ${FIXTURE}
                        --actions ${script}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sim new --actions failed (${rc}): ${err}")
endif()
foreach(line "day 3: key rate 0.05: done" "day 12: sanction FreezeAssets rival1: done"
             "day 12: sanction FreezeAssets rival1: refused" "day 14: buy perk 2: done" "day 15: buy perk 1: done"
             "day 16: buy perk 77: refused" "day 20: sanction ImportRestrictions rival1: done"
             "day 20: lift rival1: refused" "day 21: lift rival2: refused" "rules: ")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${line}\" in:\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "day 1[7-9]: sanction FreezeAssets rival1: (retaliated|not answered)")
  message(FATAL_ERROR "no answer to the sanction five days later:\n${out}")
endif()

# A game that ends: the result and the day are the last line, and the run stops there.
execute_process(COMMAND ${PROGRAM} sim new --faction GR --industry Cars --rivals 8 --days 2190 --seed 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "(Victory|Defeat|Default) on day [0-9]+ \\([0-9]+ [a-z]+ [0-9]+\\)\n$")
  message(FATAL_ERROR "no result line (${rc}):\n${out}")
endif()

# A script line that cannot be read stops the command before the game, naming the line.
file(WRITE ${script} "day 3: key rate 0.05\nday 4: launch rockets\n")
execute_process(COMMAND ${PROGRAM} sim new --faction US --industry Cars --days 10 --data ${FIXTURE} --actions ${script}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "line 2: unknown action")
  message(FATAL_ERROR "a bad script was accepted (${rc}): ${err}")
endif()
