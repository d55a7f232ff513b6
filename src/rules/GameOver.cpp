#include "rules/GameOver.h"

namespace core {

namespace {
class SilentReporter : public IGameOverReporter {
public:
    void AddScoreToLeaderboard(std::int64_t) override {}
    void SendEvent(const std::string&) override {}
};
SilentReporter& Silent() {
    static SilentReporter silent;
    return silent;
}
IGameOverReporter*& Current() {
    static IGameOverReporter* current = &Silent();
    return current;
}
}  // namespace

IGameOverReporter& GameOverReporter() { return *Current(); }
void SetGameOverReporter(IGameOverReporter* reporter) { Current() = reporter ? reporter : &Silent(); }

void AliveTest(LevelState& level) {
    if (level.DaysFromStart <= 10 || !level.Player) return;
    PlayerState& player = *level.Player;
    player.IsAlive = player.TB + player.TP + player.TradeIncome > 0.0f;
    for (UserState* user : level.AllUsers())
        if (user->IsAlive && !(user->GlobalMarketShare > 0.0f)) user->IsAlive = false;
}

std::optional<GameResultType> DecideGameOver(const LevelState& level, int daysFromStart) {
    if (daysFromStart < 10 || !level.Player) return std::nullopt;
    const UserState* winner = nullptr;
    for (const UserState* user : level.AllUsers())
        if (user->GlobalMarketShare >= 1.0f) {
            winner = user;
            break;
        }
    if (!winner && level.Player->IsAlive) return std::nullopt;
    if (!level.Player->IsAlive) return GameResultType::Default;
    return winner == level.Player.get() ? GameResultType::Victory : GameResultType::Defeat;
}

void RecordGameOver(GameState& gameState, const LevelState& level, GameResultType result) {
    if (!gameState.IsFirstVictory) gameState.IsFirstVictory = result == GameResultType::Victory;
    if (result == GameResultType::Victory) {
        GameOverReporter().AddScoreToLeaderboard(level.Player->AllTimeIncome);
        if (level.IndustryId == IndustryId::Electrocars) GameOverReporter().SendEvent(ELECTROCARS_VICTORY_EVENT);
    }
    gameState.FirstGameCompleted = true;
}

const char* GameResultName(GameResultType result) {
    switch (result) {
        case GameResultType::Victory: return "Victory";
        case GameResultType::Defeat: return "Defeat";
        default: return "Default";
    }
}

}  // namespace core
