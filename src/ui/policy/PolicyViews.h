#pragma once

#include "core/PlayerOperations.h"
#include "core/PolicyForecast.h"
#include "engine/render/Color.h"
#include "state/GameState.h"
#include "ui/policy/PolicyCharts.h"

#include <string>
#include <vector>

namespace core {
class FractionData;
class GameManager;
class PlayerOperations;
}  // namespace core

namespace gameui {

// A term with its arguments, translated when shown (so a language switch follows).
struct TermText {
    std::string Term;
    std::vector<std::string> Args;
    bool operator==(const TermText&) const = default;
};

// One slice of a chart with the caption term that names it.
struct ChartEntry {
    PieSlice Slice;
    TermText Caption;
    std::string Share;  // "42 %"
};

// What the government screen shows of the level, formatted, bad values saturated.
struct GovernmentView {
    std::string IndividualTax, CorporateTax, KeyRate;                     // "12.5 %", invariant
    std::string TaxIncome, TradeIncome, HouseholdWealth, CompanyWelfare;  // "$ 1 234"
    std::string ProductionFactor;                                         // "1.2"
    std::string Inflation;                                                // "4.0 %", invariant
    float InflationFill = 0;                                              // the bar, 0..1
    TermText InflationTrend;                                              // the next two-weekly step
    TermText InflationWarning;                                            // empty term when inflation is harmless
};
GovernmentView ViewGovernment(const core::LevelState& level, const core::FractionData& fraction);

// The consequence of one slider value, as the parts of one line: the day's tax income and the
// effects the tax or key-rate rules will have, each read from the forecast's own figures.
std::vector<TermText> PolicyHint(const core::PolicyForecast& forecast, core::PolicyRate rate);

// The rate as its caption writes it ("12.5 %").
std::string RateCaption(float rate);

// The market pie: the three largest shares of the world market (global) or of the player's home
// market, then the rest together.
std::vector<ChartEntry> MarketChart(const core::LevelState& level, bool global);

// One reserve slot of the central bank.
struct ReserveSlotView {
    core::CurrencyType Currency = core::CurrencyType::Wons;
    std::string NameTerm;  // "Currencies/Euros"
    std::string Value;     // "$ 1 500"
    bool CanBuy = false, CanSell = false;
    core::Refusal BuyRefusal = core::Refusal::None, SellRefusal = core::Refusal::None;
};

// One inflation row: a country's title term and its inflation ("4 %").
struct InflationRowView {
    std::string CountryTerm;
    std::string Inflation;
};

struct CentralBankView {
    std::string Reserves;  // "$ 2 000"
    std::vector<ReserveSlotView> Slots;
    InflationRowView Player;
    std::vector<InflationRowView> Rivals;  // rivals that still hold a world market share
    TermText InflationTrend;
    std::vector<ChartEntry> Chart;  // the three largest reserves
};

// Currencies for the slots no competitor fills: six distinct ones, so five slots are always
// filled whatever currency the player's country has.
const std::vector<core::CurrencyType>& DefaultReserveCurrencies();

// The six slot currencies: the player's own first, then the competitors' (rivals in order, then
// the player) not used yet, then the defaults, then the first currency of all.
std::vector<core::CurrencyType> ReserveSlotCurrencies(const core::LevelState& level, core::GameManager& manager,
                                                      const std::vector<core::CurrencyType>& defaults);

CentralBankView ViewCentralBank(const core::LevelState& level, core::GameManager& manager,
                                core::PlayerOperations& operations, const std::vector<core::CurrencyType>& slots);

}  // namespace gameui
