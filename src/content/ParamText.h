#pragma once

#include "content/DateEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Readers of the short parameter texts authored inside rules, effects and filters. Every reader
// returns nothing for a malformed text instead of guessing a value, so the caller can report the
// authoring error and decide what the running game does.
namespace param_text {

std::string_view Trim(std::string_view text);
// Splits at every separator; empty pieces are kept so "1,,2" shows its hole.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A decimal integer with blanks around it and an optional leading sign.
std::optional<int> ParseInt(std::string_view text);
// A finite number in the invariant format ("." as decimal point, optional exponent).
std::optional<float> ParseFloat(std::string_view text);
// Integer ids separated by ",".
std::optional<std::vector<int>> ParseIdList(std::string_view text);
// day.month.year, each an integer.
std::optional<DateEntry> ParsePeriod(std::string_view text);

enum class Comparison { Less, Greater, Equal };
struct Compared {
    Comparison Op = Comparison::Equal;
    std::string_view Threshold;
};
// A leading "<", ">" or "=" selects the comparison; without one the whole text is the threshold
// and the test is equality.
Compared SplitComparison(std::string_view text);
template <typename T>
bool Compare(Comparison op, T gameValue, T threshold) {
    switch (op) {
        case Comparison::Less:
            return gameValue < threshold;
        case Comparison::Greater:
            return gameValue > threshold;
        default:
            return gameValue == threshold;
    }
}

// threshold x 10, rounded to the nearest integer with halves to the even neighbour, x 0.1.
float RoundToOneDecimal(float threshold);
// value x 100 with the fraction dropped; saturates instead of overflowing (NaN gives 0).
int TruncatedPercent(float value);
// The current date is on or after the target (year, then month, then day).
bool DateReached(const DateEntry& current, const DateEntry& target);

}  // namespace param_text
}  // namespace core
