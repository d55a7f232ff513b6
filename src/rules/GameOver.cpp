/*
 * Decides whether a game has ended and carries out the ending. AliveTest updates the IsAlive flags
 * that DecideGameOver reads, so it has to run first on a given day; RecordGameOver then writes the
 * progress flags and ReportGameOver tells the outside services through a replaceable reporter.
 */
#include "rules/GameOver.h"

#include "engine/core/Log.h"

#include <exception>

namespace core {

namespace {
// Stands in when no reporter is set, so callers need no null test.
class SilentReporter : public IGameOverReporter {
public:
    void AddScoreToLeaderboard(std::int64_t) override {}
    void SendEvent(const std::string&) override {}
};
SilentReporter& Silent() {
    static SilentReporter silent;
    return silent;
}
// Returns the pointer by reference so that SetGameOverReporter can replace it. The pointer does
// not own its target: a reporter must stay alive until another is set.
IGameOverReporter*& Current() {
    static IGameOverReporter* current = &Silent();
    return current;
}
}  // namespace

IGameOverReporter& GameOverReporter() { return *Current(); }
void SetGameOverReporter(IGameOverReporter* reporter) { Current() = reporter ? reporter : &Silent(); }

bool InHyperinflation(const LevelState& level) {
    if (!level.Player || level.Player->CurrentInflation() < INFLATION_MAX) return false;
    // Also guards the unsigned subtraction below, which would wrap round with fewer logs than
    // months. With 8 logs the loop reads indices 2 to 7.
    if (level.MonthLogs.size() < static_cast<size_t>(HYPERINFLATION_MONTHS)) return false;
    for (size_t i = level.MonthLogs.size() - HYPERINFLATION_MONTHS; i < level.MonthLogs.size(); ++i)
        if (level.MonthLogs[i].Player.CurrentInflation() < INFLATION_MAX) return false;
    return true;
}

void AliveTest(LevelState& level) {
    if (level.DaysFromStart <= GRACE_DAYS || !level.Player) return;
    PlayerState& player = *level.Player;
    player.IsAlive = player.TB + player.TP + player.TradeIncome > 0.0f && !InHyperinflation(level);
    // Written as a negated comparison so that a NaN share counts as no share.
    for (UserState* user : level.AllUsers())
        if (user->IsAlive && !(user->GlobalMarketShare > 0.0f)) user->IsAlive = false;
}

std::optional<GameResultType> DecideGameOver(const LevelState& level, int daysFromStart) {
    if (daysFromStart < GRACE_DAYS || !level.Player) return std::nullopt;
    const UserState* winner = nullptr;
    for (const UserState* user : level.AllUsers())
        if (user->GlobalMarketShare >= 1.0f) {
            winner = user;
            break;
        }
    if (!winner && level.Player->IsAlive) return std::nullopt;
    // The player's exit is tested before the winner, so a player who is out gets Default even if a
    // rival holds the whole market.
    if (!level.Player->IsAlive) return GameResultType::Default;
    return winner == level.Player.get() ? GameResultType::Victory : GameResultType::Defeat;
}

void RecordGameOver(GameState& gameState, GameResultType result) {
    // Once true it stays true; a later defeat does not clear it.
    if (!gameState.IsFirstVictory) gameState.IsFirstVictory = result == GameResultType::Victory;
    gameState.FirstGameCompleted = true;
    // The level is finished: no later start may run it (and end it, and report it) again.
    gameState.ResumeGame = false;
}

void ReportGameOver(const LevelState& level, GameResultType result) {
    if (result != GameResultType::Victory) return;
    // The services are outside the game; whatever they do, the end of the game goes on.
    try {
        GameOverReporter().AddScoreToLeaderboard(level.Player->AllTimeIncome);
        if (level.IndustryId == IndustryId::Electrocars) GameOverReporter().SendEvent(ELECTROCARS_VICTORY_EVENT);
    } catch (const std::exception& e) {
        engine::Log::Error("Reporting the end of the game failed ({})", e.what());
    }
}

const char* GameResultName(GameResultType result) {
    switch (result) {
        case GameResultType::Victory:
            return "Victory";
        case GameResultType::Defeat:
            return "Defeat";
        default:
            return "Default";
    }
}

}  // namespace core
