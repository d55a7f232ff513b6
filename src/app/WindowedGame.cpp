#include "app/WindowedGame.h"

#include "core/GameManager.h"
#include "core/LevelController.h"

#include "app/SceneLoader.h"
#include "app/Scenes.h"
#include "app/dev/DevOverlay.h"
#include "app/ui/AdOverlayScreen.h"
#include "app/ui/LeaderboardScreen.h"
#include "app/ui/UiRoot.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/PointerInput.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/UiHost.h"
#include "globe/GlobeScene.h"
#include "services/PlatformServices.h"
#include "ui/menus/DisplaySettings.h"

#include <SDL.h>

#include <algorithm>

namespace app {

namespace {
constexpr int IDLE_WAKE_MS = 100;

// Only a running level has progress of its own to keep: a new game that has not started yet
// leaves the previous document alone, and a finished one was saved when it ended.
void SaveProgress() {
    auto* level = engine::SceneManager::Main().FindObjectOfType<core::LevelController>();
    if (!level || level->IsStopped()) return;
    if (auto* manager = core::GameManager::Instance()) manager->SaveData();
}

// Space pauses a running level and resumes it at the speed the player had chosen.
void TogglePause(core::GameSpeedState& resumeSpeed) {
    auto* level = engine::SceneManager::Main().FindObjectOfType<core::LevelController>();
    if (!level || !level->IsCreated() || level->IsStopped()) return;
    if (level->IsPaused()) {
        level->SelectedGameSpeed = resumeSpeed;
        level->SetGameSpeed(resumeSpeed);
    } else {
        resumeSpeed = level->CurrentGameSpeed();
        level->SelectedGameSpeed = core::GameSpeedState::Paused;
        level->SetGameSpeed(core::GameSpeedState::Paused);
    }
}

// Does the picture change every frame? Outside the level the menus' backdrop moves; in it the
// game clock moves the calendar, the sun and the airplanes; tweens and moving widgets; the
// developer overlay shows the frame rate.
bool DrawsEveryFrame(const engine::ui::Canvas& canvas, const globe::GlobeWorld* world, const DevOverlay& overlay) {
    return !world || overlay.IsVisible() || engine::Clock::Main().TimeScale() > 0.0f ||
           engine::TweenManager::Main().ActiveCount() > 0 || canvas.IsDirty();
}

// Does anything need the next frame soon? Besides the above, shares still easing towards the
// computed ones, the globe turning or being painted. When nothing does, the window sleeps until
// input comes (waking a few times a second for waits on real time).
bool NeedsFrames(const engine::ui::Canvas& canvas, const globe::GlobeWorld* world, const DevOverlay& overlay) {
    if (DrawsEveryFrame(canvas, world, overlay)) return true;
    auto* level = engine::SceneManager::Main().FindObjectOfType<core::LevelController>();
    if (level && level->IsCreated() && !level->IsStopped() && level->DisplayMoving()) return true;
    return world->IsAnimating();
}

// A script's pointer and key events as the window would deliver them.
void FeedScriptEvent(const engine::ui::ScriptEvent& se, engine::PointerInput& input, engine::Window& window) {
    using K = engine::ui::ScriptEvent::Kind;
    glm::vec2 drawable = glm::vec2(window.DrawableSize()), points = glm::vec2(window.WindowSize());
    glm::vec2 p = se.pixel * (points / glm::max(drawable, glm::vec2(1)));
    SDL_Event e{};
    switch (se.kind) {
        case K::MouseDown:
        case K::MouseUp:
            e.type = se.kind == K::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = se.kind == K::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(std::lround(p.x));
            e.button.y = static_cast<int>(std::lround(p.y));
            break;
        case K::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = static_cast<int>(std::lround(p.x));
            e.motion.y = static_cast<int>(std::lround(p.y));
            break;
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp:
            e.type = se.kind == K::FingerDown ? SDL_FINGERDOWN
                     : se.kind == K::FingerUp ? SDL_FINGERUP
                                              : SDL_FINGERMOTION;
            e.tfinger.fingerId = se.finger;
            e.tfinger.x = se.pixel.x / std::max(1.0f, drawable.x);
            e.tfinger.y = se.pixel.y / std::max(1.0f, drawable.y);
            break;
        case K::Key:
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = se.text == "Back" ? SDLK_AC_BACK : SDL_GetKeyFromName(se.text.c_str());
            break;
        case K::Shot:
            return;
    }
    input.SetScreen(window.WindowSize(), window.DrawableSize());
    input.Feed(e);
}
// The back key with no screen or window to take it, over a running level: the progress is saved
// and the game goes back to the menu (the game screen asks first once it is there).
void LeaveLevelToMenu() {
    auto& scenes = engine::SceneManager::Main();
    auto* level = scenes.FindObjectOfType<core::LevelController>();
    auto* loader = scenes.FindObjectOfType<SceneLoader>();
    if (!level || level->IsStopped() || (loader && loader->IsLoading())) return;
    if (auto* manager = core::GameManager::Instance()) manager->SaveAndQuit();
}
}  // namespace

void RunGameFrame(float realDeltaSeconds) {
    engine::RunFrame(realDeltaSeconds);
    engine::TweenManager::Main().Update(engine::Clock::Main());
    UiRoot::Main().GetCanvas().UpdateNodes(engine::Clock::Main().UnscaledDeltaTime());
}

int RunWindowed(const WindowedOptions& o) {
    std::optional<engine::ui::InputScript> script;
    if (!o.input.empty()) {
        auto text = engine::ReadTextFile(o.input);
        std::string why;
        if (text) script = engine::ui::InputScript::Parse(*text, &why);
        if (!script) {
            engine::Log::Error("{}:{}", o.input, text ? why : " cannot be read");
            return 2;
        }
    }
    // Counted and scripted runs go at the fixed step: nothing in them reads real time.
    const bool counted = o.frames > 0 || script.has_value();
    if (!o.screenshot.empty() && !counted) {
        engine::Log::Error("--screenshot needs --frames N (the picture is of the last frame)");
        return 2;
    }
    engine::Window window;
    engine::WindowOptions wo;
    wo.title = "Market Globe";
    wo.width = o.width;
    wo.height = o.height;
    // The player's display choices from the settings (the command line's full screen wins).
    const gameui::DisplaySettings display = gameui::DisplaySettings::Load(engine::SettingsStore::Main());
    wo.fullscreen = o.fullscreen || display.Fullscreen;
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
    canvas.SetUiScale(display.UiScale());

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
    core::GameSpeedState resumeSpeed = core::GameSpeedState::Played;
    input.OnShortcut.Add([&](engine::Shortcut s) {
        if (s == engine::Shortcut::ToggleFullscreen) window.ToggleFullscreen();
        if (s == engine::Shortcut::Back && !root.HandleBack()) LeaveLevelToMenu();
        if (s == engine::Shortcut::Pause) TogglePause(resumeSpeed);
    });

    auto& clock = engine::Clock::Main();
    if (counted) clock.SetFixedStep(o.dt);
    RegisterScenes();
    engine::SceneManager::Main().LoadScene(LAUNCHER_SCENE);

    engine::FramePacer pacer;
    pacer.SetCap(counted ? 0 : display.FrameRateCap);
    // A change in the settings takes effect at once.
    gameui::DisplaySettings::SetApplier([&window, &canvas, &pacer, counted](const gameui::DisplaySettings& d) {
        canvas.SetUiScale(d.UiScale());
        if (!counted) pacer.SetCap(d.FrameRateCap);
        window.SetFullscreen(d.Fullscreen);
    });
    long long frame = 0;
    int exitCode = 0;
    globe::GlobeWorld* listening = nullptr;
    bool busy = true;
    long long drawn = 0;
    // From launch to the first frame of the level with the loading screen gone: the longest
    // gap between two frames (a hitch the player sees), for the start-up figures.
    bool startReported = false;
    double longestFrame = 0.0;
    long long longestFrameAt = 0;
    const std::uint64_t launchedAt = SDL_GetPerformanceCounter();
    std::uint64_t lastFrameAt = launchedAt;
    while (!quit) {
        // Idle, the loop wakes a few times a second (for waits on real time) and draws nothing
        // unless something changed.
        float dt = pacer.BeginFrame(busy || counted, IDLE_WAKE_MS);
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (!startReported && frame > 0) {
            const double seconds = static_cast<double>(now - lastFrameAt) / SDL_GetPerformanceFrequency();
            if (seconds > longestFrame) {
                longestFrame = seconds;
                longestFrameAt = frame;
            }
        }
        lastFrameAt = now;
        const bool tweening = engine::TweenManager::Main().ActiveCount() > 0;
        bool sawEvent = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            sawEvent = true;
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
        std::vector<std::string> shots;
        if (script) {
            for (const auto& se : script->Frame(frame, canvas)) {
                if (se.kind == engine::ui::ScriptEvent::Kind::Shot)
                    shots.push_back(se.text);
                else
                    FeedScriptEvent(se, input, window);
            }
            if (script->Failed()) {
                engine::Log::Error("{}:{}", o.input, script->Failure());
                exitCode = 1;
                quit = true;
            }
        }
        RunGameFrame(std::min(dt, 0.25f));
        if (engine::QuitRequested()) {
            quit = true;
            exitCode = engine::QuitExitCode();
        }

        glm::ivec2 fb = window.DrawableSize();
        auto* world = engine::SceneManager::Main().FindObjectOfType<globe::GlobeWorld>();
        if (world) world->rig.viewport = fb;
        // A frame with a tween when it began still draws: its last step is what stays on screen.
        const bool draw = counted || sawEvent || tweening || DrawsEveryFrame(canvas, world, overlay) ||
                          (world && world->ShowsChange());
        busy = NeedsFrames(canvas, world, overlay);
        if (!startReported && world) {
            auto* loader = engine::SceneManager::Main().FindObjectOfType<SceneLoader>();
            if (!loader || !loader->IsLoading()) {
                startReported = true;
                engine::Log::Info("The level is ready after {:.2f} s ({} frames); longest frame {:.0f} ms (frame {})",
                                  static_cast<double>(now - launchedAt) / SDL_GetPerformanceFrequency(), frame,
                                  longestFrame * 1000.0, longestFrameAt);
            }
        }
        if (!draw) {
            ++frame;
            continue;
        }
        ++drawn;
        engine::RenderTarget::BindDefault(fb.x, fb.y);
        // While the loading screen or the fader hides the whole window, what is under it is not
        // drawn: the level that has just come (or is going) draws its globe into one pixel, so
        // the level's first frame, which starts it, does not also draw a whole level frame (that
        // costs more than the rest of the frame on a software renderer), and the device has what
        // the globe's first real frame needs; the menu's screens and animated background wait.
        const auto* loader = engine::SceneManager::Main().FindObjectOfType<SceneLoader>();
        const bool covered = loader && loader->CoversScreen();
        // The level's globe under the interface; it hears the pointer where the interface is not.
        if (world) {
            if (world != listening) {
                listening = world;
                world->input->Listen(input);
                world->input->IsOverUi = [&canvas](glm::vec2 p) { return canvas.IsPointerOverUi(p); };
            }
            if (covered) {
                world->RenderHidden();
            } else {
                world->Render();
                host.RenderOver(canvas, fb, clock.UnscaledTime());
            }
        } else {
            listening = nullptr;
            if (!covered) host.Render(canvas, fb, clock.UnscaledTime(), true);
        }
        if (covered) {
            // Only the cover is drawn, over a plain clear: the screens under it are left out.
            engine::ui::Node* screens = root.Screens();
            const bool shown = screens && screens->ActiveSelf();
            if (shown) screens->SetActive(false);
            host.Render(canvas, fb, clock.UnscaledTime(), false);
            if (shown) screens->SetActive(true);
        }
        // Real time, also in fixed-step runs; every draw call of the frame, the globe's too.
        overlay.Draw(dt, host.LastDrawCalls() + (world ? world->view.LastDrawCalls() : 0));
        for (const std::string& file : shots) {
            glFinish();
            if (!engine::WritePng(file, fb.x, fb.y, engine::ReadFramebuffer(fb.x, fb.y))) {
                engine::Log::Error("{}: cannot write {}", o.input, file);
                exitCode = 1;
            }
        }
        ++frame;
        if (script && o.frames <= 0 && script->Done()) quit = true;
        if (o.frames > 0 && frame >= o.frames) {
            if (script && !script->Failed() && !script->Done()) {
                engine::Log::Error("{}:{}: the run ended after {} frames, before this line", o.input,
                                   script->NextLine(), frame);
                exitCode = 1;
            }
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
        // Start-up as the player sees it (SDL starts with the program).
        if (frame == 1) engine::Log::Info("Start-up: the first frame was drawn {} ms after launch", SDL_GetTicks());
    }
    std::string scenes;
    for (auto* s : engine::SceneManager::Main().LoadedScenes()) scenes += (scenes.empty() ? "" : ", ") + s->Name();
    engine::Log::Info("Window closed after {} frames ({} drawn); scenes: {}; the interface drew in {} draw calls",
                      frame, drawn, scenes, host.LastDrawCalls());
    // Routines end before their owners go, so none is ended from inside another's clean-up.
    engine::RoutineScheduler::Main().StopAll();
    engine::SceneManager::Main().UnloadAll();
    engine::TweenManager::Main().KillAll();
    mediation->SetPresenter(nullptr);
    platform.PlayServices->SetPresenter(nullptr);
    gameui::DisplaySettings::SetApplier(nullptr);
    root.SetHasWindow(false);
    root.Reset();
    return exitCode;
}

}  // namespace app
