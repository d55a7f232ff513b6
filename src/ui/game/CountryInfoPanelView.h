#pragma once

#include "content/ContentRecords.h"
#include "state/GameState.h"

#include <array>
#include <string>

namespace gameui::game {

inline constexpr const char* TITLE_DEFAULT_TERM = "GameScreen/CountryInfoPanel/TitleDefault";

// The small country panel on the globe view: a country's name, its four status icons (by status
// name: development, climate, urbanised, worth) and the player's share of its market; with no
// country, the default title, the world-market icon and the player's world share.
struct CountryInfoPanelView {
    bool IsGlobal = true;
    std::string TitleTerm;
    std::array<std::string, 4> StatusNames;  // "Developed", "Warm", "Urbanized", "Innovation", ...
    float MarketFill = 0;                    // 0..1
    std::string MarketText;                  // the same share in P1
};

CountryInfoPanelView CountryPanel(const core::LevelState& level, const core::CountryData& data,
                                  const core::CountryState& state);
CountryInfoPanelView GlobalPanel(const core::LevelState& level);

// The eleven status names the panel can show.
const std::array<const char*, 11>& CountryStatusNames();

}  // namespace gameui::game
