#pragma once

#include "ui/ScreenContext.h"

namespace gameui {

class UIGovernmentScreen;

// Opens the government screen over a running level, with its central bank button opening the
// central bank on the same stack. The game screen's diagram switch is asked through
// isGlobalDiagram (the home market when it is empty).
UIGovernmentScreen* OpenGovernmentScreen(ScreenContext& c, std::function<bool()> isGlobalDiagram = {});

// The government screen, the national standards window and the central bank, by name.
void RegisterPolicyScreens(GameScreenRegistry& registry);

}  // namespace gameui
