#pragma once

#include <cstdint>

namespace engine {

// Paces the windowed loop: a frame cap (30, 60 or 0 = uncapped) and, when nothing changed,
// sleeping in the event queue instead of drawing, so an idle screen costs no battery.
class FramePacer {
public:
    void SetCap(int framesPerSecond) { _cap = framesPerSecond; }
    int Cap() const { return _cap; }
    // Call at the top of a frame. With `busy` false it blocks until an event arrives (or the
    // timeout passes, for clocks on screen); otherwise it waits out the rest of the frame cap.
    // Returns the real seconds since the previous frame.
    float BeginFrame(bool busy, int idleTimeoutMs = 500);

private:
    int _cap = 60;
    std::uint64_t _last = 0;
};

}  // namespace engine
