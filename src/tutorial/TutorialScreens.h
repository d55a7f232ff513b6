#pragma once

#include "ui/ScreenContext.h"

namespace tutorial {

// The tutorial overlay at its typical steps over the game screen, for `shot --screen` and
// `ui check`: the text window, the globe's spotlight with the turning hand, the trade button
// lifted with the tapping hand, and a spotlight on the government screen.
void RegisterTutorialScreens(gameui::GameScreenRegistry& r);

}  // namespace tutorial
