#pragma once

#include "ui/ScreenContext.h"

namespace gameui::game {

// The game screen, its screens and its windows by name, for `shot --screen`, `ui check` and
// tests: "game", "game-government", ..., "stats-popup", "result-victory", ...
void RegisterGameScreenEntries(GameScreenRegistry& registry);

}  // namespace gameui::game
