/*
 * Checks the number, clamp and angle helpers against tables of inputs and expected results. Number
 * texts depend on the process-wide culture, so the formatting test sets it before each group of
 * checks.
 */
#include "ui/Helpers.h"

#include <gtest/gtest.h>

using engine::NumberCulture;
using gameui::Helpers;

namespace {

const std::string NB = "\u00A0";
const std::string MINUS = "\u2212";

TEST(HelpersTest, FormatNumberShortensLargeNumbers) {
    NumberCulture::SetCurrent(NumberCulture::EnUS());
    struct Case {
        long long num;
        const char* format;
        std::string expected;
    };
    // Digits are cut, not rounded: 98765 gives 98 700, and 999999 gives 999 000 instead of 1M.
    // Negative numbers are not shortened.
    const Case cases[] = {
        {999, "N0", "999"},
        {1000, "N0", "1" + NB + "000"},
        {98765, "N0", "98" + NB + "700"},
        {999999, "N0", "999" + NB + "000"},
        {1234567, "N0", "1M"},
        {1000000, "N1", "1.0M"},
        {1234567, "N1", "1.2M"},
        {-5000000, "N0", MINUS + "5" + NB + "000" + NB + "000"},
        {5000000000000LL, "N0", "5T"},
        {2500000000LL, "N1", "2.5B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(Helpers::FormatNumber(c.num, c.format), c.expected);
    }
    // The int form has no trillions; the billions tier is the last.
    EXPECT_EQ(Helpers::FormatNumber(2000000000, "N0"), "2B");
    NumberCulture::SetCurrent(NumberCulture::SvSE());
    EXPECT_EQ(Helpers::FormatNumber(1500000LL, "N1"), "1,5M");
}

TEST(HelpersTest, ClampsAndAngles) {
    EXPECT_FLOAT_EQ(Helpers::ClampRate(-0.2f, false), 0.0f);
    // The flag lets a negative rate through; 1 stays the upper limit with it set.
    EXPECT_FLOAT_EQ(Helpers::ClampRate(-0.2f, true), -0.2f);
    EXPECT_FLOAT_EQ(Helpers::ClampRate(1.5f, true), 1.0f);
    EXPECT_EQ(Helpers::ClampPercent(-3), 0);
    EXPECT_EQ(Helpers::ClampPercent(130), 100);
    EXPECT_FLOAT_EQ(Helpers::ClampPercent(55.5f), 55.5f);
    struct Angle {
        float in, wrapped;
    };
    // Only angles above 180 lose a turn: 181 becomes -179, while -270 stays.
    for (Angle a : {Angle{270, -90}, Angle{540, 180}, Angle{-270, -270}, Angle{90, 90}, Angle{181, -179}}) {
        SCOPED_TRACE(a.in);
        EXPECT_FLOAT_EQ(Helpers::WrapAngle(a.in), a.wrapped);
    }
    EXPECT_FLOAT_EQ(Helpers::UnwrapAngle(-90), 270);
    // A full negative turn gives 360, not 0.
    EXPECT_FLOAT_EQ(Helpers::UnwrapAngle(-360), 360);
    EXPECT_FLOAT_EQ(Helpers::UnwrapAngle(45), 45);
}

}  // namespace
