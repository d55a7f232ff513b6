#include "app/Scenes.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "services/PlatformServices.h"

namespace app {

namespace {
// Starts the run: loads the menu additively and lets the launcher go once it is in.
class LauncherStart : public engine::Component {
protected:
    void Start() override {
        auto op = engine::SceneManager::Main().LoadSceneAsync(MENU_SCENE, engine::LoadSceneMode::Additive);
        StartRoutine(WaitThenUnload(op));
    }

private:
    engine::Routine WaitThenUnload(std::shared_ptr<engine::AsyncOperation> op) {
        co_await engine::WaitUntil([op] { return !op || op->IsDone(); });
        engine::SceneManager::Main().UnloadSceneAsync(LAUNCHER_SCENE);
    }
};

// Until the menus exist the menu opens the level at once.
class MenuStart : public engine::Component {
protected:
    void Start() override { engine::SceneManager::Main().LoadSceneAsync(LEVEL_SCENE, engine::LoadSceneMode::Single); }
};

class LevelMarker : public engine::Component {};
}  // namespace

void RegisterScenes() {
    auto& scenes = engine::SceneManager::Main();
    scenes.Register(LAUNCHER_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) { s.CreateObject("ApplicationLauncher")->AddComponent<LauncherStart>(); });
        build.Step([](engine::Scene& s) { services::AddPlatformServices(s); });
    });
    scenes.Register(MENU_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) { s.CreateObject("StartMenu")->AddComponent<MenuStart>(); });
    });
    scenes.Register(LEVEL_SCENE, [](engine::SceneBuild& build) {
        build.Step([](engine::Scene& s) { s.CreateObject("LevelController")->AddComponent<LevelMarker>(); });
    });
}

}  // namespace app
