#pragma once

#include "engine/tween/Ease.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Clock;
struct TweenState;

// A running tween or sequence, held weakly: it is safe to keep after the tween ended (every
// call then does nothing). Setters return the handle so calls chain:
//   tweens.To(...).SetEase(Ease::OutBack).SetUnscaled().OnComplete([] { ... });
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : _s(std::move(s)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Runs on real time (interface motion) instead of game time, so it moves while paused.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // -1 loops for ever; yoyo plays every other loop backwards.
    TweenHandle& SetLoops(int loops, bool yoyo = false);
    // An owner the manager can kill tweens by (usually the widget being moved).
    TweenHandle& SetTarget(const void* target);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Off: the tween stays at its end once it finishes (not killed), so it can be restarted.
    TweenHandle& SetAutoKill(bool autoKill);

    // Holds the tween where it is until Resume; the time it waits does not count.
    void Pause();
    void Resume();
    bool IsPaused() const;
    // Back to its beginning (delay included) and running: the start value it began from is
    // shown again, sequences replay every step and callback. Works on a running or paused tween,
    // and on a finished one made with SetAutoKill(false).
    void Restart();

    // Stops the tween; with complete = true it jumps to its end value and runs its callback.
    void Kill(bool complete = false);
    bool IsActive() const;

    // Sequences: the tween or wait runs after what is already in the sequence; Join runs it
    // alongside the last one appended. Tweens given here stop running on their own.
    TweenHandle& Append(TweenHandle tween);
    TweenHandle& Join(TweenHandle tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& AppendCallback(std::function<void()> callback);

    std::shared_ptr<TweenState> State() const { return _s.lock(); }

private:
    std::weak_ptr<TweenState> _s;
};

// Runs every tween once a frame on the clock's scaled or unscaled step.
class TweenManager {
public:
    static TweenManager& Main();

    // A tween of any value with + - and * float: `from` is read by `get` when the tween starts
    // (after its delay), then `set` gets the eased value every frame.
    template <typename T>
    TweenHandle To(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
        auto from = std::make_shared<T>();
        return Make(
            duration, [get, from] { *from = get(); }, [set, from, to](float k) { set(*from + (to - *from) * k); });
    }
    template <typename T>
    TweenHandle FromTo(T from, T to, float duration, std::function<void(T)> set) {
        return Make(duration, nullptr, [set, from, to](float k) { set(from + (to - from) * k); });
    }
    // A raw tween: begin() once at its start, apply(eased 0..1) every frame.
    TweenHandle Make(float duration, std::function<void()> begin, std::function<void(float)> apply);
    TweenHandle Sequence();
    // A shake about the current value: out to value + punch and back, swinging `vibrato` more
    // times with the swings past the start scaled by `elasticity` (0..1), dying away to end
    // exactly where it began.
    template <typename T>
    TweenHandle Punch(std::function<T()> get, std::function<void(T)> set, T punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f) {
        auto from = std::make_shared<T>();
        return Make(
                   duration, [get, from] { *from = get(); },
                   [set, from, punch, vibrato, elasticity](float k) {
                       set(*from + punch * PunchCurve(k, vibrato, elasticity));
                   })
            .SetEase(Ease::Linear);
    }
    static float PunchCurve(float t, int vibrato, float elasticity);
    TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    void Update(float scaledDelta, float unscaledDelta);
    void Update(const Clock& clock);
    // Kills every tween with this target; returns how many.
    int KillTarget(const void* target, bool complete = false);
    void KillAll();
    // Tweens that move (paused ones and finished ones kept for a restart do not count).
    int ActiveCount() const;
    bool IsTweening(const void* target) const;

private:
    friend class TweenHandle;
    std::vector<std::shared_ptr<TweenState>> _tweens;
    std::vector<std::shared_ptr<TweenState>> _adding;
    bool _updating = false;
    void Register(std::shared_ptr<TweenState> s);
};

}  // namespace engine
