/*
 * The clock ticks before the scenes run, so components see the new frame's time. A quit request is
 * only recorded here; the loop that calls RunFrame has to poll it.
 */
#include "engine/core/MainLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
struct QuitState {
    bool requested = false;
    int code = 0;
};
QuitState& Quit() {
    static QuitState q;
    return q;
}
}  // namespace

void RequestQuit(int exitCode) {
    // RequestQuit(2) followed by RequestQuit(0) leaves the code at 2.
    if (Quit().requested) return;
    Quit().requested = true;
    Quit().code = exitCode;
}

bool QuitRequested() { return Quit().requested; }
int QuitExitCode() { return Quit().code; }

void RunFrame(float realDeltaSeconds) {
    Clock::Main().Tick(realDeltaSeconds);
    SceneManager::Main().Frame();
}

void ResetEngineForTests() {
    SceneManager::Main().UnloadAll();
    RoutineScheduler::Main().StopAll();
    Clock::Main().Reset();
    Clock::Main().SetTimeScale(1.0f);
    Log::ResetOnce();
    // Assigning a fresh state lets a later RequestQuit be accepted again.
    Quit() = QuitState{};
}

}  // namespace engine
