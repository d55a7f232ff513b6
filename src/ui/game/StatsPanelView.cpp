/*
 * Turns the level state into the strings, good-or-bad moves and toggle flags that the stats and
 * time panels show. Each refresh takes the player's six figures as plain numbers, formats them and
 * compares them with the figures the caller kept from the refresh before. Nothing is remembered
 * here.
 */
#include "ui/game/StatsPanelView.h"

#include "content/ContentEnums.h"
#include "ui/Figures.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace gameui::game {

StatsFigures StatsFigures::Of(const core::UserState& user) {
    // The inflation cap turns a NaN into the cap; the panel shows it as what it is.
    const float inflation = std::isnan(user.InflationCalculated) || std::isnan(user.InflationBonus)
                                ? std::numeric_limits<float>::quiet_NaN()
                                : user.CurrentInflation();
    // Filled by position, so this order must match the fields of StatsFigures; they are all
    // floats, and a swap would compile unnoticed.
    return {user.Budjet, user.Income(), user.Export, user.Unemployment, inflation, user.GlobalMarketShare};
}

// Unemployment going from 0.05 to 0.06 with riseIsBad is Bad, the way back is Good. A NaN on
// either side fails both comparisons and falls through to Stable.
FigureMove MoveOf(float previous, float current, bool riseIsBad) {
    if (current > previous) return riseIsBad ? FigureMove::Bad : FigureMove::Good;
    if (current < previous) return riseIsBad ? FigureMove::Good : FigureMove::Bad;
    return FigureMove::Stable;
}

std::string GlobalMarketText(const core::UserState& user) {
    return Figures::Rate(user.GlobalMarketShare, "player world market share");
}

StatsPanelView MakeStatsPanelView(const core::LevelState& level, const StatsFigures& previous) {
    StatsPanelView v;
    v.FactionTerm = fmt::format("Fractions/{}/Title", core::EnumName(level.FractionId));
    v.IndustryTerm = fmt::format("Industries/{}/Title", core::EnumName(level.IndustryId));
    // With no player the panel gets its two names, empty figure texts and Stable moves.
    if (!level.Player) return v;
    const StatsFigures now = StatsFigures::Of(*level.Player);
    v.Budget = {Figures::Money(now.Budget, "player budget"), MoveOf(previous.Budget, now.Budget, false)};
    v.Income = {Figures::Money(now.Income, "player income"), MoveOf(previous.Income, now.Income, false)};
    v.Export = {Figures::Money(now.Export, "player export"), MoveOf(previous.Export, now.Export, false)};
    v.Unemployment = {Figures::Rate(now.Unemployment, "player unemployment"),
                      MoveOf(previous.Unemployment, now.Unemployment, true)};
    v.Inflation = {Figures::Rate(now.Inflation, "player inflation"), MoveOf(previous.Inflation, now.Inflation, true)};
    v.GlobalMarket = {GlobalMarketText(*level.Player), MoveOf(previous.GlobalMarket, now.GlobalMarket, false)};
    return v;
}

TimeControlView TimeControlView::For(core::GameSpeedState current) {
    TimeControlView v;
    v.PauseOn = current == core::GameSpeedState::Paused;
    v.PlayOn = current == core::GameSpeedState::Played;
    v.FastOn = current == core::GameSpeedState::Fast;
    return v;
}

}  // namespace gameui::game
