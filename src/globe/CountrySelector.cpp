#include "globe/CountrySelector.h"
#include "globe/GlobeView.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace globe {

// Remembers the material's own selection look for ResetSelectedColor, so it must run before the
// first SetSelectedColor, or the override would be saved as the default.
void CountrySelector::Init() {
    if (auto* m = GlobeMat()) {
        _defaultSelectedColor = m->GetColor("_SelectedColor");
        _defaultSelectedAlpha = m->GetFloat("_SelectedAlphaValue", 1.0f);
        _defaultSelectedTexture = m->GetTexture("_SelectingMaskTex");
    }
    Unselect();
}

void CountrySelector::Select(engine::Color color) {
    if (auto* m = GlobeMat()) m->SetColor(_globeParamName, color);
}

void CountrySelector::Unselect() { Select(_whiteColor); }

void CountrySelector::SetSelectedColor(engine::Color color) {
    if (auto* m = GlobeMat()) {
        m->SetColor("_SelectedColor", color);
        m->SetFloat("_SelectedAlphaValue", 1.0f);
        m->SetTexture("_SelectingMaskTex", nullptr);
    }
}

void CountrySelector::ResetSelectedColor() {
    if (auto* m = GlobeMat()) {
        m->SetColor("_SelectedColor", _defaultSelectedColor);
        m->SetFloat("_SelectedAlphaValue", _defaultSelectedAlpha);
        m->SetTexture("_SelectingMaskTex", _defaultSelectedTexture);
    }
}

bool CountrySelector::IsPointerOverGameObject() const {
    if (_input.OverUi(_input.Position())) return true;
    if (_input.FirstTouchBeganOrEnded()) return _input.OverUi(_input.Position());
    return false;
}

void CountrySelector::Tick() {
    if (IsPointerOverGameObject()) return;
    glm::vec3 position(_input.Position(), 0.0f);
    // A press clears the drag flag before movement is tested, which also drops a flag left over
    // from a gesture that ended over the interface.
    if (_input.PrimaryDown()) {
        _moveCheck = false;
        _startMousePosition = glm::vec3(_input.PressPosition(), 0.0f);
    }
    // Compares squared lengths against a tiny threshold, so a move of one pixel, with a squared
    // length of 1, already counts.
    auto moved = [&](glm::vec3 p) {
        glm::vec3 d = _startMousePosition - p;
        return glm::dot(d, d) >= 9.9999994e-11f;
    };
    if (_input.PrimaryHeld() && moved(position)) _moveCheck = true;
    if (_input.PrimaryUp()) {
        // The release position counts too: a press, a one-pixel move and a release that all
        // arrive within one frame are still a drag.
        if (moved(position)) _moveCheck = true;
        if (!_moveCheck) RayPick();
        _moveCheck = false;
    }
}

void CountrySelector::RayPick() {
    auto uv = _rig.PickUv(_input.Position(), 100.0f);
    if (!uv) {
        OnSelected.Raise(false, engine::Color(0, 0, 0, 1));
        return;
    }
    engine::Material* m = GlobeMat();
    engine::TexturePtr main = m ? m->GetTexture("_MainTex") : nullptr;
    if (!main || !_blackAndWhiteMap) return;
    // u or v of exactly 1 (the seam, the south pole) stays on the last column or row.
    int x = std::min(static_cast<int>(uv->x * main->Width()), main->Width() - 1);
    int y = std::min(static_cast<int>(uv->y * main->Height()), main->Height() - 1);
    // A map of key indices (one byte a texel) stands for the key map itself.
    engine::Color key = _blackAndWhiteMap->GetPixel(x, y);
    if (_blackAndWhiteMap->Format() == engine::TextureFormat::R8)
        key = KeyColorOfIndex(static_cast<int>(key.a * 255.0f + 0.5f));
    OnSelected.Raise(true, key);
}

}  // namespace globe
