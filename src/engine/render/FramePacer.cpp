#include "engine/render/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

float FramePacer::BeginFrame(bool busy, int idleTimeoutMs) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (_last == 0) _last = SDL_GetPerformanceCounter();
    if (!busy) {
        // Sleeps in the OS until input, a window event or the timeout; leaves the event queued.
        SDL_WaitEventTimeout(nullptr, idleTimeoutMs);
    } else if (_cap > 0) {
        double frame = 1.0 / _cap;
        double spent = (SDL_GetPerformanceCounter() - _last) / freq;
        if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    }
    std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - _last) / freq);
    _last = now;
    return std::min(dt, 0.1f);
}

}  // namespace engine
