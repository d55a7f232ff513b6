// The level's rules for perks, rivals, news, periodic effects, sanctions and the end of the game.
// Their places in the day cycle and the calendar handlers are fixed (LevelController.cpp); until
// those rules are written here, these steps leave the game unchanged, so a game never ends.

#include "core/GameManager.h"
#include "core/LevelController.h"

namespace core {

// Daily perk price index update of one living competitor.
void LevelController::CalcPerkPrice(UserState& /*user*/) {}

// One rival's daily decision to buy a perk.
void LevelController::CalcEnemy(EnemyState& /*enemy*/) {}

// Releases at most one ordinary news.
void LevelController::TryReleaseNews() {}

// Releases at most one joke news; sets DaysFromLastJokeNews to 0 when it does.
void LevelController::ReleaseRandomJokeNews() {}

// One pass over the periodic effects of the released news for this period.
void LevelController::ApplyPereodicityEffects(period /*p*/) {}

// Whether a periodic effect of a released news still runs.
bool LevelController::CheckPereodicityEffects(const EffectParam& /*effect*/, int /*newsId*/) { return false; }

// Competitors without world share (and a player without income) leave the game.
void LevelController::AliveTest() {}

// Every frame: ends the game (StopForGood, pause, save, OnGameOver) when it is decided.
void LevelController::CheckGameOver() {}

// The month's effect of many reserve purchases or sales.
void LevelController::ApplyMonthlyTransactionEffects() {}

// A reserve purchase or sale on the central bank screen.
void LevelController::OnTransactionDone(bool /*isPurchases*/, CurrencyType /*currency*/) {}

// The player's perk availability; runs on every OnStatsChanged.
void LevelController::UpdatePerkStates() {}

void LevelController::BuyPerk(const PerkData& /*perk*/, UserState& /*user*/) {}

bool LevelController::CanShowTradeButton(const CountryState& /*countryState*/) { return false; }

void LevelController::ApplySanctions(CountryState& /*targetCountry*/, SanctionsType /*sanctionsType*/,
                                     float /*feedbackDuration*/, std::function<void(bool)> onComplete) {
    if (onComplete) onComplete(false);
}

}  // namespace core
