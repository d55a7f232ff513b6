#pragma once

#include "ui/ScreenContext.h"

namespace gameui {

// The trading, country, sanctions and cancel-restrictions windows in the screen registry, each
// in each of its states, over a market the context selects (or one that fits the state).
void RegisterTradingScreens(GameScreenRegistry& registry);

}  // namespace gameui
