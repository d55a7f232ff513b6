#include "cli/LevelShot.h"

#include "state/SaveDocument.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "globe/GlobeScene.h"
#include "globe/GlobeTextureFiller.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {
// The saved game's level as the globe sees it.
class SavedLevel : public globe::LevelLink {
public:
    explicit SavedLevel(const core::LevelState& level) : _level(level) {}
    int CountriesCount() const override { return static_cast<int>(_level.Countries.size()); }
    engine::Color PlayerColor() const override { return globe::ToColor(_level.Player->Color()); }
    int DaysFromStart() const override { return _level.DaysFromStart; }

private:
    const core::LevelState& _level;
};

std::optional<core::CountryId> MarketByName(const std::string& name, const char* option) {
    auto id = core::EnumFromName<core::CountryId>(name);
    if (!id) std::fprintf(stderr, "%s: '%s' is no CountryId name (e.g. US, RU, AU)\n", option, name.c_str());
    return id;
}
}  // namespace

bool OpenShotWindow(engine::Window& window) {
    engine::WindowOptions wo;
    wo.title = "shot";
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
    auto state = text ? core::SaveDocument::Read(*text, &error) : nullptr;
    if (!state || !state->Level || !state->Level->Player) {
        std::fprintf(stderr, "%s: no saved game with a level to show (%s)\n", o.state.c_str(),
                     text ? (error.empty() ? "no level in it" : error.c_str()) : "cannot be read");
        return 2;
    }
    core::LevelState& level = *state->Level;
    std::optional<core::CountryId> lookAt = level.Player->CountryId, select;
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
    for (auto& c : world->countries->Countries)
        rounds = std::max(rounds, c.PixelCoordsCount() / globe::GlobeTextureFiller::BATCH_SIZE + 1);
    for (int i = 0; i < rounds * link.CountriesCount(); ++i) world->filler->PaintStep();

    auto* focus = world->countries->Find(*lookAt);
    if (!focus) {
        std::fprintf(stderr, "--look-at: %s is not on the globe\n", core::EnumName(*lookAt).c_str());
        return 2;
    }
    world->planet->LookAtNow(focus->FocusPoint);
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
    for (int i = 0; i < std::max(1, o.frames); ++i) {
        world->airplanes->StepPhysics(dt);
        target.Bind();
        world->Render();
    }
    glFinish();
    if (!engine::WritePng(o.out, w, h, target.ReadPixels())) {
        engine::Log::Error("Cannot write {}", o.out);
        return 1;
    }
    engine::Log::Info("Wrote {} ({}x{}, the globe of {})", o.out, w, h, o.state);
    return 0;
}

}  // namespace app
