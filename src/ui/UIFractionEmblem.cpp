#include "ui/UIFractionEmblem.h"

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"

#include <string>

namespace gameui {

using namespace engine::ui;

namespace {
constexpr float RIM = 0.08f;  // the rim's width, as a share of the badge's diameter
}

UIFractionEmblem::UIFractionEmblem(float diameter) : Node("Emblem"), _diameter(diameter) {
    raycastTarget = false;
    size = {diameter, diameter};
    _rim = Add<Image>("Rim");
    _rim->Stretch();
    _rim->radius = diameter * 0.5f;
    _rim->raycastTarget = false;
    _rim->SetColorRole(ColorRole::Border);
}

void UIFractionEmblem::SetColors(const std::vector<std::uint32_t>& colors) {
    for (Image* band : _bands) RemoveChild(band);
    _bands.clear();
    const bool muted = _veil && _veil->ActiveSelf();
    if (_veil) RemoveChild(_veil);
    _veil = nullptr;
    const size_t n = colors.empty() ? 1 : colors.size();
    for (size_t i = 0; i < n; ++i) {
        // Ring i covers the band between its own circle and the next one inside it.
        const float inset = _diameter * (RIM + (0.5f - RIM) * static_cast<float>(i) / static_cast<float>(n));
        auto* band = Add<Image>("Band" + std::to_string(i));
        band->Stretch(inset, inset, inset, inset);
        band->radius = _diameter * 0.5f - inset;
        band->raycastTarget = false;
        if (colors.empty())
            band->SetColorRole(ColorRole::Panel);
        else
            band->SetColor(engine::Rgb(colors[i]));
        _bands.push_back(band);
    }
    if (muted) SetMuted(true);
    MarkDirty();
}

void UIFractionEmblem::SetMuted(bool muted) {
    // A veil of the background colour over the bands: fading the badge itself would let the
    // globe show through it.
    if (muted && !_veil) {
        _veil = Add<Image>("Veil");
        _veil->Stretch();
        _veil->radius = _diameter * 0.5f;
        _veil->raycastTarget = false;
        _veil->SetColorRole(ColorRole::Background, 0.55f);
    }
    if (_veil) _veil->SetActive(muted);
}

}  // namespace gameui
