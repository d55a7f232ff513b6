#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "globe/Airplanes.h"
#include "globe/ConquerEffects.h"
#include "globe/CountriesList.h"
#include "globe/CountryHighlightController.h"
#include "globe/CountrySelector.h"
#include "globe/GlobeInput.h"
#include "globe/GlobeRig.h"
#include "globe/GlobeTextureFiller.h"
#include "globe/GlobeView.h"
#include "globe/LevelLink.h"
#include "globe/Planet.h"
#include "state/GameState.h"

#include <memory>
#include <string>

namespace engine {
class PointerInput;
}

namespace globe {

// Everything the level scene's globe is made of, found in one place by the level controller and
// the game screen.
class GlobeWorld : public engine::Component {
public:
    GlobeRig rig;
    GlobeView view;
    CountryHighlightController highlights;
    GlobeInput* input = nullptr;
    CountriesList* countries = nullptr;
    CountrySelector* selector = nullptr;
    Planet* planet = nullptr;
    Sun* sun = nullptr;
    GlobeTextureFiller* filler = nullptr;
    AirplanesController* airplanes = nullptr;
    ConquerEffectsMainController* conquests = nullptr;

    // The level controller's start: selector, highlights, the markets painted in their leaders'
    // colours, the first look at the player.
    void InitForLevel(LevelLink& level, core::LevelState& state);
    void LookAtCountry(core::CountryId id);
    // The pick handler of the level: a tap on a market selects it, anything else clears the
    // selection. Returns the picked market, if any.
    std::optional<core::CountryId> HandlePick(bool selected, engine::Color color);
    // Draws the world view into the bound framebuffer at the rig's viewport.
    void Render();
    // While something opaque covers the whole window: the same draw into one pixel, so the
    // device prepares what the world's first real frame needs and the market layer bakes as in
    // a drawn frame, at next to no cost; what it drew is to be covered. The next Render draws.
    void RenderHidden();
    // Would a frame drawn now differ from the last one Render drew? (The view turned or zoomed,
    // the sun moved, the mask, a highlight or the selection changed.) Airplanes and conquest
    // effects move with game time only: a running clock redraws anyway.
    bool ShowsChange();
    // Something on the globe moves by itself in real time or is being painted or baked: the
    // window keeps running frames for it.
    bool IsAnimating() const;

private:
    // What a drawn frame depended on.
    struct Shown {
        glm::mat4 view{0}, planet{0};
        float zoom = 0, fov = 0;
        glm::ivec2 viewport{0};
        glm::vec3 sun{0};
        engine::Color selectedKey, selectedColor;
        float selectedAlpha = 0;
        const void* selectingMask = nullptr;
        unsigned maskUploads = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown Current() const;
    Shown _shown;
    bool _drawn = false;
};

struct GlobeOptions {
    std::string globeFolder;  // data/globe of the assets
    engine::PointerInput* pointer = nullptr;
    LevelLink* level = nullptr;  // for the conquest effects; may be set later through InitForLevel
    glm::ivec2 viewport{1280, 720};
    // Maps read before (on another thread); read from globeFolder when not given.
    std::shared_ptr<GlobeMaps> maps;
    // The base map's smaller levels are left to a later view.FinishBaseMap() (another frame).
    bool laterMipmaps = false;
};

// Builds the globe's objects into the level scene. Needs a GL context (the maps and shaders are
// made here). Returns nothing, with a log line, when the maps cannot be read.
GlobeWorld* AddGlobe(engine::Scene& scene, const GlobeOptions& options);

}  // namespace globe
