#include "engine/ui/InputBlocker.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

InputBlocker::InputBlocker() : Image("InputBlocker") {
    raycastTarget = true;
    colorRole = ColorRole::Scrim;
    Stretch();
}

void SafeAreaNode::ArrangeChildren() {
    Canvas* c = GetCanvas();
    if (!c || Parent() != c) return;
    // Direct child of the canvas: its rect is the safe area.
    Rect s = c->SafeArea();
    anchorMin = anchorMax = pivot = {0, 0};
    position = {s.x, s.y};
    size = {s.w, s.h};
    _rect = s;
}

}  // namespace engine::ui
