#pragma once

#include "app/LaunchOptions.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace core {
class GameManager;
class ContentSet;
}  // namespace core

namespace app {

class SceneLoader;

// The first scene's start: it loads the content, starts the game manager (which reads or makes
// the saved progress), sets the saved language, and loads the menu additively under the loading
// screen, letting the launcher scene go once the menu is in.
class ApplicationLauncher : public engine::Component {
public:
    static constexpr const char* START_SCENE_NAME = "Launcher";
    static constexpr const char* MAIN_MENU_SCENE_NAME = "Menu";

protected:
    void Start() override;
};

// The content of the asset folder, loaded once per run (nothing when it has problems: they
// are logged).
std::shared_ptr<core::ContentSet> LoadGameContent();

// Starts the game the launch options ask for: a resumable saved game, else a new one. Returns
// false (with a log line) when neither is possible.
bool StartLaunchGame(core::GameManager& manager, const LaunchOptions& options);

}  // namespace app
