#pragma once

#include "core/LevelViews.h"
#include "engine/core/Component.h"

namespace globe {
struct GlobeWorld;
}
namespace gameui::game {
class UIGameScreen;
}

namespace app {

// Puts the game screen into the level: it stands between the level controller and the globe as
// the level's views, passes the globe's part on, builds the game screen when the level is
// created and hands it the panel calls, the rewarded advertisements and the globe's selector
// and motion. The screen leaves the interface with the level scene.
class LevelGameScreen : public engine::Component, public core::LevelViews {
public:
    // The controller's views become this object; inner (the globe, or none) gets what it had.
    void Wrap(core::LevelController& controller, core::LevelViews* inner, globe::GlobeWorld* world);
    gameui::game::UIGameScreen* Screen() const { return _screen; }

    void InitViews(core::LevelController& controller) override;
    void LookAtCountry(core::CountryId country) override;
    void UpdateGlobalMarketRating() override;
    void SetCountryHighlight(core::CountryId country, bool on, const core::ColorData& color) override;
    std::optional<core::CountryId> FindCountryByKeyColor(const core::ColorData& color) override;
    std::optional<core::ColorData> KeyColorOf(core::CountryId country) override;
    void SelectCountry(const core::ColorData& keyColor) override;
    void UnselectCountry() override;
    void ShowGlobalMarketPanel() override;
    void ShowCountryPanel(const core::CountryData& data, core::CountryState& state, bool canShowTradeButton) override;
    void PlayClickSound() override;

protected:
    void OnDestroy() override;

private:
    // The level scene whose game screen is up (one at a time).
    static LevelGameScreen*& Current();
    void ReleaseScreen();
    core::LevelViews* _inner = nullptr;
    globe::GlobeWorld* _world = nullptr;
    gameui::game::UIGameScreen* _screen = nullptr;
};

}  // namespace app
