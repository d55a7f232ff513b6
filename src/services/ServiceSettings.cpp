/*
 * Reads the system clock in whole seconds and puts actions off to the next frame through a
 * coroutine on the main scheduler.
 */
#include "services/ServiceSettings.h"

#include "engine/core/Routine.h"

#include <chrono>

namespace services {

std::int64_t SystemUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
// Taken by value, so the suspended coroutine owns the action.
engine::Routine Deferred(std::function<void()> action) {
    co_await engine::NextFrame();
    action();
}
}  // namespace

void RunOnNextFrame(std::function<void()> action) {
    engine::RoutineScheduler::Main().Start(Deferred(std::move(action)));
}

}  // namespace services
