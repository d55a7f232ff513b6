/*
 * Runs the game for a set number of frames at a fixed time step without sound, logs a summary,
 * then takes down the scenes and tweens and returns the exit code.
 */
#include "app/HeadlessRunner.h"

#include "app/Scenes.h"
#include "app/WindowedGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace app {

int RunHeadless(const HeadlessOptions& options) {
    auto& clock = engine::Clock::Main();
    clock.SetFixedStep(options.dt);
    // Asked for before the launcher scene loads, because its start sets up the audio.
    engine::AudioSystem::Main().RequestSilence("headless run");
    RegisterScenes();
    engine::SceneManager::Main().LoadScene(LAUNCHER_SCENE);
    // The quit is tested before each frame, so the frame that asks for it still finishes.
    for (long long i = 0; i < options.frames && !engine::QuitRequested(); ++i) RunGameFrame(options.dt);
    std::string scenes;
    for (auto* s : engine::SceneManager::Main().LoadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->Name();
    engine::Log::Info("Headless run: {} frames, {:.2f} s of game time, scenes: {}", clock.FrameCount(), clock.Time(),
                      scenes);
    engine::SceneManager::Main().UnloadAll();
    // No tween may outlive the run: the interface's nodes look for theirs when they go at exit.
    engine::TweenManager::Main().KillAll();
    return engine::QuitRequested() ? engine::QuitExitCode() : 0;
}

}  // namespace app
