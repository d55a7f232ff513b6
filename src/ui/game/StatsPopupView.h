#pragma once

#include "state/GameState.h"
#include "ui/game/StatsPanelView.h"

#include <string>
#include <vector>

namespace gameui::game {

// One line of a chart: a competitor's values over the points of the chart (NaN where a value is
// missing or not a number: the line has a gap there).
struct ChartSeries {
    std::string TitleTerm;
    core::ColorData Color;
    bool IsPlayer = false;
    std::vector<float> Values;
};

// One chart of the player's statistics: its caption, its lines, the value range the axis shows
// (always a non-empty range) with the axis captions, and the latest value of the player.
struct StatsChart {
    std::string TitleTerm;
    bool IsRate = false;
    std::vector<ChartSeries> Series;
    float Min = 0, Max = 1;
    std::string MinText, MaxText, LastText;
};

// What moved the budget on the last day: company tax, individual tax, trade income and the
// central bank's purchases less sales.
struct BudgetLine {
    std::string Term;
    float Value = 0;
    std::string Text;
    FigureMove Move = FigureMove::Stable;
};

struct StatsPopupView {
    std::string TitleTerm = "GameScreen/StatsPopup/Title";
    // The dates of the points: the month snapshots, then the days of the last month.
    std::vector<core::DateEntry> Points;
    std::vector<StatsChart> Charts;  // budget, income, inflation, unemployment, world share
    std::vector<BudgetLine> Budget;
    std::string BudgetTotalText;
};

// The popup's content from the level's month and day logs; the live state is the last point.
StatsPopupView MakeStatsPopupView(const core::LevelState& level);

}  // namespace gameui::game
