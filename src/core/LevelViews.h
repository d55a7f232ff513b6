#pragma once

#include "content/ContentRecords.h"
#include "state/GameState.h"

#include <optional>

namespace core {

class LevelController;

// What the running level asks of the globe, the game screen and the sound: the level scene
// implements it. Every call does nothing by default, so a headless level runs without one.
class LevelViews {
public:
    virtual ~LevelViews() = default;

    // Hands the level to the globe (highlights, selector, texture filler) and the game screen.
    virtual void InitViews(LevelController& /*controller*/) {}
    virtual void LookAtCountry(CountryId /*country*/) {}
    virtual void UpdateGlobalMarketRating() {}
    virtual void SetCountryHighlight(CountryId /*country*/, bool /*on*/, const ColorData& /*color*/) {}
    // The country-list entry whose key colour is within 0.03 per channel of the colour.
    virtual std::optional<CountryId> FindCountryByKeyColor(const ColorData& /*color*/) { return std::nullopt; }
    // The key colour of the market's country-list entry (the globe's, not the content's colour).
    virtual std::optional<ColorData> KeyColorOf(CountryId /*country*/) { return std::nullopt; }
    virtual void SelectCountry(const ColorData& /*keyColor*/) {}
    virtual void UnselectCountry() {}
    virtual void ShowGlobalMarketPanel() {}
    virtual void ShowCountryPanel(const CountryData& /*data*/, CountryState& /*state*/, bool /*canShowTradeButton*/) {}
    virtual void PlayClickSound() {}
};

}  // namespace core
