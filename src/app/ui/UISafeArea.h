#pragma once

#include "engine/render/Batch2D.h"
#include "engine/ui/Node.h"

#include <glm/vec2.hpp>

namespace app {

// A panel fitted once, when it is made, into the screen's safe area: its anchors become the safe
// rectangle as fractions of the screen. It does not follow later turns of the device.
class UISafeArea : public engine::ui::Node {
public:
    // The safe area in pixels (x, y from the top-left corner, width, height) and the screen's size.
    UISafeArea(const engine::Rect& safeAreaPixels, glm::ivec2 screenPixels);
    // Fitted to the canvas's current screen and safe-area insets.
    explicit UISafeArea(const engine::ui::Canvas& canvas);

    // The anchors (min, max) for a safe area on a screen; the whole screen when it has no size.
    static std::pair<glm::vec2, glm::vec2> AnchorsFor(const engine::Rect& safeAreaPixels, glm::ivec2 screenPixels);

private:
    void Fit(const engine::Rect& safeAreaPixels, glm::ivec2 screenPixels);
};

}  // namespace app
