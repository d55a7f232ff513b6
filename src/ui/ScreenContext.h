#pragma once

#include "engine/ui/ScreenRegistry.h"

#include <string>

namespace core {
class GameManager;
class LevelController;
class TimeManager;
}  // namespace core

namespace engine::ui {
class ScreenStack;
}

namespace gameui {

// What a screen of the running game is built over: the game manager with the progress, the
// level controller and calendar of the running level, and the two interface layers (screens,
// and the overlays above them). `select` names a market (a CountryId name) for screens that
// show one; empty when none was asked for.
struct ScreenContext {
    core::GameManager& manager;
    core::LevelController& level;
    core::TimeManager& calendar;
    engine::ui::ScreenStack& screens;
    engine::ui::ScreenStack& overlays;
    std::string select;
};

using GameScreenRegistry = engine::ui::ScreenRegistry<ScreenContext>;

// Every screen and window of the game by name, for `shot --screen`, `ui check`, input scripts
// and tests. The game's screens are registered in GameScreens.cpp; the program may add its own.
GameScreenRegistry& GameScreens();

}  // namespace gameui
