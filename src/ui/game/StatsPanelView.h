#pragma once

#include "state/GameState.h"
#include "state/LevelTypes.h"

#include <string>

namespace gameui::game {

// Which way a figure moved since the previous refresh, as the player reads it.
enum class FigureMove { Stable, Good, Bad };

// The six headline figures of the player, as numbers.
struct StatsFigures {
    float Budget = 0, Income = 0, Export = 0, Unemployment = 0, Inflation = 0, GlobalMarket = 0;
    static StatsFigures Of(const core::UserState& user);
};

struct ShownFigure {
    std::string Text;
    FigureMove Move = FigureMove::Stable;
};

// What a stats panel shows: the faction and industry names (terms) and the six figures with their
// moves. Money in N0 in the device's culture, rates in P1 in the invariant culture.
struct StatsPanelView {
    std::string FactionTerm, IndustryTerm;
    ShownFigure Budget, Income, Export, Unemployment, Inflation, GlobalMarket;
};

// A rise is good unless riseIsBad; an equal value (or one that is not a number) is stable.
FigureMove MoveOf(float previous, float current, bool riseIsBad);

StatsPanelView MakeStatsPanelView(const core::LevelState& level, const StatsFigures& previous);
// Only the world share, as the panel rewrites it between refreshes.
std::string GlobalMarketText(const core::UserState& user);

// The time panel: which toggle is on for the current speed; only the toggles that are off can be
// tapped.
struct TimeControlView {
    bool PauseOn = false, PlayOn = false, FastOn = false;
    static TimeControlView For(core::GameSpeedState current);
};

}  // namespace gameui::game
