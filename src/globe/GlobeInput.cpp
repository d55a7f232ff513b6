/*
 * Turns pointer events into the state the globe reads once per frame. Listen routes events to
 * Feed, which tracks the held pointer, positions and fingers, and raises flags that last until
 * EndFrame clears them. Feed can run several times between two frames, so flags and wheel travel
 * gather until then, and EndFrame has to come after the frame's readers.
 */
#include "globe/GlobeInput.h"

#include "engine/input/PointerInput.h"

#include <algorithm>

namespace globe {

void GlobeInput::Listen(engine::PointerInput& input) {
    _subscription = engine::Subscription(input.OnPointer, [this](const engine::PointerEvent& e) { Feed(e); });
}

void GlobeInput::Feed(const engine::PointerEvent& e) {
    using engine::PointerPhase;
    switch (e.phase) {
        case PointerPhase::Down: {
            if (e.isTouch) {
                if (_touches.empty()) _firstTouchChanged = true;
                _touches.push_back({e.pointerId, e.position, e.position});
            }
            // Counted after the push, so a finger becomes primary only when it is alone on the
            // screen; while another is still down, the size is 2 or more.
            bool primary = e.isTouch ? _touches.size() == 1 : e.button == 1;
            if (primary && !_primaryHeld) {
                _primaryDown = true;
                _primaryHeld = true;
                _primaryId = e.pointerId;
                _position = _pressPosition = e.position;
            }
            break;
        }
        case PointerPhase::Move:
        case PointerPhase::Drag:
        case PointerPhase::DragBegin:
            for (auto& t : _touches)
                if (t.id == e.pointerId) t.position = e.position;
            // With nothing held, any pointer moves the position, which gives hovering; during a
            // press a second finger cannot drag it away.
            if (!_primaryHeld || e.pointerId == _primaryId) _position = e.position;
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            auto it =
                std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.id == e.pointerId; });
            if (it != _touches.end()) {
                // Tested before the erase, which invalidates the iterator.
                if (it == _touches.begin()) _firstTouchChanged = true;
                _touches.erase(it);
            }
            if (_primaryHeld && e.pointerId == _primaryId) {
                _position = e.position;
                _primaryHeld = false;
                // A cancelled pointer never completes a pick.
                _primaryUp = e.phase == PointerPhase::Up;
                _primaryId = -1;
            }
            break;
        }
        case PointerPhase::Wheel:
            _wheel += e.delta.y;
            break;
        default:
            break;
    }
}

void GlobeInput::EndFrame() {
    _primaryDown = _primaryUp = false;
    _firstTouchChanged = false;
    _wheel = 0.0f;
    for (auto& t : _touches) t.previous = t.position;
}

}  // namespace globe
