#include "app/Scenes.h"

#include "content/ContentLoader.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/Component.h"
#include "engine/core/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace app {

namespace {
// Starts the run: loads the menu additively and lets the launcher go once it is in.
class LauncherStart : public engine::Component {
protected:
    void Start() override {
        // The game manager reads the progress before the menu comes in; invalid content stops
        // here, with the list of problems, instead of failing later in a game.
        if (auto* gm = core::GameManager::Instance()) {
            auto content = core::ContentLoader::LoadAndCheck(engine::Paths::Asset("content"));
            if (!content.Ok()) {
                engine::Log::Error("The game's content has {} problem(s); the game cannot start:", content.Errors.size());
                for (auto& e : content.Errors) engine::Log::Error("  {}", e);
                return;
            }
            gm->SetContent(content.Content);
            gm->Init(&_sceneLoader);
        }
        auto op = engine::SceneManager::Main().LoadSceneAsync(MENU_SCENE, engine::LoadSceneMode::Additive);
        StartRoutine(WaitThenUnload(op));
    }

private:
    // Until the loading screen exists, scene changes go straight to the scene manager.
    class DirectSceneLoader : public core::SceneLoader {
    public:
        void LoadSceneAsync(const std::string& sceneName, bool, bool, engine::LoadSceneMode mode,
                            std::function<void()> onComplete, bool) override {
            engine::SceneManager::Main().LoadSceneAsync(sceneName, mode);
            if (onComplete) onComplete();
        }
    };
    static inline DirectSceneLoader _sceneLoader;

    engine::Routine WaitThenUnload(std::shared_ptr<engine::AsyncOperation> op) {
        co_await engine::WaitUntil([op] { return !op || op->IsDone(); });
        engine::SceneManager::Main().UnloadSceneAsync(LAUNCHER_SCENE);
    }
};

// Until the menus exist the menu opens the level at once: the saved game when it can be
// continued, otherwise a new game in the first offered faction and industry.
class MenuStart : public engine::Component {
protected:
    void Start() override {
        auto* gm = core::GameManager::Instance();
        if (!gm || gm->Content()->Countries.empty()) return;
        auto& state = gm->GameState();
        if (state.ResumeGame && state.Level && state.Level->Player && !state.Level->Countries.empty()) {
            gm->ResumeGame();
            return;
        }
        for (auto& f : state.Fractions) {
            const core::FractionData* data = gm->GetFraction(f.FractionId);
            if (data && data->Available() && !f.Industries.empty()) {
                gm->NewGame(f.FractionId, f.Industries.front().IndustryId, 6);
                return;
            }
        }
    }
};
}  // namespace

void RegisterScenes() {
    auto& scenes = engine::SceneManager::Main();
    scenes.Register(LAUNCHER_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) {
            s.CreateObject("GameManager")->AddComponent<core::GameManager>();
            s.CreateObject("ApplicationLauncher")->AddComponent<LauncherStart>();
        });
    });
    scenes.Register(MENU_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) { s.CreateObject("StartMenu")->AddComponent<MenuStart>(); });
    });
    scenes.Register(LEVEL_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) {
            s.CreateObject("TimeManager")->AddComponent<core::TimeManager>();
            s.CreateObject("LevelController")->AddComponent<core::LevelController>();
        });
    });
}

}  // namespace app
