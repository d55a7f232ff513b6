/*
 * Start runs a routine to its first wait and stores what is left; Tick later resumes it once its
 * wait predicate holds. Finish destroys the coroutine and sets the done flag in the state shared
 * with the caller's handle. During a Tick, new routines are parked in _pending and stops are only
 * flagged, so neither list entries nor running coroutines vanish under the loop.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

WaitCondition WaitForSeconds(float seconds) {
    // The end time is fixed when the wait is created: 2 seconds from time 10 resumes on the first
    // Tick at 12 or later.
    const float until = Clock::Main().Time() + seconds;
    return WaitCondition{[until] { return Clock::Main().Time() >= until; }};
}

WaitCondition WaitForSecondsRealtime(float seconds) {
    const float until = Clock::Main().UnscaledTime() + seconds;
    return WaitCondition{[until] { return Clock::Main().UnscaledTime() >= until; }};
}

WaitCondition NextFrame() {
    // A wait made in frame 7 fails any check within frame 7 and passes from frame 8 on.
    const long long frame = Clock::Main().FrameCount();
    return WaitCondition{[frame] { return Clock::Main().FrameCount() > frame; }};
}

RoutineScheduler& RoutineScheduler::Main() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    RoutineHandle result;
    // The returned handle then has no state and reports Done.
    if (!routine.Valid()) return result;
    // Release passes ownership of the coroutine to the entry, so from here on Finish has to
    // destroy it.
    Entry entry{routine.Release(), owner, std::make_shared<RoutineHandle::State>()};
    result._state = entry.state;
    // Like a function call, a routine runs at once up to its first wait.
    if (Step(entry)) {
        if (_ticking)
            _pending.push_back(std::move(entry));
        else
            _entries.push_back(std::move(entry));
    }
    return result;
}

bool RoutineScheduler::Step(Entry& entry) {
    if (entry.state->stopRequested) {
        Finish(entry);
        return false;
    }
    // Drops the condition just met, so it is not tested again. Tick treats an empty condition as
    // ready.
    entry.handle.promise().resumeWhen = nullptr;
    entry.handle.resume();
    // The coroutine suspends at its end instead of freeing itself, so the promise can still be
    // read here and Finish must destroy it.
    if (entry.handle.done()) {
        if (entry.handle.promise().error) {
            try {
                // The error is logged rather than passed on, so the other routines keep running.
                // The handle reports Done just as after a normal end.
                std::rethrow_exception(entry.handle.promise().error);
            } catch (const std::exception& e) {
                Log::Error("A timed routine stopped on an error: {}", e.what());
            } catch (...) {
                Log::Error("A timed routine stopped on an unknown error");
            }
        }
        Finish(entry);
        return false;
    }
    return true;
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.handle) entry.handle.destroy();
    // The null handle marks the entry for removal and makes a second Finish harmless.
    entry.handle = {};
    entry.state->done = true;
}

void RoutineScheduler::Tick() {
    _ticking = true;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (!entry.handle) continue;
        // Tested before the condition, which may refer to an owner that no longer exists.
        if (entry.state->stopRequested) {
            Finish(entry);
            continue;
        }
        auto& when = entry.handle.promise().resumeWhen;
        if (when && !when()) continue;
        // Step may start routines, which go to _pending, so the reference stays valid.
        Step(entry);
    }
    _ticking = false;
    // Catches stops requested for entries the loop had already passed, including a routine that
    // stopped itself.
    for (auto& entry : _entries) {
        if (entry.handle && entry.state->stopRequested) Finish(entry);
    }
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
    // These already ran to their first wait in Start, so their next chance to resume is the next
    // Tick.
    for (auto& e : _pending) {
        if (e.handle && e.state->stopRequested) Finish(e);
        if (e.handle) _entries.push_back(std::move(e));
    }
    _pending.clear();
}

// While routines are being resumed, one of them may be the caller (a routine that destroys
// its own owner), so they are only marked here and ended by Tick without being resumed.
void RoutineScheduler::StopOwnedBy(const Component* owner) {
    // Routines without an owner are not matched by a null pointer; StopAll ends those.
    if (!owner) return;
    for (auto* list : {&_entries, &_pending}) {
        for (auto& entry : *list) {
            if (!entry.handle || entry.owner != owner) continue;
            if (_ticking)
                entry.state->stopRequested = true;
            else
                Finish(entry);
        }
        if (!_ticking) std::erase_if(*list, [](const Entry& e) { return !e.handle; });
    }
}

void RoutineScheduler::StopAll() {
    for (auto* list : {&_entries, &_pending}) {
        for (auto& entry : *list) {
            if (!entry.handle) continue;
            if (_ticking)
                entry.state->stopRequested = true;
            else
                Finish(entry);
        }
        if (!_ticking) list->clear();
    }
}

}  // namespace engine
