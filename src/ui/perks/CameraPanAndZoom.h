#pragma once

#include "engine/ui/PanZoom.h"

namespace gameui {

// The view onto a perk tree: dragging keeps the grabbed point under the finger, a pinch or the
// wheel zooms about the fingers, and the zoom stays between the tree at its full width and
// twice that. The "camera" of a tree is the tree point at the middle of the view and the zoom.
class CameraPanAndZoom : public engine::ui::PanZoom {
public:
    CameraPanAndZoom() : PanZoom("TreeView") {}
    // The tree point at the middle of the view.
    glm::vec2 CurrentPosition() const;
    float OrthographicSize() const { return Zoom(); }
    // Puts the view at this tree point and zoom (the zoom clamped to the view's range).
    void SetCameraParams(glm::vec2 position, float zoom);
    // Fits the zoom range to a tree of this size in the current view.
    void FitTo(glm::vec2 treeSize);
};

}  // namespace gameui
