#pragma once

#include "ui/NumberCulture.h"

#include <string>
#include <string_view>

namespace gameui {

// Figures the player reads, made safe: a value that is NaN, infinite or beyond what a box can
// hold is shown as a saturated figure (the largest the format allows, or a dash for NaN) and
// logged once per figure name, so a damaged save never shows as garbage.
class Figures {
public:
    // The largest magnitude a money or count figure shows (twelve digits).
    static constexpr double MONEY_LIMIT = 999999999999.0;
    // The largest magnitude of a rate: 9 999 %.
    static constexpr double RATE_LIMIT = 99.99;
    // What a NaN shows as.
    static constexpr const char* NOT_A_NUMBER = "\u2014";

    // Money and counts in "N0"/"N1" (the device's culture unless one is given).
    static std::string Money(double value, std::string_view what, std::string_view format = "N0");
    static std::string Money(double value, std::string_view what, std::string_view format,
                             const NumberCulture& culture);
    // Rates (fractions) in "P0"/"P1", in the invariant culture as the screens show them.
    static std::string Rate(double value, std::string_view what, std::string_view format = "P1");
    // Compact money (Helpers::FormatNumber) with the same saturation.
    static std::string Compact(double value, std::string_view what, std::string_view format = "N0");

    // The value clamped to [-limit, limit]; NaN stays NaN. Logs once (by what) when it changed
    // anything or met a NaN.
    static double Saturate(double value, double limit, std::string_view what);
};

// A figure fit to be shown: NaN becomes 0, an infinity or a value beyond ±limit becomes the
// limit with its sign. The first bad value of each kind (`what`) is logged once, so a damaged
// document shows readable numbers and says so in the log.
float SafeFigure(float value, const std::string& what, float limit = 1e15f);

// Forget which kinds were logged (tests).
void ResetFigureLog();

}  // namespace gameui
