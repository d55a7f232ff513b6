#pragma once

#include <functional>
#include <string>
#include <vector>

namespace core {
class ContentSet;
class FractionData;
}  // namespace core

namespace gameui {

// The facts of a faction's information window, as the term arguments the window shows.
struct FractionFacts {
    std::string PopulationMillions;  // whole millions, truncated
    std::string GdpTrillions;        // one decimal in the device's culture
    std::string CurrencyTerm;
    std::string TradeBlocks;
    std::string DifficultyTerm;
};

// The content's GDP figures are millions of dollars; the window says "trillion $".
inline constexpr double GDP_MILLIONS_PER_TRILLION = 1000000.0;

FractionFacts MakeFractionFacts(const core::FractionData& fraction, const core::ContentSet& content,
                                const std::function<std::string(double, const char*)>& formatNumber);

}  // namespace gameui
