/*
 * Turns raw figures into short display texts and bounds percentages, rates and angles. Number
 * formatting cuts the value to three significant digits first and only then picks the unit, so the
 * suffix always matches the shortened value. The helpers keep no state of their own; the unit
 * texts follow the current culture.
 */
#include "ui/Helpers.h"

#include <cmath>
#include <limits>

namespace gameui {

namespace {
long long Pow10(int e) {
    long long p = 1;
    while (e-- > 0) p *= 10;
    return p;
}

// Keeps three significant digits of numbers of four digits and more.
long long ThreeSignificant(long long num) {
    // Negative numbers also leave here uncut; from 1000 up the exponent passed to Pow10 is at
    // least 1.
    if (num < 1000) return num;
    int digits = 0;
    for (long long n = num; n >= 10; n /= 10) ++digits;
    // For 1234567, digits ends at 6 and p is 10000, so the result is 1230000: cut towards zero,
    // not rounded.
    long long p = Pow10(digits - 2);
    return (num / p) * p;
}

std::string Compact(long long num, const std::string& format, bool withTrillions) {
    const long long a = ThreeSignificant(num);
    const NumberCulture& current = NumberCulture::Current();
    if (withTrillions && a >= 1000000000000LL) return FormatWith(static_cast<double>(a) / 1e12, format, current) + "T";
    if (a >= 1000000000LL) return FormatWith(static_cast<double>(a) / 1e9, format, current) + "B";
    if (a >= 1000000LL) return FormatWith(static_cast<double>(a) / 1e6, format, current) + "M";
    return FormatWith(a, format, NumberCulture::SvSE());
}
}  // namespace

std::string Helpers::FormatNumber(long long num, const std::string& format) { return Compact(num, format, true); }

// An int ends near 2.1 billion, so trillions cannot occur.
std::string Helpers::FormatNumber(int num, const std::string& format) { return Compact(num, format, false); }

int Helpers::ClampPercent(int percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }

float Helpers::ClampPercent(float percent) { return percent < 0.0f ? 0.0f : (percent > 100.0f ? 100.0f : percent); }

float Helpers::ClampRate(float rate, bool canNegative) {
    const float low = canNegative ? std::numeric_limits<float>::lowest() : 0.0f;
    return rate < low ? low : (rate > 1.0f ? 1.0f : rate);
}

float Helpers::WrapAngle(float angle) {
    float r = std::fmod(angle, 360.0f);
    // 270 becomes -90, while -270 stays as it is.
    return r > 180.0f ? r - 360.0f : r;
}

float Helpers::UnwrapAngle(float angle) {
    if (angle >= 0.0f) return angle;
    // -90 gives 270, and so does -450.
    return 360.0f - std::fmod(-angle, 360.0f);
}

}  // namespace gameui
