#pragma once

#include "ui/menus/MenuContext.h"

#include <string>

namespace core {
class GameManager;
}

namespace app {

// What the menus get from the program: the version, the device's number culture and language,
// the leaderboard and the store's review.
ui::MenuContext MakeMenuContext(core::GameManager& manager);

// The language name of the term tables ("Russian") that the device's preferred locale asks
// for, or empty when the tables have none of its languages.
std::string DeviceLanguageName();

}  // namespace app
