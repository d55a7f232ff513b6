# The windowed game plays its sound: on SDL's disk driver, which writes what a device would
# play into a file, a run from the launcher into the level (a forced new game, past the menu)
# starts the menu theme and then the level's first piece, and what was written is well above
# silence.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SDL_AUDIODRIVER} disk)
set(ENV{SDL_DISKAUDIOFILE} ${WORK}/device.raw)
execute_process(COMMAND ${PROGRAM} --frames 420 --settings ${WORK}/settings.json --faction US --industry Electrocars
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
foreach(line "Audio: playing through the disk driver" "Music: Kalvora - Menu theme"
             "Music: Kalvora - Beginning of a trade" "scenes: Level")
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks \"${line}\"\n${err}")
  endif()
endforeach()
if(err MATCHES "not found\\.|is missing|is damaged")
  message(FATAL_ERROR "a clip was not found\n${err}")
endif()
execute_process(COMMAND ${PYTHON} -c "
import math, struct, sys
data = open(sys.argv[1], 'rb').read()
n = len(data) // 2
s = struct.unpack('<%dh' % n, data[:2 * n])
peak = max(abs(x) for x in s) if s else 0
print('%.2f s written, peak %d' % (n / 2 / 44100, peak))
sys.exit(0 if n > 44100 and peak >= 128 else 1)
" ${WORK}/device.raw RESULT_VARIABLE quiet OUTPUT_VARIABLE level)
if(NOT quiet EQUAL 0)
  message(FATAL_ERROR "the device got silence or almost nothing: ${level}")
endif()
message(STATUS "device output: ${level}")
