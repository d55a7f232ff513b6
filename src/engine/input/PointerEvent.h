#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

// What the pointer layer reports, in framebuffer pixels (origin top left). Mouse and touch
// give the same events; a finger is a pointer with its own id, the mouse is pointer 0.
enum class PointerPhase {
    Down,       // a finger or button went down
    Move,       // it moved (also mouse hover, with pressed = false)
    Up,         // it went up
    Tap,        // up again close to where it went down, not after a drag
    DragBegin,  // it moved further than the drag threshold while down
    Drag,
    DragEnd,
    Pinch,   // two fingers: scale since the last pinch event, centre between them
    Wheel,   // mouse wheel: delta in notches (y up = away from the user)
    Cancel,  // the pointer went away without an up (window lost focus, third finger)
};

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    std::int64_t pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 start{0};       // where it went down
    glm::vec2 delta{0};       // movement since the last event of this pointer (wheel: notches)
    float pinchScale = 1.0f;  // Pinch: factor since the previous Pinch event
    bool isTouch = false;
    int button = 1;        // mouse button (1 left, 2 middle, 3 right)
    bool pressed = false;  // the pointer is down
};

}  // namespace engine
