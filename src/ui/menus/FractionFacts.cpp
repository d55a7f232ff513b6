/*
 * Gathers a faction's population, GDP, currency and bloc facts into strings and terms ready for
 * display.
 */
#include "ui/menus/FractionFacts.h"

#include "content/ContentRecords.h"
#include "content/ContentSet.h"

namespace gameui {

FractionFacts MakeFractionFacts(const core::FractionData& fraction, const core::ContentSet& content,
                                const std::function<std::string(double, const char*)>& formatNumber) {
    FractionFacts facts;
    // Drops the remainder: 83,900,000 people become "83".
    facts.PopulationMillions = std::to_string(fraction.Population(content) / 1000000);
    // The cast comes before the division to keep the fraction: 4,200,000 million becomes 4.2.
    // Without a formatter, std::to_string prints six decimals.
    const double trillions = static_cast<double>(fraction.GDP(content)) / GDP_MILLIONS_PER_TRILLION;
    facts.GdpTrillions = formatNumber ? formatNumber(trillions, "N1") : std::to_string(trillions);
    facts.CurrencyTerm = "Fractions/" + core::EnumName(fraction.Id()) + "/Currency";
    // The faction's first country stands for the bloc.
    const core::CountryData* reference =
        fraction.Countries().empty() ? nullptr : content.GetCountry(fraction.Countries().front());
    // With no countries, or a first one the content does not know, the trade blocks and difficulty
    // term stay empty.
    if (reference) {
        facts.TradeBlocks = reference->TradeBlocks();
        facts.DifficultyTerm = "CommonUI/FractionInfo/Difficulty/" + std::to_string(reference->Difficulty());
    }
    return facts;
}

}  // namespace gameui
