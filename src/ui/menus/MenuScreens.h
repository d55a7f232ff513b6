#pragma once

#include "ui/ScreenContext.h"

namespace gameui {

// The menu scene's screens and windows, by name, for the shot and check tools and input scripts.
// They open over the tools' game with a context that stores nothing.
void RegisterMenuScreens(GameScreenRegistry& registry);

}  // namespace gameui
