#include "app/ui/UIProgressBarSimple.h"

#include "engine/ui/Theme.h"

#include <algorithm>

namespace app {

UIProgressBarSimple::UIProgressBarSimple(float minWidth) : Image("ProgressBar"), _minWidth(minWidth) {
    colorRole = engine::ui::ColorRole::Raised;
    borderRole = engine::ui::ColorRole::Border;
    _fill = Add<engine::ui::Image>("Fill");
    _fill->colorRole = engine::ui::ColorRole::Accent;
    // Left edge, full height: only the width changes.
    _fill->anchorMin = {0, 0};
    _fill->anchorMax = {0, 1};
    _fill->pivot = {0, 0.5f};
    _fill->size = {_minWidth, 0};
}

void UIProgressBarSimple::SetFill(float percent) {
    _percent = std::clamp(percent, 0.0f, 1.0f);
    ApplyWidth();
    MarkDirty();
}

void UIProgressBarSimple::ApplyWidth() {
    // Before the first layout the frame's width is its own size (fixed anchors).
    float frame = LocalRect().w > 0 ? LocalRect().w : size.x;
    _fill->size.x = _minWidth + _percent * std::max(0.0f, frame - _minWidth);
}

void UIProgressBarSimple::ArrangeChildren() {
    ApplyWidth();
    _fill->radius = radius;
}

}  // namespace app
