#include "app/WindowedGame.h"

#include "core/GameManager.h"
#include "core/LevelController.h"

#include "app/Scenes.h"
#include "app/dev/DevOverlay.h"
#include "app/ui/AdOverlayScreen.h"
#include "app/ui/LeaderboardScreen.h"
#include "app/ui/UiRoot.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiHost.h"
#include "globe/GlobeScene.h"
#include "services/PlatformServices.h"

#include <SDL.h>

#include <algorithm>

namespace app {

namespace {
// Only a running level has progress of its own to keep: a new game that has not started yet
// leaves the previous document alone, and a finished one was saved when it ended.
void SaveProgress() {
    auto* level = engine::SceneManager::Main().FindObjectOfType<core::LevelController>();
    if (!level || level->IsStopped()) return;
    if (auto* manager = core::GameManager::Instance()) manager->SaveData();
}
}  // namespace

void RunGameFrame(float realDeltaSeconds) {
    engine::RunFrame(realDeltaSeconds);
    engine::TweenManager::Main().Update(engine::Clock::Main());
    UiRoot::Main().GetCanvas().UpdateNodes(engine::Clock::Main().UnscaledDeltaTime());
}

int RunWindowed(const WindowedOptions& o) {
    const bool counted = o.frames > 0;
    if (!o.screenshot.empty() && !counted) {
        engine::Log::Error("--screenshot needs --frames N (the picture is of the last frame)");
        return 2;
    }
    engine::Window window;
    engine::WindowOptions wo;
    wo.title = "Market Globe";
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    // Counted runs (tests, bug reports) should not wait for a display refresh.
    wo.vsync = o.vsync && !counted;
    if (!window.Open(wo)) return 1;
    engine::ui::UiHost host;
    if (!host.Init()) {
        engine::Log::Error("The interface could not start (fonts or shaders)");
        return 1;
    }
    DevOverlay overlay;
    if (!overlay.Init(window.Handle(), SDL_GL_GetCurrentContext()))
        engine::Log::Warning("The developer overlay is not available");
    overlay.SetVisible(o.devOverlay);

    UiRoot& root = UiRoot::Main();
    root.Reset();
    root.SetHasWindow(true);
    engine::ui::Canvas& canvas = root.GetCanvas();

    // The platform stand-ins show their screens here (the launcher adds their managers).
    auto& platform = services::Platform();
    if (!platform.AdMediation) platform.AdMediation = std::make_shared<services::DesktopAdMediation>();
    if (!platform.PlayServices) platform.PlayServices = std::make_shared<services::LocalPlayServicesClient>();
    auto mediation = platform.AdMediation;
    AdOverlayScreen adScreen(root.Overlays(), [mediation] { mediation->Close(); });
    LeaderboardScreen leaderboard(root.Overlays());
    mediation->SetPresenter(&adScreen);
    platform.PlayServices->SetPresenter(&leaderboard);

    engine::PointerInput input;
    bool quit = false;
    input.OnPointer.Add([&](const engine::PointerEvent& e) { canvas.HandlePointer(e); });
    input.OnShortcut.Add([&](engine::Shortcut s) {
        if (s == engine::Shortcut::ToggleFullscreen) window.ToggleFullscreen();
        if (s == engine::Shortcut::Back) root.HandleBack();
    });

    auto& clock = engine::Clock::Main();
    if (counted) clock.SetFixedStep(o.dt);
    RegisterScenes();
    engine::SceneManager::Main().LoadScene(LAUNCHER_SCENE);

    engine::FramePacer pacer;
    pacer.SetCap(counted ? 0 : 60);
    long long frame = 0;
    int exitCode = 0;
    globe::GlobeWorld* listening = nullptr;
    while (!quit) {
        // The game always moves (the calendar, the globe), so every frame is drawn.
        float dt = pacer.BeginFrame(true);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            // Closing the window, or a phone sending the game to the background, must not cost
            // the player the progress since the last save.
            if (e.type == SDL_QUIT || e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_TERMINATING)
                SaveProgress();
            if (e.type == SDL_WINDOWEVENT) canvas.MarkDirty();
            if (overlay.ProcessEvent(e)) continue;
            input.SetScreen(window.WindowSize(), window.DrawableSize());
            input.Feed(e);
        }
        RunGameFrame(std::min(dt, 0.25f));
        if (engine::QuitRequested()) {
            quit = true;
            exitCode = engine::QuitExitCode();
        }

        glm::ivec2 fb = window.DrawableSize();
        engine::RenderTarget::BindDefault(fb.x, fb.y);
        // The level's globe under the interface; it hears the pointer where the interface is not.
        if (auto* world = engine::SceneManager::Main().FindObjectOfType<globe::GlobeWorld>()) {
            if (world != listening) {
                listening = world;
                world->input->Listen(input);
                world->input->IsOverUi = [&canvas](glm::vec2 p) { return canvas.IsPointerOverUi(p); };
            }
            world->rig.viewport = fb;
            world->Render();
            host.RenderOver(canvas, fb, clock.UnscaledTime());
        } else {
            listening = nullptr;
            host.Render(canvas, fb, clock.UnscaledTime(), true);
        }
        overlay.Draw(dt, host.LastDrawCalls());  // real time, also in fixed-step runs
        ++frame;
        if (counted && frame >= o.frames) {
            if (!o.screenshot.empty()) {
                glFinish();
                auto pixels = engine::ReadFramebuffer(fb.x, fb.y);
                if (engine::WritePng(o.screenshot, fb.x, fb.y, pixels)) {
                    engine::Log::Info("Wrote {} ({}x{}) after {} frames", o.screenshot, fb.x, fb.y, frame);
                } else {
                    engine::Log::Error("Cannot write {}", o.screenshot);
                    exitCode = 1;
                }
            }
            quit = true;
        }
        window.Swap();
    }
    std::string scenes;
    for (auto* s : engine::SceneManager::Main().LoadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->Name();
    engine::Log::Info("Window closed after {} frames; scenes: {}", frame, scenes);
    // Routines end before their owners go, so none is ended from inside another's clean-up.
    engine::RoutineScheduler::Main().StopAll();
    engine::SceneManager::Main().UnloadAll();
    engine::TweenManager::Main().KillAll();
    mediation->SetPresenter(nullptr);
    platform.PlayServices->SetPresenter(nullptr);
    root.SetHasWindow(false);
    root.Reset();
    return exitCode;
}

}  // namespace app
