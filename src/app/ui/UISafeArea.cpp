#include "app/ui/UISafeArea.h"

#include "engine/ui/Canvas.h"

#include <glm/common.hpp>

#include <algorithm>

namespace app {

UISafeArea::UISafeArea(const engine::Rect& safeAreaPixels, glm::ivec2 screenPixels) : Node("SafeArea") {
    Fit(safeAreaPixels, screenPixels);
}

UISafeArea::UISafeArea(const engine::ui::Canvas& canvas) : Node("SafeArea") {
    // The canvas keeps the safe area in canvas units; turn it back into pixels.
    engine::Rect s = canvas.SafeArea();
    float k = canvas.PixelScale();
    Fit({s.x * k, s.y * k, s.w * k, s.h * k}, canvas.ScreenPixels());
}

std::pair<glm::vec2, glm::vec2> UISafeArea::AnchorsFor(const engine::Rect& s, glm::ivec2 screen) {
    // A screen of no size (a minimised window) would divide by zero: keep the whole parent.
    if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}};
    const float W = static_cast<float>(screen.x), H = static_cast<float>(screen.y);
    glm::vec2 lo{s.x / W, s.y / H};
    glm::vec2 hi{(s.x + s.w) / W, (s.y + s.h) / H};
    lo = glm::clamp(lo, glm::vec2(0), glm::vec2(1));
    hi = glm::clamp(hi, lo, glm::vec2(1));
    return {lo, hi};
}

void UISafeArea::Fit(const engine::Rect& s, glm::ivec2 screen) {
    auto [lo, hi] = AnchorsFor(s, screen);
    anchorMin = lo;
    anchorMax = hi;
    pivot = {0.5f, 0.5f};
    size = {0, 0};
    position = {0, 0};
    MarkDirty();
}

}  // namespace app
