/*
 * Draws the globe of a saved game into an offscreen target, optionally lays one interface screen
 * over it, and writes a PNG. The save and the market names are checked before a window is opened,
 * so bad input fails early. The globe then reads the level through a small adapter, has its market
 * mask painted, is aimed and lit, and runs the asked number of frames. An interface screen gets
 * its own session built from the same state path, and is drawn after the last globe frame.
 */
#include "cli/LevelShot.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiHost.h"
#include "globe/GlobeScene.h"
#include "globe/GlobeTextureFiller.h"
#include "rules/ContentCheck.h"
#include "rules/NewsRelease.h"
#include "state/SaveCheck.h"
#include "state/SaveDocument.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenSession.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {
// The saved game's level as the globe sees it.
class SavedLevel : public globe::LevelLink {
public:
    // Keeps a reference, so the level must outlive this object; PlayerColor also needs the level
    // to have a player.
    explicit SavedLevel(const core::LevelState& level) : _level(level) {}
    int CountriesCount() const override { return static_cast<int>(_level.Countries.size()); }
    engine::Color PlayerColor() const override { return globe::ToColor(_level.Player->Color()); }
    int DaysFromStart() const override { return _level.DaysFromStart; }

private:
    const core::LevelState& _level;
};

// An unknown name prints its reason here and comes back empty, which the caller turns into exit
// code 2.
std::optional<core::CountryId> MarketByName(const std::string& name, const char* option) {
    auto id = core::EnumFromName<core::CountryId>(name);
    if (!id) std::fprintf(stderr, "%s: '%s' is no CountryId name (e.g. US, RU, AU)\n", option, name.c_str());
    return id;
}
}  // namespace

