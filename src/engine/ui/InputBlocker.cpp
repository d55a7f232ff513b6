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
    if (!c) return;
    // Rectangles are in canvas units all the way down (scale and rotation apply on top), so the
    // safe area is this node's rectangle wherever it sits, and it follows every change.
    _rect = c->SafeArea();
    if (Parent() == c) {
        anchorMin = anchorMax = pivot = {0, 0};
        position = {_rect.x, _rect.y};
        size = {_rect.w, _rect.h};
    }
}

}  // namespace engine::ui
