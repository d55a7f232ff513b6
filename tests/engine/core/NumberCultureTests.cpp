#include "engine/core/NumberCulture.h"

#include <gtest/gtest.h>

#include <string>

using engine::FormatWith;
using engine::NumberCulture;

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
        {0.15, "N1", "0.2", "0,2"},            // (the binary neighbour of 0.15 is below it)
        {1234.55, "N1", "1,234.6", "1" + NB + "234,6"},
        {-0.05, "N1", "-0.0", MINUS + "0,0"},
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

}  // namespace
