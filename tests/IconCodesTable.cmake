# The kit's icon constants are made from the icon table: a good table gives ICON_<NAME> from
# Kit/<Name>, and a repeated or malformed kit row stops the build at its line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(make table out rc_var err_var)
  file(WRITE ${WORK}/icons.tsv "${table}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTABLE=${WORK}/icons.tsv -DOUT=${out} -P ${GENERATOR}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  # CMake wraps a long message over lines: read it as one.
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  set(${rc_var} ${rc} PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

set(head "Name\tIcon\tCodepoint\n# a comment; with [brackets]\n\n")
make("${head}Kit/ArrowBack\tarrow_back\te5c4\nBack\tarrow_back\tE5C4\nKit/Close\tclose\tE5CD\n" ${WORK}/good.h rc err)
file(READ ${WORK}/good.h good)
if(NOT rc EQUAL 0 OR NOT good MATCHES "ICON_ARROW_BACK = 0xE5C4;" OR NOT good MATCHES "ICON_CLOSE = 0xE5CD;"
   OR good MATCHES "ICON_BACK" OR NOT good MATCHES "\\{\"Kit/Close\", 0xE5CD\\}")
  message(FATAL_ERROR "a good table did not give its constants (${rc}):\n${err}\n${good}")
endif()

foreach(case "Kit/Close\tclose\tE5CD\nKit/Close\tcancel\tE5C9\n|:5: the icon Kit/Close is listed twice"
             "Kit/Close\tclose\n|:4: a kit icon is"
             "Kit/close_x\tclose\tE5CD\n|:4: a kit icon is"
             "Kit/Close\tclose\tE5CZ\n|:4: a kit icon is"
             "Back\tarrow_back\tE5C4\n|: no Kit/ rows")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 rows)
  list(GET parts 1 want)
  make("${head}${rows}" ${WORK}/bad.h rc err)
  if(rc EQUAL 0 OR NOT err MATCHES "${want}")
    message(FATAL_ERROR "a bad table was not refused with \"${want}\" (${rc}):\n${rows}\n${err}")
  endif()
endforeach()
