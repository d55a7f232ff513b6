/*
 * Derives scaled and unscaled time from one frame length per Tick and keeps a running total of
 * each.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

Clock& Clock::Main() {
    static Clock clock;
    return clock;
}

void Clock::Tick(float realDeltaSeconds) {
    float real = IsFixedStep() ? _fixedStep : std::max(0.0f, realDeltaSeconds);
    // A long stall (debugger, app in background) must not fast-forward the game.
    if (!IsFixedStep()) real = std::min(real, 0.25f);
    _unscaledDeltaTime = real;
    _deltaTime = real * _timeScale;
    _unscaledTimeAcc += real;
    _timeAcc += _deltaTime;
    _unscaledTime = static_cast<float>(_unscaledTimeAcc);
    _time = static_cast<float>(_timeAcc);
    ++_frameCount;
}

void Clock::Reset() {
    // The fixed step outlives a reset, while the time scale returns to 1.
    float fixed = _fixedStep;
    *this = Clock{};
    _fixedStep = fixed;
}

// A negative scale becomes 0, so game time can stop but not run backwards.
void Clock::SetTimeScale(float scale) { _timeScale = std::max(0.0f, scale); }

}  // namespace engine
