/*
 * Limits numbers to a range the screen can show and turns them into text. The formatting methods
 * of Figures pass the value through Saturate, then test for NaN, which Saturate hands back
 * unchanged. SafeFigure is a separate path that returns a number and remembers logged names in its
 * own set, the only one ResetFigureLog clears.
 */
#include "ui/Figures.h"

#include "engine/core/Log.h"
#include "ui/Helpers.h"

#include <cmath>
#include <set>

namespace gameui {

double Figures::Saturate(double value, double limit, std::string_view what) {
    // NaN has to be caught first: it fails both range comparisons and would pass on unlogged.
    if (std::isnan(value)) {
        if (engine::Log::FirstTime(fmt::format("figure-nan:{}", what)))
            engine::Log::Warning("The figure {} is not a number; it shows as a dash", what);
        return value;
    }
    if (value > limit || value < -limit) {
        if (engine::Log::FirstTime(fmt::format("figure-range:{}", what)))
            engine::Log::Warning("The figure {} ({}) is beyond what the screen shows; it shows as {}", what, value,
                                 value > 0 ? limit : -limit);
        return value > 0 ? limit : -limit;
    }
    return value;
}

std::string Figures::Money(double value, std::string_view what, std::string_view format) {
    return Money(value, what, format, NumberCulture::Current());
}

std::string Figures::Money(double value, std::string_view what, std::string_view format, const NumberCulture& culture) {
    double v = Saturate(value, MONEY_LIMIT, what);
    if (std::isnan(v)) return NOT_A_NUMBER;
    return FormatWith(v, format, culture);
}

std::string Figures::Rate(double value, std::string_view what, std::string_view format) {
    // The limit applies to the fraction: 250 becomes 99.99, which reads as 9,999 %.
    double v = Saturate(value, RATE_LIMIT, what);
    if (std::isnan(v)) return NOT_A_NUMBER;
    return FormatWith(v, format, NumberCulture::Invariant());
}

std::string Figures::Compact(double value, std::string_view what, std::string_view format) {
    double v = Saturate(value, MONEY_LIMIT, what);
    if (std::isnan(v)) return NOT_A_NUMBER;
    // With NaN turned away and the size limited above, the value fits a long long. The fraction is
    // dropped towards zero, so -1.9 becomes -1.
    return Helpers::FormatNumber(static_cast<long long>(std::trunc(v)), std::string(format));
}

namespace {
std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}
}  // namespace

float SafeFigure(float value, const std::string& what, float limit) {
    float out = value;
    if (std::isnan(value))
        out = 0.0f;
    else if (value > limit)
        out = limit;
    else if (value < -limit)
        out = -limit;
    if (out != value || std::isnan(value)) {
        // The name alone is the key, so a NaN and a later overflow of one figure log once between
        // them.
        if (Logged().insert(what).second)
            engine::Log::Warning("The {} to show is {}; it is shown as {}", what, value, out);
    }
    return out;
}

void ResetFigureLog() { Logged().clear(); }

}  // namespace gameui
