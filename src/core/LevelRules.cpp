// The level's rules for perks, rivals, news, periodic effects, sanctions and the end of the game,
// in the places the day cycle and the calendar handlers give them (LevelController.cpp). The
// rules themselves live with the content (content/) and the core (RivalBehaviour, Sanctions,
// GameOver); this file connects them to the controller's state and events.

#include "rules/NewsRelease.h"
#include "rules/PerkPurchase.h"
#include "core/GameManager.h"
#include "rules/GameOver.h"
#include "core/LevelController.h"
#include "rules/RivalBehaviour.h"
#include "rules/Sanctions.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace core {

namespace {

// The sanction's answer, after feedbackDuration seconds of real time. The routine belongs to the
// controller: when the level is left first, it ends without resuming and onComplete is not called.
engine::Routine SanctionsFeedback(LevelController* controller, CountryId targetCountry, SanctionsType sanctionsType,
                                  float feedbackDuration, std::function<void(bool)> onComplete) {
    co_await engine::WaitForSecondsRealtime(feedbackDuration);
    LevelState& level = controller->Level();
    bool retaliated = false;
    // The market is found again: the countries list may have been replaced while waiting.
    if (CountryState* target = level.FindCountry(targetCountry)) {
        if (auto answer = Retaliate(level, *target, sanctionsType)) {
            retaliated = *answer;
            if (retaliated && sanctionsType == SanctionsType::ImportRestrictions) controller->CalcMarketShare();
            controller->OnStatsChanged.Raise();
        }
    }
    if (onComplete) onComplete(retaliated);
}

}  // namespace

void LevelController::CalcPerkPrice(UserState& user) { core::CalcPerkPrice(*_levelState, user); }

void LevelController::CalcEnemy(EnemyState& enemy) {
    if (const PerkData* perk = ChooseEnemyPerk(*_gameManager->Content(), *_levelState, enemy)) BuyPerk(*perk, enemy);
}

void LevelController::TryReleaseNews() {
    if (auto released = core::TryReleaseNews(*_gameManager->Content(), *_levelState))
        OnNewsAdded.Raise(*released->News, *released->State);
}

void LevelController::ReleaseRandomJokeNews() {
    if (auto released = core::ReleaseRandomJokeNews(*_gameManager->Content(), *_levelState)) {
        _timeManager->DaysFromLastJokeNews = 0;
        OnNewsAdded.Raise(*released->News, *released->State);
    }
}

void LevelController::ApplyPereodicityEffects(period p) {
    core::ApplyPereodicityEffects(*_gameManager->Content(), *_levelState, p, _excludedEffects);
}

bool LevelController::CheckPereodicityEffects(const EffectParam& effect, int newsId) {
    return core::CheckPereodicityEffects(*_gameManager->Content(), *_levelState, effect, newsId);
}

void LevelController::AliveTest() { core::AliveTest(*_levelState); }

void LevelController::CheckGameOver() {
    if (_stopped) return;
    auto result = DecideGameOver(*_levelState, _timeManager->DaysFromStart());
    if (!result) return;
    StopForGood();
    SetGameSpeed(GameSpeedState::Paused);
    RecordGameOver(_gameManager->GameState(), *result);
    _gameManager->SaveData();
    ReportGameOver(*_levelState, *result);
    OnGameOver.Raise(*result);
}

void LevelController::ApplyMonthlyTransactionEffects() { core::ApplyMonthlyTransactionEffects(*_levelState); }

void LevelController::OnTransactionDone(bool isPurchases, CurrencyType currency) {
    ApplyTransactionEffects(*_gameManager->Content(), *_levelState, isPurchases, currency);
}

void LevelController::UpdatePerkStates() { core::UpdatePerkStates(*_gameManager->Content(), *_levelState); }

void LevelController::BuyPerk(const PerkData& perk, UserState& user) {
    RuleContext context{*_gameManager->Content(), *_levelState, PerkRecord(perk.Id())};
    core::BuyPerk(context, perk, user);
    OnStatsChanged.Raise();
}

bool LevelController::CanShowTradeButton(const CountryState& countryState) {
    return core::CanShowTradeButton(*_levelState, countryState);
}

void LevelController::ApplySanctions(CountryState& targetCountry, SanctionsType sanctionsType, float feedbackDuration,
                                     std::function<void(bool)> onComplete) {
    ApplySanctionNow(*_levelState, targetCountry, sanctionsType);
    if (sanctionsType == SanctionsType::ImportRestrictions) CalcMarketShare();
    OnStatsChanged.Raise();
    StartRoutine(SanctionsFeedback(this, targetCountry.CountryId, sanctionsType, feedbackDuration, std::move(onComplete)));
}

}  // namespace core
