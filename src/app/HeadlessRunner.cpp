/*
 * Runs the launcher scene and whatever it loads for a set number of fixed-step frames, logs the
 * outcome, then unloads the scenes and returns the quit code, or 0 if nothing asked to quit.
 */
#include "app/HeadlessRunner.h"

#include "app/Scenes.h"
#include "app/WindowedGame.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"

namespace app {

int RunHeadless(const HeadlessOptions& options) {
    auto& clock = engine::Clock::Main();
    clock.SetFixedStep(options.dt);
    RegisterScenes();
    engine::SceneManager::Main().LoadScene(LAUNCHER_SCENE);
    // A quit request ends the run early, so the logged frame count can be below options.frames.
    for (long long i = 0; i < options.frames && !engine::QuitRequested(); ++i) RunGameFrame(options.dt);
    std::string scenes;
    for (auto* s : engine::SceneManager::Main().LoadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->Name();
    engine::Log::Info("Headless run: {} frames, {:.2f} s of game time, scenes: {}", clock.FrameCount(), clock.Time(),
                      scenes);
    engine::SceneManager::Main().UnloadAll();
    return engine::QuitRequested() ? engine::QuitExitCode() : 0;
}

}  // namespace app
