#pragma once

#include "core/LevelViews.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "globe/GlobeScene.h"
#include "globe/LevelLink.h"

#include <functional>

namespace core {
class LevelController;
}

namespace globe {

// The running level's globe: what the level controller asks of the globe (the first look, the
// highlights by market, the selection, the key colour lookup) goes to the globe's objects, the
// globe's picks go back to the controller, and the controller's conquests to the conquest
// effects. The painting reads the controller's shown shares (the level state's markets, eased
// towards the computed ones). The screens' part of the views (panels, the rating, the click
// sound) belongs to the game screen, which can forward to this object.
class LevelGlobe : public engine::Component, public core::LevelViews, public LevelLink {
public:
    GlobeWorld* World() const { return _world; }

    // LevelViews
    void InitViews(core::LevelController& controller) override;
    void LookAtCountry(core::CountryId country) override;
    void SetCountryHighlight(core::CountryId country, bool on, const core::ColorData& color) override;
    std::optional<core::CountryId> FindCountryByKeyColor(const core::ColorData& color) override;
    std::optional<core::ColorData> KeyColorOf(core::CountryId country) override;
    void SelectCountry(const core::ColorData& keyColor) override;
    void UnselectCountry() override;
    void PlayClickSound() override {
        if (ClickSound) ClickSound();
    }

    // The country pick's click; the program sets it (the globe knows nothing of sound).
    std::function<void()> ClickSound;

    // LevelLink
    int CountriesCount() const override;
    engine::Color PlayerColor() const override;
    int DaysFromStart() const override;
    bool IsPaused() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    friend LevelGlobe* AddLevelGlobe(engine::Scene&, core::LevelController&, GlobeOptions);
    friend LevelGlobe* AttachLevelGlobe(engine::Scene&, GlobeOptions);
    GlobeWorld* _world = nullptr;
    core::LevelController* _controller = nullptr;
    engine::Subscription _picks, _conquests;
};

// Builds the globe into the level scene and makes it the views of the scene's level controller
// (set before the controller starts). Needs a GL context; nothing, with a log line, when the
// globe's maps cannot be read: the level then runs without a globe.
LevelGlobe* AddLevelGlobe(engine::Scene& scene, core::LevelController& controller, GlobeOptions options);
// The same for a controller that is created later with these views (a headless game in tests).
LevelGlobe* AttachLevelGlobe(engine::Scene& scene, GlobeOptions options);

}  // namespace globe
