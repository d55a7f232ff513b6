#pragma once

#include "engine/core/NumberCulture.h"

#include <string>

namespace gameui {

using engine::FormatWith;
using engine::NumberCulture;

// Number formats, cultures, clamps and angle wrapping shared by every screen.
class Helpers {
public:
    static constexpr const char* NUMBER_FORMAT_P0 = "P0";
    static constexpr const char* NUMBER_FORMAT_P1 = "P1";
    static constexpr const char* NUMBER_FORMAT_N0 = "N0";
    static constexpr const char* NUMBER_FORMAT_N1 = "N1";

    static const NumberCulture& NumProviderSE() { return NumberCulture::SvSE(); }
    static const NumberCulture& NumProviderInvariant() { return NumberCulture::Invariant(); }

    // Compact money and counts: three significant digits, then T, B or M in the device's
    // culture, or the full number with Swedish grouping below a million.
    static std::string FormatNumber(long long num, const std::string& format);
    static std::string FormatNumber(int num, const std::string& format);

    static int ClampPercent(int percent);
    static float ClampPercent(float percent);
    // [0, 1], or with canNegative only capped at 1.
    static float ClampRate(float rate, bool canNegative);
    // To (-180, 180] for angles up to a turn away; keeps the sign of the remainder otherwise.
    static float WrapAngle(float angle);
    static float UnwrapAngle(float angle);
};

}  // namespace gameui
