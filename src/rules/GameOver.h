#pragma once

#include "state/GameState.h"
#include "state/LevelTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The outside services told about the end of a game: the play-services leaderboard (a victory's
// all-time income) and the install tracking (an event id). The game relies on neither; the
// default reporter does nothing.
class IGameOverReporter {
public:
    virtual ~IGameOverReporter() = default;
    virtual void AddScoreToLeaderboard(std::int64_t score) = 0;
    virtual void SendEvent(const std::string& eventId) = 0;
};

// The reporter in use (never null); Set with nullptr restores the silent one.
IGameOverReporter& GameOverReporter();
void SetGameOverReporter(IGameOverReporter* reporter);

// Tracking event of a victory in the Electrocars industry.
inline constexpr const char* ELECTROCARS_VICTORY_EVENT = "kq3vtm";

// The first days of a game belong to the player: nobody leaves the game and nobody wins it
// before this day. (A start in which the rivals take every market on the first day would
// otherwise end the game on day 11, whatever the player does.)
inline constexpr int GRACE_DAYS = 60;
// An economy whose inflation has sat at its cap at the end of each of this many months, and
// still does, is bankrupt: the game ends rather than going on frozen with no way out.
inline constexpr int HYPERINFLATION_MONTHS = 6;

// The player's inflation at its cap now and in each of the last HYPERINFLATION_MONTHS month logs.
bool InHyperinflation(const LevelState& level);
// Step 12 of the day cycle: after the grace days, a player without a positive income or in
// hyperinflation, and any competitor without world share, leave the game.
void AliveTest(LevelState& level);
// The result once the game is decided (from the end of the grace days on): Default when the
// player has left, Victory when the player holds the whole world market, Defeat when a rival does.
std::optional<GameResultType> DecideGameOver(const LevelState& level, int daysFromStart);
// The end's bookkeeping: the progress flags, and the level is no longer to be resumed. The
// controller saves right after, before anything is reported, so that whatever happens next the
// game never ends (and is reported) a second time.
void RecordGameOver(GameState& gameState, GameResultType result);
// A victory's report to the leaderboard and, in Electrocars, to the tracking; a failing service
// is logged and changes nothing.
void ReportGameOver(const LevelState& level, GameResultType result);

const char* GameResultName(GameResultType result);

}  // namespace core
