/*
 * Pins down how the float-to-integer conversion and the 64-bit addition behave at the ends of
 * their range, where both clamp instead of overflowing.
 */
#include "core/SafeMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

TEST(SafeMath, TruncationSaturatesAndTakesNaNAsZero) {
    // 2147483520 is the largest float below 2^31, so it still converts exactly, while 3e9 lies
    // beyond the range and clamps.
    const std::pair<float, std::int32_t> cases[] = {
        {0.0f, 0},
        {12.9f, 12},
        {-12.9f, -12},
        {2147483520.0f, 2147483520},
        {3e9f, std::numeric_limits<std::int32_t>::max()},
        {-3e9f, std::numeric_limits<std::int32_t>::min()},
        {INFINITY, std::numeric_limits<std::int32_t>::max()},
        {-INFINITY, std::numeric_limits<std::int32_t>::min()},
        {NAN, 0},
    };
    for (auto [in, out] : cases) EXPECT_EQ(TruncToInt32(in), out) << in;
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<std::int64_t>::max() - 1, 5), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<std::int64_t>::min() + 1, -5),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
}
