#include "engine/core/MainLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {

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
}

}  // namespace engine
