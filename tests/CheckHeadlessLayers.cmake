cmake_minimum_required(VERSION 3.25)
# The layers of src/ and the layers each may include directly; a layer may also include what
# those may, so an include may only go down. This table is the one place the directions are
# written: a new folder under src/ (or src/engine/) fails the check until it is added here.
set(LAYERS
  "engine/core:"
  "engine/l10n:engine/core"
  "engine/net:engine/core"
  "engine/render:engine/core"
  "engine/text:engine/render"
  "engine/input:engine/core"
  "engine/tween:engine/core"
  "engine/audio:engine/core"
  "engine/ui:engine/text engine/input engine/tween engine/l10n"
  "content:engine/core"
  "state:content"
  "rules:state"
  "core:rules"
  "globe:core engine/render engine/input"
  "audio:core engine/audio engine/tween"
  "services:engine/net"
  "ui:core services audio engine/ui engine/l10n"
  "tutorial:ui core globe engine/ui engine/l10n"
  "cli:ui core globe engine/ui engine/l10n"
  "app:cli ui tutorial globe services engine/ui engine/l10n audio")
# The headless layers: no platform header (SDL, GL, audio, fonts, network) in them.
set(HEADLESS content state rules core engine/core)

# A tests/ run may hand a different tree (the planted-include check does).
if(NOT SRC)
  message(FATAL_ERROR "run with -DSRC=<the src folder>")
endif()

set(names "")
foreach(entry ${LAYERS})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  list(LENGTH parts n)
  set(below "")
  if(n GREATER 1)
    list(GET parts 1 below)
    separate_arguments(below UNIX_COMMAND "${below}")
  endif()
  foreach(b ${below})
    if(NOT b IN_LIST names)
      message(FATAL_ERROR "layer table: ${name} names ${b}, which is not listed above it")
    endif()
  endforeach()
  # Everything reachable downward: the direct ones and what they may include.
  set(reach ${below})
  foreach(b ${below})
    list(APPEND reach ${REACH_${b}})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(REACH_${name} ${reach})
  list(APPEND names ${name})
endforeach()

# The layer a path (relative to src/, or an include "dir/File.h") belongs to; empty when none.
function(layer_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  if(top STREQUAL "engine")
    string(REGEX MATCH "^engine/[^/]+" top "${path}")
  endif()
  set(${out} ${top} PARENT_SCOPE)
endfunction()

set(bad "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(rel ${files})
  layer_of(${rel} from)
  if(NOT from IN_LIST names)
    list(APPEND bad "${rel}: folder ${from} is not in the layer table of tests/CheckHeadlessLayers.cmake")
    continue()
  endif()
  file(STRINGS ${SRC}/${rel} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" inc "${line}")
    layer_of(${inc} to)
    if(to STREQUAL from OR NOT EXISTS ${SRC}/${inc})
      continue()
    endif()
    if(NOT to IN_LIST REACH_${from})
      list(APPEND bad "${rel}: includes ${inc}: ${from} may not use ${to}")
    endif()
  endforeach()
  if(from IN_LIST HEADLESS)
    file(STRINGS ${SRC}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|GL/|GLES|EGL|glad|imgui|ft2build|freetype|hb\\.h|harfbuzz|curl/|httplib)")
    if(lines)
      list(APPEND bad "${rel}: platform header in a headless layer: ${lines}")
    endif()
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n" msg "${bad}")
  message(FATAL_ERROR "Includes against the layers:\n${msg}")
endif()
