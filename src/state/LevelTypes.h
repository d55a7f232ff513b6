/*
 * Numbers the speeds, results and sanctions of a game and turns a speed into a time scale.
 */
#pragma once

#include "content/ContentEnums.h"

namespace core {

enum class GameSpeedState { Played = 0, Paused = 1, Fast = 2 };
enum class GameResultType { Victory = 0, Defeat = 1, Default = 2 };
enum class SanctionsType { ImportRestrictions = 0, FreezeAssets = 1, FundingBan = 2 };

// The engine's time scale for each game speed.
inline float TimeScaleOf(GameSpeedState state) {
    switch (state) {
        case GameSpeedState::Paused:
            return 0.0f;
        case GameSpeedState::Fast:
            return 2.0f;
        // Played ends here at normal speed, as would a number outside the enum.
        default:
            return 1.0f;
    }
}

}  // namespace core
