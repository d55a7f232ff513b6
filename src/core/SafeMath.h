#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

// Truncates towards zero into a 32-bit int. The game's formulas rely on a plain truncation; in
// C++ an out-of-range value would be undefined, so it saturates instead, and NaN counts as 0.
inline std::int32_t TruncToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The same for a whole-seconds count kept in double precision.
inline std::int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Adds without wrapping around: a sum past the 64-bit range stays at its end.
inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

// The same for the calendar's int counters.
inline std::int32_t SaturatingIncrement(std::int32_t a) {
    return a == std::numeric_limits<std::int32_t>::max() ? a : a + 1;
}

inline float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
inline float Floor0(float x) { return x < 0.0f ? 0.0f : x; }

}  // namespace core
