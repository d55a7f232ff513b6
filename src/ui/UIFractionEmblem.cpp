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
    MarkDirty();
}

void UIFractionEmblem::SetMuted(bool muted) { SetAlpha(muted ? 0.45f : 1.0f); }

}  // namespace gameui
