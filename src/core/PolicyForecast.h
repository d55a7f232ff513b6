#pragma once

#include "state/GameState.h"

namespace core {

class FractionData;

// The three rates of the government screen.
enum class PolicyRate { IndividualTax, CorporateTax, KeyRate };

// What the economy formulas will do with one rate of the player, worked out on copies of the
// player and of the home market, so the screens can show the consequence of a value before the
// player lets go of the slider. Figures per day unless named otherwise.
struct PolicyForecast {
    float TaxIncome = 0;           // corporate plus household tax of one day
    float ProductionChange = 0;    // production factor, by the day's taxes
    float UnemploymentChange = 0;  // by the day's taxes
    // The part of it this rate causes: against the same day with this rate at the bottom of its
    // slider (for the household tax, the value that never touches unemployment).
    float UnemploymentByRate = 0;
    float WealthChange = 0;            // the home market's household wealth, by the day's taxes
    float InflationTrend = 0;          // change of inflation at the next two-weekly update
    float WeeklyProductionChange = 0;  // production factor, by the weekly key-rate step
};

// The forecast with `rate` set to `value` (snapped to its slider) and everything else as the
// level holds it now. The level is not changed.
PolicyForecast ForecastPolicy(const LevelState& level, const FractionData& fraction, PolicyRate rate, float value);

}  // namespace core
