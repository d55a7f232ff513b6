/*
 * Runs timed animations and sequences of them. The manager and the handles share one state object
 * per tween; handles change its settings, and Update advances it by scaled or unscaled time.
 * Advancing turns elapsed time into a local time, and evaluating passes the eased progress to the
 * apply callback. A sequence is itself a tween whose evaluation drives its children, so the
 * manager skips those and drops them from its list. Ended tweens are only marked at first and are
 * removed at the end of an Update, which lets callbacks kill tweens while the list is being
 * walked.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

// What a tween is; shared between the manager and its handles.
struct TweenState {
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;
    bool yoyo = false;
    const void* target = nullptr;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    bool begun = false;
    // Final: the next Update drops the tween and its handles stop acting on it. Compare finished,
    // which keeps it in the list.
    bool done = false;
    bool paused = false;
    bool autoKill = true;
    bool finished = false;  // at its end, kept for a restart
    bool owned = false;     // part of a sequence: the sequence drives it

    // Either a child tween or a callback, with its start counted in seconds from the end of the
    // sequence's own delay.
    struct Step {
        std::shared_ptr<TweenState> tween;
        float start = 0;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Step> steps;
    bool isSequence = false;
    // Where Join places its tween: the start of the latest appended tween or interval.
    float lastStart = 0;

    // One pass only; loops are not counted.
    float Span() const { return delay + duration; }

    // The flag is set before the call and is not cleared by Rewind, so begin runs once even across
    // restarts.
    void Begin() {
        if (!begun) {
            begun = true;
            if (begin) begin();
        }
    }
    // The state changes before onComplete runs, so with auto-kill off the callback may restart the
    // tween.
    void Finish(bool runCallback) {
        if (done || finished) return;
        if (autoKill)
            done = true;
        else
            finished = true;
        if (runCallback && onComplete) onComplete();
    }
    bool Moving() const { return !done && !owned && !paused && !finished; }
    // Back to the start: time, sequence steps and their tweens.
    void Rewind() {
        elapsed = 0;
        finished = false;
        done = false;
        // Children usually end as done, because auto-kill is on by default; clearing that here
        // lets the sequence play them again.
        for (auto& st : steps) {
            st.fired = false;
            if (st.tween) st.tween->Rewind();
        }
        if (begun) Evaluate(0);
    }
    // Shows the tween at `time` seconds after its delay.
    void Evaluate(float time) {
        if (isSequence) {
            for (auto& st : steps) {
                // A step's callback may have killed this sequence, in which case the remaining
                // steps must not run.
                if (done) return;
                if (st.callback) {
                    if (!st.fired && time >= st.start) {
                        st.fired = true;
                        st.callback();
                    }
                    continue;
                }
                TweenState& c = *st.tween;
                if (c.done || c.finished) continue;
                // A child starting at 1 with a delay of 0.5 and a duration of 2 is at 0.5 when the
                // sequence is at 2, and finishes at 3.5.
                float local = time - st.start - c.delay;
                if (local < 0) continue;
                c.Begin();
                c.Evaluate(std::min(local, c.duration));
                if (local >= c.duration) c.Finish(true);
            }
            return;
        }
        if (!apply) return;
        // A zero duration counts as already at the end, which also avoids dividing by zero.
        float t = duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
        apply(ApplyEase(ease, t));
    }
    // Moves on by dt; true when finished.
    bool Advance(float dt) {
        if (done) return true;
        if (paused || finished) return false;
        elapsed += dt;
        if (elapsed < delay) return false;
        Begin();
        float time = elapsed - delay;
        // Zero durations must leave here too, since the cycle count below divides by the duration;
        // they finish at once whatever the loop count.
        if (loops == 1 || duration <= 0) {
            Evaluate(std::min(time, duration));
            if (time >= duration) Finish(true);
            return done;
        }
        int cycle = static_cast<int>(time / duration);
        // A negative loop count does not enter here and repeats without end. With yoyo, an even
        // count ends back at the start value.
        if (loops > 0 && cycle >= loops) {
            bool backwards = yoyo && (loops % 2 == 0);
            Evaluate(backwards ? 0.0f : duration);
            Finish(true);
            return true;
        }
        // With a duration of 2 and yoyo, time 3.5 is cycle 1 at local 1.5, played backwards as
        // 0.5.
        float local = std::fmod(time, duration);
        bool backwards = yoyo && (cycle % 2 == 1);
        Evaluate(backwards ? duration - local : local);
        return false;
    }
    // Jumps to the end (kill with complete).
    void Complete() {
        if (done) return;
        Begin();
        if (isSequence) {
            // A time far past any practical step, so that remaining callbacks fire and children
            // finish in step order.
            Evaluate(1e9f);
        } else {
            bool backwards = yoyo && loops > 0 && loops % 2 == 0;
            Evaluate(backwards ? 0.0f : duration);
        }
        Finish(true);
    }
};

// Like the other setters, this writes to the shared state, does nothing if there is none, and
// returns the handle for chaining.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = State()) s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto s = State()) s->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto s = State()) s->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo) {
    if (auto s = State()) {
        // Zero becomes a single pass; negative values are kept and mean endless.
        s->loops = loops == 0 ? 1 : loops;
        s->yoyo = yoyo;
    }
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (auto s = State()) s->target = target;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto s = State()) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto s = State()) s->autoKill = autoKill;
    return *this;
}

void TweenHandle::Pause() {
    if (auto s = State()) s->paused = true;
}
void TweenHandle::Resume() {
    if (auto s = State()) s->paused = false;
}
bool TweenHandle::IsPaused() const {
    auto s = State();
    return s && s->paused && !s->done;
}
// A done tween cannot come back, so auto-kill must be turned off before the end if a restart is
// wanted.
void TweenHandle::Restart() {
    auto s = State();
    if (!s || s->done) return;
    s->paused = false;
    s->Rewind();
}

// The half swings are odd in number, so the first and last go the positive way: vibrato 2 gives
// five, three up and two down. Elasticity scales only the downward ones, and the factor 1 - t
// fades the swing. At vibrato 2, t = 0.3 gives -0.7 times elasticity and t = 0.5 gives 0.5.
float TweenManager::PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    const float halfSwings = 1.0f + 2.0f * static_cast<float>(std::max(0, vibrato));
    float wave = std::sin(halfSwings * 3.14159265f * t);
    if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return wave * (1.0f - t);
}

void TweenHandle::Kill(bool complete) {
    auto s = State();
    if (!s || s->done) return;
    if (complete) {
        // Finish would otherwise keep the tween, or return early if it already stood at its end.
        // Without complete, onComplete does not run.
        s->autoKill = true;
        s->finished = false;
        s->Complete();
    } else {
        s->done = true;
    }
}

bool TweenHandle::IsActive() const {
    auto s = State();
    return s && !s->done;
}

namespace {
// The child's span is read now, so its delay must be set before it is added. Appending 2 s,
// joining 3 s and appending 1 s gives starts 0, 0 and 3 and a duration of 4.
void AddStep(TweenState& seq, std::shared_ptr<TweenState> child, bool join) {
    child->owned = true;
    float start = join ? seq.lastStart : seq.duration;
    seq.lastStart = start;
    seq.steps.push_back({child, start, nullptr, false});
    seq.duration = std::max(seq.duration, start + child->Span());
}
}  // namespace

TweenHandle& TweenHandle::Append(TweenHandle tween) {
    auto s = State();
    auto c = tween.State();
    if (s && c && s->isSequence && c != s) AddStep(*s, c, false);
    return *this;
}
TweenHandle& TweenHandle::Join(TweenHandle tween) {
    auto s = State();
    auto c = tween.State();
    if (s && c && s->isSequence && c != s) AddStep(*s, c, true);
    return *this;
}
TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (auto s = State(); s && s->isSequence) {
        // A tween joined after an interval starts together with that interval.
        s->lastStart = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}
TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback) {
    // Takes no time and leaves lastStart alone, so a later Join still lines up with the tween
    // before it.
    if (auto s = State(); s && s->isSequence) s->steps.push_back({nullptr, s->duration, std::move(callback), false});
    return *this;
}

TweenManager& TweenManager::Main() {
    static TweenManager m;
    return m;
}

// A tween made inside a callback waits, so it first advances in the next Update.
void TweenManager::Register(std::shared_ptr<TweenState> s) {
    if (_updating)
        _adding.push_back(std::move(s));
    else
        _tweens.push_back(std::move(s));
}

TweenHandle TweenManager::Make(float duration, std::function<void()> begin, std::function<void(float)> apply) {
    auto s = std::make_shared<TweenState>();
    s->duration = std::max(0.0f, duration);
    s->begin = std::move(begin);
    s->apply = std::move(apply);
    TweenHandle h(s);
    Register(std::move(s));
    return h;
}

// Without steps the duration is zero and the first advance finishes it, so add the steps before
// the next Update.
TweenHandle TweenManager::Sequence() {
    auto s = std::make_shared<TweenState>();
    s->isSequence = true;
    s->ease = Ease::Linear;
    TweenHandle h(s);
    Register(std::move(s));
    return h;
}

// An empty tween whose duration is the wait; killing it without complete cancels the call.
TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
    return Make(seconds, nullptr, nullptr).OnComplete(std::move(callback));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    _updating = true;
    // Index loop: callbacks may start new tweens (they wait in _adding) or kill others.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        // The copy keeps the state alive while its callbacks run.
        auto s = _tweens[i];
        if (s->owned || s->done) continue;
        s->Advance(s->unscaled ? unscaledDelta : scaledDelta);
    }
    _updating = false;
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return s->done || s->owned; });
    for (auto& s : _adding) _tweens.push_back(std::move(s));
    _adding.clear();
}

void TweenManager::Update(const Clock& clock) { Update(clock.DeltaTime(), clock.UnscaledDeltaTime()); }

// Children of a sequence are passed over, so the sequence needs the target itself. A null target
// matches the tweens that were given none.
int TweenManager::KillTarget(const void* target, bool complete) {
    int n = 0;
    auto killIn = [&](std::vector<std::shared_ptr<TweenState>>& list) {
        for (auto& s : list) {
            if (s->target == target && !s->done && !s->owned) {
                if (complete) {
                    s->autoKill = true;
                    s->finished = false;
                    s->Complete();
                }
                s->done = true;
                ++n;
            }
        }
    };
    killIn(_tweens);
    killIn(_adding);
    return n;
}

// No callbacks run. During an Update the lists must stay in place for its loop, so tweens are only
// marked and removed later.
void TweenManager::KillAll() {
    for (auto& s : _tweens) s->done = true;
    for (auto& s : _adding) s->done = true;
    if (!_updating) {
        _tweens.clear();
        _adding.clear();
    }
}

// Paused tweens and those kept at their end are not counted.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& s : _tweens) n += s->Moving() ? 1 : 0;
    for (auto& s : _adding) n += s->Moving() ? 1 : 0;
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    for (auto& s : _tweens) {
        if (s->target == target && !s->done && !s->owned) return true;
    }
    return false;
}

}  // namespace engine
