#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

union SDL_Event;

namespace engine {

// Keys a desktop player expects; the game listens for these names, not for key codes.
enum class Shortcut { Back, Pause, ToggleFullscreen, Screenshot };

// Turns SDL mouse, touch and wheel events into one stream of pointer events, and tells taps
// from drags and pinches. Mouse events SDL makes up from touches are ignored, so a finger is
// never seen twice. Feed it every SDL event; it raises OnPointer for each pointer event.
class PointerInput {
public:
    // Window size in points and drawable size in pixels (mouse events come in points, touch
    // positions as fractions of the window).
    void SetScreen(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    // Movement (in pixels) after which a press becomes a drag instead of a tap.
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    float DragThreshold() const { return _dragThreshold; }

    // Returns true when the event was a pointer or shortcut event.
    bool Feed(const SDL_Event& e);

    Event<const PointerEvent&> OnPointer;
    Event<Shortcut> OnShortcut;

    // Where the mouse or the last finger is.
    glm::vec2 Position() const { return _lastPosition; }
    int PressedCount() const { return static_cast<int>(_down.size()); }
    bool IsPinching() const { return _pinching; }

private:
    struct Down {
        glm::vec2 start, last;
        bool dragging = false;
        bool touch = false;
        int button = 1;
        bool pinched = false;  // took part in a pinch: its release is no tap
    };
    void Press(std::int64_t id, glm::vec2 p, bool touch, int button);
    void Motion(std::int64_t id, glm::vec2 p, bool touch);
    void Release(std::int64_t id, glm::vec2 p, bool touch);
    void Emit(PointerEvent e) { OnPointer.Raise(e); }
    float PinchDistance() const;
    glm::vec2 PinchCentre() const;

    glm::vec2 _pointScale{1, 1};
    glm::vec2 _drawable{1, 1};
    float _dragThreshold = 12.0f;
    std::map<std::int64_t, Down> _down;
    bool _pinching = false;
    float _pinchLast = 0;
    glm::vec2 _lastPosition{0};
};

}  // namespace engine
