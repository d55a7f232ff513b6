#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class PointerInput;
}

namespace globe {

// The pointer as the globe reads it each frame: whether the primary pointer (left mouse button
// or first finger) went down, is held or went up this frame, where it is, the fingers on the
// screen and the wheel. Fed with the pointer layer's events between frames; the per-frame flags
// are cleared at the very end of each frame.
class GlobeInput : public engine::Component {
public:
    struct Touch {
        std::int64_t id = 0;
        glm::vec2 position{0};
        glm::vec2 previous{0};  // where it was at the end of the last frame
    };

    // Listens to the pointer layer while this component lives (nothing to do in tests).
    void Listen(engine::PointerInput& input);
    void Feed(const engine::PointerEvent& e);
    // Clears this frame's down/up flags and the wheel; remembers the fingers' positions.
    void EndFrame();

    bool PrimaryDown() const { return _primaryDown; }
    bool PrimaryHeld() const { return _primaryHeld; }
    bool PrimaryUp() const { return _primaryUp; }
    // The primary pointer's position (pixels, origin top left), or the mouse's while hovering.
    glm::vec2 Position() const { return _position; }
    glm::vec2 PressPosition() const { return _pressPosition; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const std::vector<Touch>& Touches() const { return _touches; }
    float WheelNotches() const { return _wheel; }

    // Whether a screen point lies over an interface element (the level screen sets this from its
    // widget tree); nothing is over the globe when unset.
    std::function<bool(glm::vec2)> IsOverUi;
    bool OverUi(glm::vec2 p) const { return IsOverUi && IsOverUi(p); }
    // The first finger went down or up this frame (the UI check looks at such fingers only).
    bool FirstTouchBeganOrEnded() const { return _firstTouchChanged; }
    bool HasTouch() const { return !_touches.empty() || _firstTouchChanged; }

protected:
    void LateUpdate() override { EndFrame(); }
    int UpdateOrder() const override { return 100000; }

private:
    bool _primaryDown = false, _primaryHeld = false, _primaryUp = false;
    std::int64_t _primaryId = -1;
    glm::vec2 _position{0}, _pressPosition{0};
    std::vector<Touch> _touches;
    bool _firstTouchChanged = false;
    float _wheel = 0.0f;
    engine::Subscription _subscription;
};

}  // namespace globe
