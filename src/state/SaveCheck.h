#pragma once

#include "content/ContentSet.h"
#include "state/GameState.h"

#include <cstddef>
#include <string>

namespace core {

// The one check of a saved game read from outside (the stored settings, a file on the command
// line), made before anything runs on it. It accepts what the game itself writes and refuses
// what it never could: dates that are not real or far out of range, a competitor missing from a
// market or two competitors in one country, figures beyond anything the economy reaches, more
// rivals than a game has. A refusal is one line naming the field ("GameState.Level.CurrentDate.
// Month: 0 is not a month"). Lists the game keeps short (the day and month logs) are trimmed to
// their limits, oldest first, as the game itself would have.
class SaveCheck {
public:
    static constexpr int MIN_YEAR = 1;
    static constexpr int MAX_YEAR = 9999;
    // About ten thousand years of play: the day count can never wrap.
    static constexpr int MAX_DAYS_FROM_START = 4'000'000;
    static constexpr size_t MAX_RIVALS = 8;
    // Money and quantities: far above what a century of play reaches (a few 1e5), far below
    // where single-precision products overflow.
    static constexpr float MAX_AMOUNT = 1e15f;
    // Rates (taxes, inflation, unemployment, key rate) are fractions; a few hundred % at most.
    static constexpr float MAX_RATE = 100.0f;
    // Market and world shares: games stay within -0.3 to 1.
    static constexpr float MAX_SHARE = 2.0f;

    // Empty when the document is sound for this content, else the one-line reason. The level is
    // checked when it is to be resumed (ResumeGame and a level in play); one that is not is
    // never run, as a new game replaces it.
    static std::string Check(GameState& state, const ContentSet& content);
    // The same, and the level must be in play (sim run, the level shot).
    static std::string CheckPlayable(GameState& state, const ContentSet& content);
    // Whether the document holds a game that was started (a player and its markets).
    static bool HasLevelInPlay(const GameState& state);
};

}  // namespace core
