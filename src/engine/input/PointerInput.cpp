/*
 * Turns SDL mouse, touch and key events into pointer events in framebuffer pixels and into
 * shortcuts. Feed sorts the events and hands presses, movements and releases to Press, Motion and
 * Release, which share _down, the record of the pointers now held. That record decides whether a
 * movement is a hover, a drag or, with two fingers down, a pinch. SetScreen has to be given the
 * current sizes first, since Feed scales mouse and finger positions by them.
 */
#include "engine/input/PointerInput.h"

#include <SDL.h>

#include <glm/geometric.hpp>

namespace engine {

namespace {
// Finger ids are shifted so they never meet the mouse's id 0.
std::int64_t FingerId(SDL_FingerID f) { return static_cast<std::int64_t>(f) + 1; }
}  // namespace

// SDL gives the mouse in window points: with an 800x600 window on 1600x1200 pixels the scale is 2,
// and a click at (100, 50) becomes (200, 100). A window size of 0 gives a scale of 1, which avoids
// dividing by zero.
void PointerInput::SetScreen(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    _drawable = glm::vec2(drawablePixels);
    _pointScale = {windowPoints.x > 0 ? static_cast<float>(drawablePixels.x) / windowPoints.x : 1.0f,
                   windowPoints.y > 0 ? static_cast<float>(drawablePixels.y) / windowPoints.y : 1.0f};
}

bool PointerInput::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send mouse events made from touches. The finger cases below handle
            // those touches, so taking both would report them twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            Press(0, glm::vec2(e.button.x, e.button.y) * _pointScale, false, e.button.button);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            Release(0, glm::vec2(e.button.x, e.button.y) * _pointScale, false);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Motion(0, glm::vec2(e.motion.x, e.motion.y) * _pointScale, false);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            PointerEvent w;
            w.phase = PointerPhase::Wheel;
            w.position = _lastPosition;
            // A flipped wheel reports the opposite sign; it is turned back so that y up still
            // means away from the user.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            w.delta = glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * dir;
            Emit(w);
            return true;
        }
        case SDL_FINGERDOWN:
            // Finger positions come as fractions of the window, so they are scaled by the whole
            // drawable size and not by _pointScale.
            Press(FingerId(e.tfinger.fingerId), glm::vec2(e.tfinger.x, e.tfinger.y) * _drawable, true, 1);
            return true;
        case SDL_FINGERMOTION:
            Motion(FingerId(e.tfinger.fingerId), glm::vec2(e.tfinger.x, e.tfinger.y) * _drawable, true);
            return true;
        case SDL_FINGERUP:
            Release(FingerId(e.tfinger.fingerId), glm::vec2(e.tfinger.x, e.tfinger.y) * _drawable, true);
            return true;
        case SDL_KEYDOWN: {
            // A held key repeats; only its first press raises the shortcut.
            if (e.key.repeat) return false;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                OnShortcut.Raise(Shortcut::Back);
            else if (k == SDLK_SPACE)
                OnShortcut.Raise(Shortcut::Pause);
            else if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                OnShortcut.Raise(Shortcut::ToggleFullscreen);
            else if (k == SDLK_F12)
                OnShortcut.Raise(Shortcut::Screenshot);
            else
                return false;
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (auto& [id, d] : _down) {
                    PointerEvent c;
                    c.phase = PointerPhase::Cancel;
                    c.pointerId = id;
                    c.position = d.last;
                    c.start = d.start;
                    c.isTouch = d.touch;
                    Emit(c);
                }
                // An Up that still arrives for one of these pointers finds no entry in Release and
                // is ignored.
                _down.clear();
                _pinching = false;
            }
            return false;
        default:
            return false;
    }
}

float PointerInput::PinchDistance() const {
    // Needs two entries in _down, which the callers check first. Points (100, 100) and (400, 500)
    // are 500 apart, and PinchCentre gives (250, 300).
    auto a = _down.begin(), b = std::next(a);
    return glm::distance(a->second.last, b->second.last);
}

glm::vec2 PointerInput::PinchCentre() const {
    auto a = _down.begin(), b = std::next(a);
    return (a->second.last + b->second.last) * 0.5f;
}

