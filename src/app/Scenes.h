#pragma once

namespace app {

inline constexpr const char* LAUNCHER_SCENE = "Launcher";
inline constexpr const char* MENU_SCENE = "Menu";
inline constexpr const char* LEVEL_SCENE = "Level";

// Registers the program's scenes with the scene manager. The scenes are built in code.
void RegisterScenes();

}  // namespace app