namespace {
// Draws the named screen over what the target holds. Returns false with the reason printed.
bool DrawScreenOver(const GalleryOptions& o, int w, int h, engine::RenderTarget& target) {
    const auto* entry = gameui::GameScreens().Find(o.screen);
    if (!entry) {
        std::fprintf(stderr, "--screen: no screen '%s' (see shot --list-screens)\n", o.screen.c_str());
        return false;
    }
    auto& l10n = engine::Localization::Main();
    if (!o.lang.empty()) {
        int found = -1;
        for (size_t i = 0; i < l10n.Languages().size(); ++i) {
            if (l10n.Languages()[i].Code == o.lang) found = static_cast<int>(i);
        }
        if (found < 0) {
            std::fprintf(stderr, "--lang: no language '%s'\n", o.lang.c_str());
            return false;
        }
        l10n.SetCurrentLanguage(found);
    }
    std::string error;
    // The screens' game saves as the level does; none of it may reach the player's own progress.
    engine::SettingsStore::Main().SetPath("");
    // The session is built from o.state and is not handed the level that RunLevelShot loaded for
    // the globe.
    auto session = gameui::ScreenSession::FromState(o.state, "", &error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    engine::ui::UiHost host;
    if (!host.Init()) {
        engine::Log::Error("The interface could not start (fonts or shaders)");
        return false;
    }
    engine::ui::Canvas canvas;
    canvas.SetUiScale(o.uiScale);
    canvas.SetScreen({w, h});
    glm::vec4 insets{0};
    if (!o.safeArea.empty()) std::sscanf(o.safeArea.c_str(), "%f,%f,%f,%f", &insets.x, &insets.y, &insets.z, &insets.w);
    canvas.SetSafeAreaInsets(insets);
    auto* screens = canvas.Add<engine::ui::ScreenStack>("Screens");
    auto* overlays = canvas.Add<engine::ui::ScreenStack>("Overlays");
    auto context = session->Context(*screens, *overlays, o.select);
    // Texts that name the player's country ({[PLAYER_COUNTRY]}) read this level, as in the game.
    struct Parameters {
        // Removes the provider on every way out of this function once it is added. The lambda
        // holds a pointer to the context's level, and this object is declared after the session
        // and the context, so it is destroyed before them.
        int token;
        ~Parameters() { engine::Localization::Main().RemoveParameterProvider(token); }
    } parameters{l10n.AddParameterProvider([level = &context.level.Level()](const std::string& name) {
        return core::LocalizationGlobalParameterValue(
            name, *level, [](const std::string& term) { return engine::Localization::Main().Translate(term); });
    })};
    if (!entry->open(context)) {
        std::fprintf(stderr, "--screen: '%s' did not open over this level\n", o.screen.c_str());
        return false;
    }
    // The screen as it settles: opened, its charts filled.
    const float time = 40.0f / 60.0f;
    canvas.Settle(time);
    target.Bind();
    host.RenderOver(canvas, {w, h}, time);
    engine::Log::Info("{}: {} draw calls for the interface", o.screen, host.LastDrawCalls());
    return true;
}
}  // namespace

bool OpenShotWindow(engine::Window& window) {
    engine::WindowOptions wo;
    wo.title = "shot";
    // The size does not matter to the picture, which is drawn into a RenderTarget of the asked
    // size.
    wo.width = 64;
    wo.height = 64;
    wo.hidden = true;
    wo.vsync = false;
    return window.Open(wo);
}

int RunLevelShot(const GalleryOptions& o, int w, int h) {
    if (o.state.empty()) {
        std::fprintf(stderr, "shot --scene level needs --state FILE (a saved-game document)\n");
        return 2;
    }
    auto text = engine::ReadTextFile(o.state);
    std::string error;
    // A file that cannot be read gives a null state. For a state that was read, an empty error
    // after CheckPlayable means the level can be shown; otherwise error carries the reason into
    // the message below.
    auto state = text ? core::SaveDocument::Read(*text, &error) : nullptr;
    if (state) {
        auto content = core::LoadAndCheckContent(engine::Paths::Asset("content"));
        error =
            content.Ok() ? core::SaveCheck::CheckPlayable(*state, *content.Content) : "the game's content is invalid";
    }
    if (!state || !error.empty()) {
        std::fprintf(stderr, "%s: no saved game with a level to show (%s)\n", o.state.c_str(),
                     text ? error.c_str() : "cannot be read");
        return 2;
    }
    core::LevelState& level = *state->Level;
    std::optional<core::CountryId> lookAt = level.Player->CountryId, select;
    // The assignment inside the condition replaces the default, the player's own country, and an
    // unknown name stops the run. Without --look-at the default stands, so lookAt holds a value
    // from here on.
    if (!o.lookAt.empty() && !(lookAt = MarketByName(o.lookAt, "--look-at"))) return 2;
    if (!o.select.empty() && !(select = MarketByName(o.select, "--select"))) return 2;

    engine::Window window;
    if (!OpenShotWindow(window)) return 1;
    engine::RenderTarget target;
    if (!target.Create(w, h)) {
        engine::Log::Error("Cannot make a {}x{} framebuffer", w, h);
        return 1;
    }
    engine::Scene scene("Level");
    // link refers to the level that state owns, and the globe is given link by pointer, so both
    // must stay alive until the drawing is done.
    SavedLevel link(level);
    globe::GlobeOptions go;
    go.globeFolder = engine::Paths::Asset("globe");
    go.viewport = {w, h};
    go.level = &link;
    globe::GlobeWorld* world = globe::AddGlobe(scene, go);
    if (!world) return 1;
    world->InitForLevel(link, level);

    // The whole mask, as it stands after a full painting round per batch of every market.
    int rounds = 1;
    // Sized by the largest market: if BATCH_SIZE were 1000, 2500 pixels would give 2500 / 1000 + 1
    // = 3 rounds, and 10 markets 30 calls of PaintStep. An exact multiple gets one spare round,
    // 2000 also giving 3.
    for (auto& c : world->countries->Countries)
        rounds = std::max(rounds, c.PixelCoordsCount() / globe::GlobeTextureFiller::BATCH_SIZE + 1);
    for (int i = 0; i < rounds * link.CountriesCount(); ++i) world->filler->PaintStep();

    auto* focus = world->countries->Find(*lookAt);
    if (!focus) {
        std::fprintf(stderr, "--look-at: %s is not on the globe\n", core::EnumName(*lookAt).c_str());
        return 2;
    }
    world->planet->LookAtNow(focus->FocusPoint);
    // A zoom outside the planet's limits is pulled to the nearer one rather than refused.
    world->rig.camera.orthographicSize = std::clamp(o.zoom, world->planet->_zoomMin, world->planet->_zoomMax);
    if (select) {
        if (auto* entry = world->countries->Find(*select)) world->selector->Select(entry->Color);
    }
    // Light from the upper left of the camera, so the day side faces the viewer with a terminator
    // on the right.
    world->sun->rotation = world->rig.pivotRotation * glm::angleAxis(glm::radians(-35.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(-15.0f), glm::vec3(1, 0, 0));
    for (int i = 0; i < 8; ++i) world->airplanes->SpawnOnce();
    const float dt = 1.0f / 60.0f;
    // At least one pass runs even for --frames 0, so the globe is drawn. Airplanes advance 1/60 s
    // before each pass, and the PNG is taken after the last one.
    for (int i = 0; i < std::max(1, o.frames); ++i) {
        world->airplanes->StepPhysics(dt);
        target.Bind();
        world->Render();
    }
    if (!o.screen.empty() && !DrawScreenOver(o, w, h, target)) return 2;
    glFinish();
    if (!engine::WritePng(o.out, w, h, target.ReadPixels())) {
        engine::Log::Error("Cannot write {}", o.out);
        return 1;
    }
    engine::Log::Info("Wrote {} ({}x{}, the globe of {})", o.out, w, h, o.state);
    return 0;
}

}  // namespace app
