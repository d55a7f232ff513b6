#include "app/Scenes.h"

#include "app/ApplicationLauncher.h"
#include "app/LevelGameScreen.h"
#include "app/LevelTutorialsHost.h"
#include "app/SceneLoader.h"
#include "app/ServicesGameOverReporter.h"
#include "app/ui/LoadingScreenView.h"
#include "app/ui/UiRoot.h"
#include "audio/AudioClipNames.h"
#include "audio/AudioManager.h"
#include "audio/LevelMusicBehaviour.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "globe/LevelGlobe.h"
#include "services/PlatformServices.h"
#include "ui/menus/UIMainMenuScreen.h"

#include <SDL.h>

#include <chrono>
#include <future>
#include <memory>

namespace app {

namespace {
// The level's globe joins when there is a GL context to draw it with (a headless run has none);
// it becomes the level controller's views before the controller starts. Its key map is read on
// another thread from the first step of the level's load, so no frame of the loading screen
// stalls on it; the base map is read a band of rows a frame straight to the device (its pixels
// are never held whole next to the device's copy), then its smaller levels are made a band a
// frame.
struct GlobeLoad {
    std::future<std::shared_ptr<globe::GlobeMaps>> reading;
    std::shared_ptr<globe::GlobeMaps> maps;
    globe::GlobeWorld* world = nullptr;

    void Start() {
        if (!SDL_GL_GetCurrentContext()) return;
        reading = std::async(std::launch::async,
                             [folder = engine::Paths::Asset("globe")] { return globe::ReadGlobeMaps(folder, true); });
    }
    // Counted runs with a fixed frame step (tests, screenshots) wait here, so the level comes
    // after the same number of frames whatever the machine's speed.
    bool Read() const {
        if (reading.valid() && engine::Clock::Main().IsFixedStep()) reading.wait();
        return !reading.valid() || reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    void Add(engine::Scene& scene, core::LevelController& controller) {
        if (!reading.valid()) return;
        globe::GlobeOptions options;
        options.globeFolder = engine::Paths::Asset("globe");
        maps = reading.get();
        options.maps = maps;
        options.laterMipmaps = true;
        if (auto* views = globe::AddLevelGlobe(scene, controller, options)) {
            views->ClickSound = [] {
                audio::AudioManager::PlayInterfaceSound(audio::AudioClipNames::SOUND_COUNTRY_SELECT);
            };
            world = views->World();
            // The level's first painting is baked over a few frames of the loading screen's end.
            if (world) world->view.bakeBudget = 250000;
        }
    }
    // The base map's rows, then its smaller levels, a band a frame while the loading bar shows
    // (a counted run does it all in its frame). True when they are all made.
    bool Finish() {
        const int rows = engine::Clock::Main().IsFixedStep() ? 0 : LEVEL_ROWS;
        if (world && maps && !world->view.FinishBaseMap(rows)) return false;
        maps.reset();
        return true;
    }
    static constexpr int LEVEL_ROWS = 256;
};

// The game screen stands between the controller and the globe, where there is a window to show
// it (a headless run has neither).
void AddGameScreenIfDrawn(engine::Scene& scene, core::LevelController& controller) {
    if (!UiRoot::Main().HasWindow()) return;
    auto* globeViews = scene.FindComponent<globe::LevelGlobe>();
    scene.CreateObject("GameScreen")
        ->AddComponent<LevelGameScreen>()
        ->Wrap(controller, globeViews, globeViews ? globeViews->World() : nullptr);
}

// The menu scene: the main menu in a window. A new or saved game given on the command line (the
// first time only), and a run without a window, skip it and open the level as soon as the
// loading screen has gone.
class MenuStart : public engine::Component {
protected:
    void Start() override {
        const bool skip = Launch().SkipMenu;
        Launch().SkipMenu = false;
        if (skip || !UiRoot::Main().HasWindow()) {
            // The menu scene's music plays for as long as the level takes to come.
            audio::AudioManager::PlaySceneMusic(audio::AudioClipNames::MUSIC_MENU_THEME);
            StartRoutine(OpenLevel());
            return;
        }
        auto* manager = core::GameManager::Instance();
        if (!manager) {
            engine::Log::Error("The menu found no game manager");
            return;
        }
        UiRoot::Main().Screens()->Push(std::make_unique<gameui::UIMainMenuScreen>(gameui::MakeMenuContext(*manager)));
        StartRoutine(ReportStartUp(SDL_GetTicks()));
    }
    void OnDestroy() override {
        // The menu's screen and the windows it opened go with the scene.
        auto* screens = UiRoot::Main().Screens();
        if (!screens) return;
        for (const char* name : MENU_SCREENS)
            if (auto* s = screens->FindScreen(name)) s->Close(false);
    }

private:
    static constexpr const char* MENU_SCREENS[] = {"Review",         "Rating",       "Settings",
                                                   "IndustryChoise", "FractionInfo", "MainMenu"};

