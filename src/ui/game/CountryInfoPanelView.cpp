/*
 * Fills the view data of the small country panel from the level state. CountryPanel describes one
 * country and the player's share of it, GlobalPanel the world market; both limit the bar through
 * Fill but pass the unclamped share to Figures::Rate for the text.
 */
#include "ui/game/CountryInfoPanelView.h"

#include "content/ContentEnums.h"
#include "ui/Figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace gameui::game {

namespace {
// std::clamp would let NaN through, so a share that is not finite becomes 0 first.
float Fill(float share) { return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f; }
}  // namespace

CountryInfoPanelView CountryPanel(const core::LevelState& level, const core::CountryData& data,
                                  const core::CountryState& state) {
    CountryInfoPanelView v;
    v.IsGlobal = false;
    v.TitleTerm = fmt::format("Countries/{}/Title", core::EnumName(state.CountryId));
    v.StatusNames = {core::EnumName(data.DevelopmentState()), core::EnumName(data.Climate()),
                     data.IsUrbanized() ? "Urbanized" : "NonUrbanized", core::EnumName(data.Worth())};
    // Stays 0 when there is no player or the country holds no share for them.
    float share = 0;
    if (level.Player)
        if (const core::MarketShare* s = state.FindShare(level.Player->CountryId)) share = s->Rate;
    v.MarketFill = Fill(share);
    v.MarketText = Figures::Rate(share, "player share of a market");
    return v;
}

CountryInfoPanelView GlobalPanel(const core::LevelState& level) {
    CountryInfoPanelView v;
    // IsGlobal keeps its default of true, and the status names stay empty.
    v.TitleTerm = TITLE_DEFAULT_TERM;
    const float share = level.Player ? level.Player->GlobalMarketShare : 0.0f;
    v.MarketFill = Fill(share);
    v.MarketText = Figures::Rate(share, "player world market share");
    return v;
}

// The two urbanisation names have to match the literals CountryPanel writes.
const std::array<const char*, 11>& CountryStatusNames() {
    static const std::array<const char*, 11> names{"Developed",  "Developing", "Transitional", "Warm",
                                                   "Cold",       "Temperate",  "Urbanized",    "NonUrbanized",
                                                   "Innovation", "Traditions", "Mixed"};
    return names;
}

}  // namespace gameui::game
