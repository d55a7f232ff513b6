#pragma once

#include <string>

namespace gameui {

// A figure fit to be shown: NaN becomes 0, an infinity or a value beyond ±limit becomes the
// limit with its sign. The first bad value of each kind (`what`) is logged once, so a damaged
// document shows readable numbers and says so in the log.
float SafeFigure(float value, const std::string& what, float limit = 1e15f);

// Forget which kinds were logged (tests).
void ResetFigureLog();

}  // namespace gameui
