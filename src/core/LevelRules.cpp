// The level's rules for perks, rivals, news, periodic effects, sanctions and the end of the game,
// in the places the day cycle and the calendar handlers give them (LevelController.cpp). The
// rules themselves live with the content (content/) and the core (RivalBehaviour, Sanctions,
// GameOver); this file connects them to the controller's state and events.

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "rules/GameOver.h"
#include "rules/NewsRelease.h"
#include "rules/PerkPurchase.h"
#include "rules/RivalBehaviour.h"
#include "rules/Sanctions.h"

#include <algorithm>
#include <cmath>

namespace core {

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

// The sanction's answer comes after feedbackDuration seconds of real time, through the level's
// waits: when the level is left first, it never comes and onComplete is not called.
void LevelController::ApplySanctions(CountryState& targetCountry, SanctionsType sanctionsType, float feedbackDuration,
                                     std::function<void(bool)> onComplete) {
    ApplySanctionNow(*_levelState, targetCountry, sanctionsType);
    if (sanctionsType == SanctionsType::ImportRestrictions) CalcMarketShare();
    OnStatsChanged.Raise();
    const CountryId target = targetCountry.CountryId;
    auto answer = [this, target, sanctionsType, done = std::move(onComplete)] {
        bool retaliated = false;
        // The market is found again: the countries list may have been replaced while waiting.
        if (CountryState* t = _levelState->FindCountry(target)) {
            if (auto result = Retaliate(*_levelState, *t, sanctionsType)) {
                retaliated = *result;
                if (retaliated && sanctionsType == SanctionsType::ImportRestrictions) CalcMarketShare();
                OnStatsChanged.Raise();
            }
        }
        if (done) done(retaliated);
        OnSanctionAnswered.Raise(target, sanctionsType, retaliated);
    };
    // The player's operations refuse a sanction while its answer is pending; a caller that
    // does not ask them still gets its answer (its own wait under the same key).
    StartWait(WaitKey::Answer(target, sanctionsType), feedbackDuration, std::move(answer), {}, false);
}

engine::Routine LevelController::RunRealTimeWait(LevelController* controller, std::shared_ptr<PendingWait> wait,
                                                 float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    controller->FinishWait(wait);
}

bool LevelController::StartRealTimeWait(const WaitKey& key, float seconds, std::function<void()> then,
                                        std::weak_ptr<const void> owner, bool owned) {
    if (IsWaiting(key)) return false;
    StartWait(key, seconds, std::move(then), std::move(owner), owned);
    return true;
}

void LevelController::StartWait(const WaitKey& key, float seconds, std::function<void()> then,
                                std::weak_ptr<const void> owner, bool owned) {
    auto wait = std::make_shared<PendingWait>();
    wait->key = key;
    wait->then = std::move(then);
    wait->owner = std::move(owner);
    wait->owned = owned;
    _waits.push_back(wait);
    StartRoutine(RunRealTimeWait(this, wait, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f));
}

bool LevelController::IsWaiting(const WaitKey& key) const {
    return std::any_of(_waits.begin(), _waits.end(), [&](const auto& w) { return w->key == key && w->Live(); });
}

void LevelController::CancelWait(const WaitKey& key) {
    for (auto& w : _waits)
        if (w->key == key) w->cancelled = true;
    std::erase_if(_waits, [](const auto& w) { return !w->Live(); });
}

void LevelController::FinishWait(const std::shared_ptr<PendingWait>& wait) {
    std::erase(_waits, wait);
    std::erase_if(_waits, [](const auto& w) { return !w->Live(); });
    if (wait->Live() && wait->then) {
        auto then = std::move(wait->then);
        then();
    }
}

void LevelController::SetCountryHighlightOff(CountryId id) {
    if (_views) _views->SetCountryHighlight(id, false, ColorData());
}

}  // namespace core
