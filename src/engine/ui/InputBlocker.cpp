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
    // Rectangles are laid out in canvas units, so the safe area is its rect wherever the node
    // sits; the scale of its parents (a screen's open motion) still applies to it.
    _rect = c->SafeArea();
}

}  // namespace engine::ui
