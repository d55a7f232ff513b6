#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "globe/GlobeInput.h"
#include "globe/GlobeRig.h"

#include <glm/vec3.hpp>

#include <string>

namespace globe {

// Picks a market by a tap or click on the globe: a ray from the camera meets the planet, and the
// key map's colour at that texture coordinate names the market. Any movement between press and
// release makes the gesture a drag (which turns the globe) and picks nothing. It also drives the
// globe material's selection parameters.
class CountrySelector : public engine::Component {
public:
    CountrySelector(GlobeRig& rig, GlobeInput& input, engine::TexturePtr blackAndWhiteMap)
        : _rig(rig), _input(input), _blackAndWhiteMap(std::move(blackAndWhiteMap)) {}

    void Init();
    void Select(engine::Color color);
    void Unselect();
    void SetSelectedColor(engine::Color color);
    void ResetSelectedColor();
    bool IsPointerOverGameObject() const;
    const engine::TexturePtr& BlackAndWhiteMap() const { return _blackAndWhiteMap; }

    // (selected, colour): true with the key map's colour under the pointer when the planet was
    // hit, false with opaque black when the tap missed it.
    engine::Event<bool, engine::Color> OnSelected;

    // The per-frame pointer handling (the scene calls it through Update).
    void Tick();

protected:
    void Update() override { Tick(); }

private:
    void RayPick();
    engine::Material* GlobeMat() const { return _rig.globeMaterial.get(); }

    GlobeRig& _rig;
    GlobeInput& _input;
    engine::TexturePtr _blackAndWhiteMap;
    const std::string _globeParamName = "_SelectedColorMask";
    engine::Color _whiteColor{1, 1, 1, 1};
    bool _moveCheck = false;
    glm::vec3 _startMousePosition{0};
    engine::Color _defaultSelectedColor{1, 1, 1, 1};
    float _defaultSelectedAlpha = 1.0f;
    engine::TexturePtr _defaultSelectedTexture;
};

}  // namespace globe
