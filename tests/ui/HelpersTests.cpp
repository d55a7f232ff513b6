#include "ui/Helpers.h"

#include <gtest/gtest.h>

using gameui::FormatWith;
using gameui::Helpers;
using gameui::NumberCulture;

namespace {

const std::string NB = "\u00A0";
const std::string MINUS = "\u2212";

struct FormatCase {
    double value;
    const char* format;
    std::string invariant;
    std::string sv;
};

// What the cultures' own formatting writes for these values.
TEST(NumberCultureTest, StandardFormatsMatchTheCultures) {
    const FormatCase cases[] = {
        {1234567.891, "N1", "1,234,567.9", "1" + NB + "234" + NB + "567,9"},
        {1234567.891, "N0", "1,234,568", "1" + NB + "234" + NB + "568"},
        {-0.25, "N1", "-0.2", MINUS + "0,2"},  // halves to even
        {0.35, "N1", "0.4", "0,4"},            // the decimal 0.35, not its binary neighbour
        {2.5, "N0", "2", "2"},
        {3.5, "N0", "4", "4"},
        {-1234.0, "N0", "-1,234", MINUS + "1" + NB + "234"},
        {999.95, "N1", "1,000.0", "1" + NB + "000,0"},  // rounding carries into a new group
        {0.0, "N1", "0.0", "0,0"},
        {0.125, "P1", "12.5 %", "12,5" + NB + "%"},
        {0.125, "P0", "12 %", "12" + NB + "%"},
        {0.135, "P0", "14 %", "14" + NB + "%"},
        {-0.05, "P0", "-5 %", MINUS + "5" + NB + "%"},
        {12.3456, "P1", "1,234.6 %", "1" + NB + "234,6" + NB + "%"},
        {0.0004, "P1", "0.0 %", "0,0" + NB + "%"},
        // The result window's share of perks: up to two decimals, no trailing zeros.
        {0.7, "0.##", "0.7", "0,7"},
        {0.0, "0.##", "0", "0"},
        {1.0 / 3.0, "0.##", "0.33", "0,33"},
        {0.125, "0.##", "0.12", "0,12"},
        {12345.678, "0.##", "12345.68", "12345,68"},
        {-0.001, "0.##", "0", "0"},
        {2.5, "0.0#", "2.5", "2,5"},
        // Two-digit days and months.
        {7, "D2", "07", "07"},
        {12, "D2", "12", "12"},
        {123, "D2", "123", "123"},
        {-5, "D2", "-05", MINUS + "05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatWith(c.value, c.format, NumberCulture::Invariant()), c.invariant);
        EXPECT_EQ(FormatWith(c.value, c.format, NumberCulture::SvSE()), c.sv);
    }
    // A float is formatted as the float it is.
    EXPECT_EQ(FormatWith(0.1f, "P1", NumberCulture::Invariant()), "10.0 %");
    EXPECT_EQ(FormatWith(0.055f, "P0", NumberCulture::Invariant()), "6 %");
}

TEST(HelpersTest, FormatNumberShortensLargeNumbers) {
    NumberCulture::SetCurrent(NumberCulture::EnUS());
    struct Case {
        long long num;
        const char* format;
        std::string expected;
    };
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
    EXPECT_FLOAT_EQ(Helpers::ClampRate(-0.2f, true), -0.2f);
    EXPECT_FLOAT_EQ(Helpers::ClampRate(1.5f, true), 1.0f);
    EXPECT_EQ(Helpers::ClampPercent(-3), 0);
    EXPECT_EQ(Helpers::ClampPercent(130), 100);
    EXPECT_FLOAT_EQ(Helpers::ClampPercent(55.5f), 55.5f);
    struct Angle {
        float in, wrapped;
    };
    for (Angle a : {Angle{270, -90}, Angle{540, 180}, Angle{-270, -270}, Angle{90, 90}, Angle{181, -179}}) {
        SCOPED_TRACE(a.in);
        EXPECT_FLOAT_EQ(Helpers::WrapAngle(a.in), a.wrapped);
    }
    EXPECT_FLOAT_EQ(Helpers::UnwrapAngle(-90), 270);
    EXPECT_FLOAT_EQ(Helpers::UnwrapAngle(-360), 360);
    EXPECT_FLOAT_EQ(Helpers::UnwrapAngle(45), 45);
}

}  // namespace
