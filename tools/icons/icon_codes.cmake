cmake_minimum_required(VERSION 3.25)
# Writes the screen kit's icon constants (engine/ui/IconCodes.h) from the one icon table,
# data/ui/icons.tsv: every row named "Kit/<Name>" becomes ICON_<NAME> (Kit/ArrowBack gives
# ICON_ARROW_BACK), with the glyph's name as its comment. A malformed or repeated kit row stops
# the build with the table's line number.
#
#   cmake -DTABLE=data/ui/icons.tsv -DOUT=<dir>/engine/ui/IconCodes.h -P tools/icons/icon_codes.cmake
if(NOT TABLE OR NOT OUT)
  message(FATAL_ERROR "run with -DTABLE=<icons.tsv> -DOUT=<header>")
endif()
file(READ ${TABLE} text)
# One list element a line, empty lines kept so the line numbers hold; the characters a CMake list
# treats specially cannot be in a kit row, so they are only masked.
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "[" "<bracket>" text "${text}")
string(REPLACE "]" "<bracket>" text "${text}")
string(REPLACE "\\" "<backslash>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(constants "")
set(entries "")
set(seen "")
set(n 0)
foreach(line IN LISTS lines)
  math(EXPR n "${n} + 1")
  if(NOT line MATCHES "^Kit/")
    continue()
  endif()
  if(NOT line MATCHES "^Kit/([A-Z][A-Za-z0-9]*)\t([a-z0-9_]+)\t([0-9A-Fa-f]+)\r?$")
    message(FATAL_ERROR "${TABLE}:${n}: a kit icon is Kit/<CamelCaseName><TAB>glyph<TAB>hex codepoint")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(glyph ${CMAKE_MATCH_2})
  set(code ${CMAKE_MATCH_3})
  if(name IN_LIST seen)
    message(FATAL_ERROR "${TABLE}:${n}: the icon Kit/${name} is listed twice")
  endif()
  list(APPEND seen ${name})
  # CamelCase to UPPER_SNAKE: a break before each capital that follows a small letter or digit.
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" constant "${name}")
  string(TOUPPER "${constant}" constant)
  string(TOUPPER "${code}" code)
  string(APPEND constants "constexpr char32_t ICON_${constant} = 0x${code};  // ${glyph}\n")
  string(APPEND entries "    {\"Kit/${name}\", 0x${code}},\n")
endforeach()
if(seen STREQUAL "")
  message(FATAL_ERROR "${TABLE}: no Kit/ rows: the screen kit's icons are listed there")
endif()
set(text "// Made by tools/icons/icon_codes.cmake from data/ui/icons.tsv at build time; edit the table.
#pragma once

namespace engine::ui {

${constants}
// The rows the constants were made from, so the content check can tell a table that has lost or
// changed one of them since the program was built.
struct KitIconRow {
    const char* Name;
    char32_t Codepoint;
};
inline constexpr KitIconRow KIT_ICON_ROWS[] = {
${entries}};

}  // namespace engine::ui
")
# Rewritten only when it changes, so an edit of a content icon rebuilds nothing.
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
