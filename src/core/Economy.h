#pragma once

#include "content/ContentRecords.h"
#include "state/GameState.h"

#include <vector>

namespace core {

// The national economy formulas, the same for the player and the rivals. Single precision, in
// the order the formulas are written, so that results match to the bit.
namespace Economy {

// Unemployment creep under high inflation and the decay of the perk price index; runs twice in
// every day cycle.
void DailyDrift(UserState& user);
// Tax income of the day and its effects on production, unemployment, inflation and the home
// market's wealth. home may be null (then its wealth counts as 0 and stays untouched).
void CalcTax(UserState& user, CountryState* home);
// Export, import and trade income over all markets, and the day's income into the budget.
void CalcIncome(UserState& user, const std::vector<CountryState>& countries);
// Trade income falls as a competitor spreads over more markets, and recovers at full breadth.
float BreadthFactor(int marketsWithShare);
// The part of the standing inflation push that is left after each inflation update. The push is
// added into the computed inflation at every update; if it never faded, a push larger than the
// key rate can offset would hold inflation at its cap for good.
inline constexpr float INFLATION_BONUS_KEPT = 0.5f;
void CalcInflation(UserState& user, float a, float b, float neutralKeyRate);
// The change of the current inflation that the next two-weekly inflation update will bring
// with the key rate and the standing push as they stand now (positive: inflation will rise).
// This is the trend the government and central bank screens show beside the inflation.
float InflationTrend(const UserState& user, float a, float b, float neutralKeyRate);
// Every 14 days, for a living competitor: the inflation update and the effects of deflation.
void BiWeeklyInflationUpdate(UserState& user, float a, float b, float neutralKeyRate);
// Every week, for every competitor, living or not.
void WeeklyProductionAndKeyRate(UserState& user);
// At every day change: the player's loss under very high inflation, the leading rival's push and
// the rivals' reaction to a dominant player.
void DayEndAdjustments(PlayerState& player, const std::vector<std::shared_ptr<EnemyState>>& enemies);

}  // namespace Economy
}  // namespace core
