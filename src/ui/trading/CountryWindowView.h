#pragma once

#include "content/ContentEnums.h"

#include <string>
#include <vector>

namespace core {
class LevelController;
class PlayerOperations;
}  // namespace core

namespace gameui {

// One piece of a market pie: a competitor (by its home country) and its shown share, or the
// sum of the smaller ones.
struct MarketSlice {
    core::CountryId Competitor = core::CountryId::US;
    float Rate = 0.0f;
    bool IsPlayer = false;
    bool IsOthers = false;
};

// What the country window shows for one market, read from the running level: its title, the
// pie of the shown shares (the largest first, at most MAX_NAMED named slices and the rest as
// "others"), and its buttons. The trade button becomes "lift import restrictions" where the
// player restricts imports from the country, and otherwise names the quality the country asks
// for when the player's falls short (as the game screen's trade button does); both are greyed
// out by the player operations' own checks, so the button and the action never disagree.
struct CountryWindowView {
    static constexpr int MAX_NAMED = 4;

    core::CountryId Country = core::CountryId::US;
    std::string TitleTerm;
    bool ShowTrade = false;
    bool TradeIsLift = false;
    std::string TradeTerm;
    std::vector<std::string> TradeArgs;
    bool TradeEnabled = false;
    bool SanctionsEnabled = false;
    bool CitiesEnabled = false;
    std::vector<MarketSlice> Slices;

    static CountryWindowView Of(core::LevelController& level, core::PlayerOperations& ops, core::CountryId country);
};

}  // namespace gameui
