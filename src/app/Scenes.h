#pragma once

#include <memory>

namespace app {

inline constexpr const char* LAUNCHER_SCENE = "Launcher";
inline constexpr const char* MENU_SCENE = "Menu";
inline constexpr const char* LEVEL_SCENE = "Level";

// Registers the program's scenes with the scene manager. The scenes are built in code.
void RegisterScenes();

class ISceneLoaderView;
// The loading screen and fader with widgets when a window draws the interface, else a record.
std::shared_ptr<ISceneLoaderView> MakeSceneLoaderView();

}  // namespace app