void PointerInput::Press(std::int64_t id, glm::vec2 p, bool touch, int button) {
    _lastPosition = p;
    _down[id] = Down{p, p, false, touch, button};
    PointerEvent e;
    e.phase = PointerPhase::Down;
    e.pointerId = id;
    e.position = e.start = p;
    e.isTouch = touch;
    e.button = button;
    e.pressed = true;
    Emit(e);
    // A second finger turns the gesture into a pinch: the first finger's drag ends.
    if (touch && _down.size() == 2) {
        for (auto& [oid, d] : _down) {
            if (d.dragging) {
                PointerEvent end;
                end.phase = PointerPhase::DragEnd;
                end.pointerId = oid;
                end.position = d.last;
                end.start = d.start;
                end.isTouch = true;
                Emit(end);
            }
            // The drag has had its DragEnd, so Release must not send another; pinched keeps either
            // finger from ending as a Tap.
            d.dragging = false;
            d.pinched = true;
        }
        _pinching = true;
        _pinchLast = PinchDistance();
    }
}

void PointerInput::Motion(std::int64_t id, glm::vec2 p, bool touch) {
    _lastPosition = p;
    auto it = _down.find(id);
    PointerEvent e;
    e.pointerId = id;
    e.position = p;
    e.isTouch = touch;
    if (it == _down.end()) {
        // Hover (mouse only).
        e.phase = PointerPhase::Move;
        Emit(e);
        return;
    }
    Down& d = it->second;
    e.start = d.start;
    e.delta = p - d.last;
    e.pressed = true;
    e.button = d.button;
    d.last = p;
    e.phase = PointerPhase::Move;
    Emit(e);
    if (_pinching) {
        if (_down.size() >= 2) {
            float dist = PinchDistance();
            PointerEvent pe;
            pe.phase = PointerPhase::Pinch;
            pe.pointerId = id;
            pe.isTouch = true;
            pe.position = PinchCentre();
            // Each factor is relative to the Pinch before it: 200 to 220 gives 1.1, then 220 to
            // 242 gives 1.1 again. A last distance of half a pixel or less gives 1, as dividing by
            // it would blow the factor up.
            pe.pinchScale = _pinchLast > 0.5f ? dist / _pinchLast : 1.0f;
            _pinchLast = dist;
            Emit(pe);
        }
        return;
    }
    if (!d.dragging && glm::distance(p, d.start) >= _dragThreshold) {
        d.dragging = true;
        PointerEvent b = e;
        b.phase = PointerPhase::DragBegin;
        // The whole way from the start, so summed drag deltas lose nothing: with a threshold of
        // 10, moves to 4, 8 and 12 give one DragBegin of 12, and a move to 15 then gives a Drag of
        // 3.
        b.delta = p - d.start;
        Emit(b);
        return;
    }
    if (d.dragging) {
        PointerEvent g = e;
        g.phase = PointerPhase::Drag;
        Emit(g);
    }
}

void PointerInput::Release(std::int64_t id, glm::vec2 p, bool touch) {
    _lastPosition = p;
    auto it = _down.find(id);
    if (it == _down.end()) return;
    Down d = it->second;
    // Removed before Up goes out, so the counts below cover only the pointers still down.
    _down.erase(it);
    PointerEvent e;
    e.pointerId = id;
    e.position = p;
    e.start = d.start;
    e.isTouch = touch;
    e.button = d.button;
    e.phase = PointerPhase::Up;
    Emit(e);
    // Remembered because the next line may clear the flag, and a finger that leaves a pinch must
    // not count as a tap.
    bool wasPinch = _pinching;
    if (_pinching && _down.size() < 2) _pinching = false;
    // A pointer dragged out and back to its start still ends with DragEnd, as dragging stays set.
    // Without a drag, a release 5 pixels away under a threshold of 10 is a Tap.
    if (d.dragging) {
        PointerEvent end = e;
        end.phase = PointerPhase::DragEnd;
        Emit(end);
    } else if (!wasPinch && !d.pinched && glm::distance(p, d.start) < _dragThreshold) {
        PointerEvent tap = e;
        tap.phase = PointerPhase::Tap;
        Emit(tap);
    }
    // The finger left after a pinch should not drag from where it is.
    if (wasPinch && !_pinching) {
        for (auto& entry : _down) {
            // The next drag is measured from here and has to pass the threshold again.
            entry.second.start = entry.second.last;
            entry.second.dragging = false;
        }
    }
}

}  // namespace engine
