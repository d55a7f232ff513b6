#pragma once

#include <string>
#include <string_view>

namespace engine {

// How a culture writes numbers: the separators, the minus sign and where the percent sign
// goes. Only what the game's formats need.
struct NumberCulture {
    std::string Name;
    std::string GroupSeparator;
    std::string DecimalSeparator;
    std::string NegativeSign;
    // "{n} %" style: where the number goes in a percentage; "{n}" is replaced.
    std::string PercentPattern;

    static const NumberCulture& Invariant();
    static const NumberCulture& SvSE();
    static const NumberCulture& EnUS();
    static const NumberCulture& RuRU();
    // The culture of the device: picked from the locale environment at first use (en-US when
    // nothing says otherwise), or set by the program.
    static const NumberCulture& Current();
    static void SetCurrent(const NumberCulture& culture);
    // A known culture by its name ("sv-SE", "en-US", "ru-RU", "" for the invariant one).
    static const NumberCulture* Find(std::string_view name);
};

// Formats a number with a standard numeric format: "N<k>" (grouped, k decimals), "P<k>"
// (the value times 100 as a percentage), "F<k>" (no groups), "D<k>" (a whole number padded with
// zeros to k digits), and the custom patterns "0.##" / "0.0#" / "0.00" (decimals after the
// point always written for '0', only when not trailing zeros for '#'). The shortest decimal text of the
// value is rounded, halves to even. A float is read as the float it is (0.1f is 0.1).
std::string FormatWith(double value, std::string_view format, const NumberCulture& culture);
std::string FormatWith(float value, std::string_view format, const NumberCulture& culture);
std::string FormatWith(long long value, std::string_view format, const NumberCulture& culture);

}  // namespace engine
