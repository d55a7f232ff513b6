#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

// A timed routine: a coroutine that waits for scaled or real seconds, a condition or the next
// frame, and is resumed by the main loop between frames. Write it as a function returning
// Routine and start it with Component::StartRoutine or RoutineScheduler::Start.
class Routine {
public:
    struct promise_type {
        // Checked by the scheduler each frame; the routine resumes once it returns true.
        std::function<bool()> resumeWhen;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    Handle _handle;
};

// Awaitable that suspends until a predicate holds. The building block of the waits below.
// The predicate is moved out when the routine suspends: g++ 12 may destroy a temporary of a
// co_await expression twice, and an emptied function survives that.
struct WaitCondition {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { h.promise().resumeWhen = std::move(predicate); }
    void await_resume() const {}
};

// Waits for the given seconds of scaled game time (stands still while paused).
WaitCondition WaitForSeconds(float seconds);
// Waits for the given seconds of real time (runs on while paused).
WaitCondition WaitForSecondsRealtime(float seconds);
// g++ 12 destroys a lambda written inside a co_await expression twice. A lambda that captures
// only plain values (pointers, numbers, references) does not mind; one that owns something (a
// shared_ptr, a handle, a string) must be named first: `auto done = [op] {...}; co_await
// WaitUntil(done);`. The check below turns the mistake into a compile error.
template <typename F>
constexpr bool SAFE_TO_WAIT_ON =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

// Waits until the predicate holds (checked once per frame).
template <typename F>
WaitCondition WaitUntil(F&& predicate) {
    static_assert(SAFE_TO_WAIT_ON<F>, "name a lambda that owns its captures before waiting on it");
    return WaitCondition{std::function<bool()>(std::forward<F>(predicate))};
}
// Waits while the predicate holds.
template <typename F>
WaitCondition WaitWhile(F&& predicate) {
    static_assert(SAFE_TO_WAIT_ON<F>, "name a lambda that owns its captures before waiting on it");
    return WaitCondition{[p = std::function<bool()>(std::forward<F>(predicate))] { return !p(); }};
}
// Resumes on the next frame.
WaitCondition NextFrame();

// Shared flag a started routine reports through; lets a caller wait for another routine or
// stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Done() const { return !_state || _state->done; }
    void Stop() {
        if (_state) _state->stopRequested = true;
    }

private:
    friend class RoutineScheduler;
    struct State {
        bool done = false;
        bool stopRequested = false;
    };
    std::shared_ptr<State> _state;
};

// Runs every routine of the program. Routines belong to an owner component (or none); when
// the owner is destroyed, or its object deactivated, its routines end without resuming.
class RoutineScheduler {
public:
    static RoutineScheduler& Main();

    RoutineHandle Start(Routine routine, const Component* owner = nullptr);
    // Resumes every routine whose wait is over. Called once a frame by the main loop.
    void Tick();
    void StopOwnedBy(const Component* owner);
    void StopAll();
    size_t Count() const { return _entries.size() + _pending.size(); }

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner;
        std::shared_ptr<RoutineHandle::State> state;
    };
    // Runs the routine up to its next wait; returns false when it has finished.
    bool Step(Entry& entry);
    static void Finish(Entry& entry);

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    bool _ticking = false;
};

}  // namespace engine
