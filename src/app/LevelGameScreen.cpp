#include "app/LevelGameScreen.h"

#include "app/ui/UiRoot.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/core/Log.h"
#include "globe/CountrySelector.h"
#include "globe/GlobeScene.h"
#include "globe/Planet.h"
#include "services/AdsManager.h"
#include "ui/game/UIGameScreen.h"

#include <vector>

namespace app {

void LevelGameScreen::Wrap(core::LevelController& controller, core::LevelViews* inner, globe::GlobeWorld* world) {
    _inner = inner;
    _world = world;
    controller.SetViews(this);
}

void LevelGameScreen::InitViews(core::LevelController& controller) {
    if (_inner) _inner->InitViews(controller);
    auto* manager = core::GameManager::Instance();
    if (!manager || _screen) return;
    gameui::game::GameScreenServices services;
    services.RewardedAdReady = [] {
        auto* ads = services::AdsManager::Instance();
        return ads && ads->RewardedAdsIsReady();
    };
    services.ShowRewardedAd = [](std::function<void(bool)> done) {
        if (auto* ads = services::AdsManager::Instance()) ads->ShowRewardedAds(std::move(done));
    };
    globe::GlobeWorld* world = _world;
    services.EnableCountrySelector = [world](bool on) {
        if (world && world->selector) world->selector->SetEnabled(on);
    };
    services.ShowPlanetActors = [world](bool show) {
        if (!world || !world->planet) return;
        show ? world->planet->ResetPlanetRotation() : world->planet->PlayPlanetRotation();
    };
    // The level before (a restart builds the new level while the old scene still runs) lets go
    // of its game screen and windows, so they are not taken for the new ones.
    if (Current() && Current() != this) Current()->ReleaseScreen();
    Current() = this;
    auto screen = std::make_unique<gameui::game::UIGameScreen>(controller, *manager, std::move(services));
    auto* mine = screen.get();
    _screen = dynamic_cast<gameui::game::UIGameScreen*>(UiRoot::Main().Screens()->Push(std::move(screen), false));
    if (_screen != mine) {
        engine::Log::Error("The game screen could not open over the level");
        _screen = nullptr;
    }
}

LevelGameScreen*& LevelGameScreen::Current() {
    static LevelGameScreen* current = nullptr;
    return current;
}

void LevelGameScreen::ReleaseScreen() {
    if (!_screen) return;
    auto* stack = UiRoot::Main().Screens();
    // The screen and the windows over it listen to this level's controller: they go now, not
    // at the canvas's next frame, when the controller is gone.
    // Only its own: screens above it may belong to the scene that comes next (the menu).
    // Every one of a name (two news items may have opened two popups).
    std::vector<engine::ui::Node*> leaving{_screen};
    for (const auto& child : stack->Children())
        for (const char* name : gameui::game::UIGameScreen::WINDOW_NAMES)
            if (child->name == name && dynamic_cast<engine::ui::Screen*>(child.get())) leaving.push_back(child.get());
    for (engine::ui::Node* n : leaving) stack->RemoveChild(n);
    _screen = nullptr;
}

void LevelGameScreen::OnDestroy() {
    ReleaseScreen();
    if (Current() == this) Current() = nullptr;
}

void LevelGameScreen::LookAtCountry(core::CountryId country) {
    if (_inner) _inner->LookAtCountry(country);
}
void LevelGameScreen::UpdateGlobalMarketRating() {
    if (_inner) _inner->UpdateGlobalMarketRating();
    if (_screen) _screen->UpdateGlobalMarketRating();
}
void LevelGameScreen::SetCountryHighlight(core::CountryId country, bool on, const core::ColorData& color) {
    if (_inner) _inner->SetCountryHighlight(country, on, color);
}
std::optional<core::CountryId> LevelGameScreen::FindCountryByKeyColor(const core::ColorData& color) {
    return _inner ? _inner->FindCountryByKeyColor(color) : std::nullopt;
}
std::optional<core::ColorData> LevelGameScreen::KeyColorOf(core::CountryId country) {
    return _inner ? _inner->KeyColorOf(country) : std::nullopt;
}
void LevelGameScreen::SelectCountry(const core::ColorData& keyColor) {
    if (_inner) _inner->SelectCountry(keyColor);
}
void LevelGameScreen::UnselectCountry() {
    if (_inner) _inner->UnselectCountry();
}
void LevelGameScreen::ShowGlobalMarketPanel() {
    if (_inner) _inner->ShowGlobalMarketPanel();
    if (_screen) _screen->ShowGlobalMarketPanel();
}
void LevelGameScreen::ShowCountryPanel(const core::CountryData& data, core::CountryState& state,
                                       bool canShowTradeButton) {
    if (_inner) _inner->ShowCountryPanel(data, state, canShowTradeButton);
    if (_screen) _screen->ShowCountryPanel(data, state, canShowTradeButton);
}
void LevelGameScreen::PlayClickSound() {
    if (_inner) _inner->PlayClickSound();
}

}  // namespace app
