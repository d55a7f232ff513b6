#pragma once

#include "content/ContentRecords.h"
#include "state/GameState.h"

#include <string>
#include <vector>

namespace engine {
class Localization;
}

namespace gameui::game {

// One line of the top-four world ranking.
struct RankingLine {
    int Rank = 0;
    std::string CountryTerm;  // "Countries/{0}/Title"
    std::string ShareText;    // P1, invariant culture
};

// The competitors by world market share, largest first (ties keep the rivals-then-player order),
// at most four.
std::vector<RankingLine> GlobalMarketRanking(const core::LevelState& level);
// The ranking as one text: "{0}. {1} {2}<br>" per line.
std::string RankingText(const std::vector<RankingLine>& lines, const engine::Localization& loc);

// A term with its arguments, translated where it is shown.
struct TermText {
    std::string Term;
    std::vector<std::string> Args;
};

// The trade button's caption: plain when the player's quality reaches the country's QCMin,
// otherwise with the quality it asks for.
TermText TradeButtonCaption(float playerQC, float countryQCMin);

// The perks statistic line on the perk screens: the caption term and the value (quality in N1 on
// the science screen, the price in compact N0 on the production screen).
struct PerksStatView {
    std::string CaptionTerm;
    std::string IconName;
    std::string Value;
    std::string InfoTitleTerm, InfoDescTerm;
};
PerksStatView MakePerksStatView(const core::UserState& player, bool isScience);

// The diagram switch: its caption term for the diagram now shown.
std::string DiagramSwitchTerm(bool isGlobalDiagram);

// A competitor's colour for charts and slices: its own, or, when it has none (no alpha, or a
// channel that is not a number), the rival palette's colour at its place, logged once.
core::ColorData CompetitorColor(const core::UserState& user, size_t index);

}  // namespace gameui::game
