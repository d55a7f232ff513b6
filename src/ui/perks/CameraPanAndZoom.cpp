/*
 * Converts the pan view's offset and zoom into a tree point, and derives the zoom limits from the
 * tree and view sizes.
 */
#include "ui/perks/CameraPanAndZoom.h"

#include <algorithm>

namespace gameui {

glm::vec2 CameraPanAndZoom::CurrentPosition() const {
    glm::vec2 view{LocalRect().w, LocalRect().h};
    // Undoes view = tree * zoom + offset for the middle of the view: with width 1000, offset 100
    // and zoom 2, x is (500 - 100) / 2 = 200. The lower bound prevents a division by zero.
    return (view * 0.5f - Offset()) / std::max(Zoom(), 1e-3f);
}

void CameraPanAndZoom::SetCameraParams(glm::vec2 position, float zoom) {
    SetZoom(std::clamp(zoom, minZoom, maxZoom));
    CenterOn(position);
}

void CameraPanAndZoom::FitTo(glm::vec2 treeSize) {
    Content()->size = treeSize;
    glm::vec2 view{LocalRect().w, LocalRect().h};
    if (view.x <= 0 || view.y <= 0 || treeSize.x <= 0 || treeSize.y <= 0) return;
    float fit = std::min(view.x / treeSize.x, view.y / treeSize.y);
    // Never so far out that a slot is smaller than a finger.
    minZoom = std::max(fit, 96.0f / 192.0f);
    // The maximum cannot fall below the minimum, which clamp requires: a fit of 0.3 gives 0.5 to
    // 1, a fit of 0.8 gives 0.8 to 1.6.
    maxZoom = std::max(fit * 2.0f, 1.0f);
    SetZoom(std::clamp(Zoom(), minZoom, maxZoom));
}

}  // namespace gameui
