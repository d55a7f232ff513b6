/*
 * Passes calls and events between the level controller and the globe's objects, converting colours
 * between the core and engine types on the way. The component is created first and handed to the
 * globe as its level link; InitViews later supplies the controller and starts the event
 * subscriptions. Until then, the level queries answer with defaults. Without a world, the view
 * calls do nothing or return an empty optional.
 */
#include "globe/LevelGlobe.h"

#include "core/LevelController.h"
#include "engine/core/GameObject.h"

namespace globe {

namespace {
core::ColorData ToColorData(engine::Color c) { return core::ColorData(c.r, c.g, c.b, c.a); }
}  // namespace

LevelGlobe* AttachLevelGlobe(engine::Scene& scene, GlobeOptions options) {
    auto* views = scene.CreateObject("LevelGlobe")->AddComponent<LevelGlobe>();
    // AddGlobe receives the link inside the options, so the component has to exist and be set here
    // before the globe is built.
    options.level = views;
    views->_world = AddGlobe(scene, options);
    // On failure the component stays in the scene, but the null result keeps AddLevelGlobe from
    // making it the controller's views.
    return views->_world ? views : nullptr;
}

LevelGlobe* AddLevelGlobe(engine::Scene& scene, core::LevelController& controller, GlobeOptions options) {
    LevelGlobe* views = AttachLevelGlobe(scene, std::move(options));
    if (views) controller.SetViews(views);
    return views;
}

void LevelGlobe::InitViews(core::LevelController& controller) {
    _controller = &controller;
    // The controller is stored before this check, so the player's colour, the day count and the
    // pause state are still answered without a world.
    if (!_world) return;
    _world->InitForLevel(*this, controller.Level());
    // After the selector's Init, as the level controller subscribes to its picks.
    Listen();
}

void LevelGlobe::Listen() {
    if (!_controller || !_world || !_world->selector) return;
    _picks = engine::Subscription(_world->selector->OnSelected, [this](bool selected, engine::Color color) {
        if (_controller) _controller->OnCountrySelected(selected, ToColorData(color));
    });
    // Conquests are raised again as this object's own event, so listeners on the globe's side need
    // only the LevelLink.
    _conquests = engine::Subscription(_controller->OnCountryConquered,
                                      [this](core::CountryId id) { OnCountryConquered.Raise(id); });
}

// Subscribes again after OnDisable. Both subscriptions are made and dropped together, so testing
// the picks is enough; before InitViews, Listen returns at once.
void LevelGlobe::OnEnable() {
    if (!_picks.Active()) Listen();
}

// When the level scene goes, the globe's objects (created after this one) are freed first: let
// go of their events while they are still there.
void LevelGlobe::OnDisable() {
    _picks.Reset();
    _conquests.Reset();
}

void LevelGlobe::LookAtCountry(core::CountryId country) {
    if (_world) _world->LookAtCountry(country);
}

void LevelGlobe::SetCountryHighlight(core::CountryId country, bool on, const core::ColorData& color) {
    if (_world) _world->highlights.Set(country, on, ToColor(color));
}

// An empty result means either that there is no globe or that no entry has this key colour.
std::optional<core::CountryId> LevelGlobe::FindCountryByKeyColor(const core::ColorData& color) {
    if (!_world) return std::nullopt;
    if (auto* entry = _world->countries->FindByColor(ToColor(color))) return entry->countryId;
    return std::nullopt;
}

std::optional<core::ColorData> LevelGlobe::KeyColorOf(core::CountryId country) {
    if (!_world) return std::nullopt;
    if (auto* entry = _world->countries->Find(country)) return ToColorData(entry->Color);
    return std::nullopt;
}

void LevelGlobe::SelectCountry(const core::ColorData& keyColor) {
    if (_world) _world->selector->Select(ToColor(keyColor));
}

void LevelGlobe::UnselectCountry() {
    if (_world) _world->selector->Unselect();
}

int LevelGlobe::CountriesCount() const { return _controller ? _controller->CountriesCount() : 0; }

engine::Color LevelGlobe::PlayerColor() const {
    return _controller ? ToColor(_controller->PlayerColor()) : engine::Color(1, 1, 1, 1);
}

// The calendar keeps the level's day count up to date.
bool LevelGlobe::IsPaused() const { return _controller && _controller->IsPaused(); }

// The level is read only once the controller reports it created; before that the count is 0.
int LevelGlobe::DaysFromStart() const {
    return _controller && _controller->IsCreated() ? _controller->Level().DaysFromStart : 0;
}

}  // namespace globe
