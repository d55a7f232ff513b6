#pragma once

#include "state/GameState.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

// Answers the global text parameters that texts write as {[NAME]}: "PLAYER_COUNTRY" (the player's
// country in the current language) and "KEYRATE_PLUS_TWO" (the player's key rate plus two
// points, one decimal in the device's number format). Other names, or no running game: nothing.
class LocalizationGlobalParameters {
public:
    using LevelSource = std::function<const core::LevelState*()>;

    // Registers with the localisation runtime; the level comes from the game manager.
    static void Register();
    static std::optional<std::string> GetParameterValue(const std::string& name, const core::LevelState* level);
};

}  // namespace app