    // The menu takes taps once the loading screen and the fade are gone; what is not the
    // launcher's fixed bar and fade times (the bar's second half takes 1 s, the fade 1 s) is work.
    engine::Routine ReportStartUp(Uint32 built) {
        co_await engine::WaitUntil([] {
            auto* loader = engine::SceneManager::Main().FindObjectOfType<SceneLoader>();
            return !loader || !loader->IsLoading();
        });
        engine::Log::Info("Start-up: the menu was built {} ms and is interactive {} ms after launch", built,
                          SDL_GetTicks());
    }

    engine::Routine OpenLevel() {
        co_await engine::WaitUntil([] {
            auto* loader = engine::SceneManager::Main().FindObjectOfType<SceneLoader>();
            return !loader || !loader->IsLoading();
        });
        auto* manager = core::GameManager::Instance();
        if (!manager) {
            engine::Log::Error("The menu found no game manager");
            co_return;
        }
        // The start button's music (a resumed game) and the new game's are the same piece; a new
        // game also sets the music's level from the player's switch again.
        audio::AudioManager::PlaySceneMusic(audio::AudioClipNames::MUSIC_BEGINNING);
        if (auto* audioManager = audio::AudioManager::Instance()) {
            audioManager->SetMusicVolume(manager->GameState().MusicIsOn);
        }
        StartLaunchGame(*manager, Launch());
    }
};
}  // namespace

std::shared_ptr<ISceneLoaderView> MakeSceneLoaderView() {
    auto& root = UiRoot::Main();
    if (root.HasWindow()) return std::make_shared<LoadingScreenView>(root.Loader());
    return std::make_shared<RecordingSceneLoaderView>();
}

void RegisterScenes() {
    auto& scenes = engine::SceneManager::Main();
    scenes.Register(LAUNCHER_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) {
            s.CreateObject("SceneLoader")->AddComponent<SceneLoader>(MakeSceneLoaderView());
            s.CreateObject("GameManager")->AddComponent<core::GameManager>();
            s.CreateObject("AudioManager")->AddComponent<audio::AudioManager>();
            s.CreateObject("ApplicationLauncher")->AddComponent<ApplicationLauncher>();
        });
        build.Step([](engine::Scene& s) {
            services::AddPlatformServices(s);
            // The end of a game reaches the leaderboard and the tracking through them.
            core::SetGameOverReporter(&ServicesGameOverReporter::Main());
        });
    });
    scenes.Register(MENU_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) { s.CreateObject("StartMenu")->AddComponent<MenuStart>(); });
    });
    scenes.Register(LEVEL_SCENE, [](engine::SceneBuild& build) {
        auto globe = std::make_shared<GlobeLoad>();
        // As many steps as before the maps were read on the side, so counted runs reach the
        // level on the same frame.
        build.Step([globe](engine::Scene& s) {
            globe->Start();
            s.CreateObject("TimeManager")->AddComponent<core::TimeManager>();
        });
        build.Step([](engine::Scene& s) { s.CreateObject("LevelController")->AddComponent<core::LevelController>(); });
        build.StepUntil([globe](engine::Scene& s) {
            if (!globe->Read()) return false;
            if (auto* controller = s.FindComponent<core::LevelController>()) globe->Add(s, *controller);
            return true;
        });
        build.Step([](engine::Scene& s) { s.CreateObject("LevelMusic")->AddComponent<audio::LevelMusicBehaviour>(); });
        // The last step waits for the base map's smaller levels, a band a frame.
        build.StepUntil([globe](engine::Scene& s) {
            if (!globe->Finish()) return false;
            if (auto* controller = s.FindComponent<core::LevelController>()) AddGameScreenIfDrawn(s, *controller);
            AddTutorialsIfDrawn(s);
            return true;
        });
    });
}

}  // namespace app
