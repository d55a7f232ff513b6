#pragma once

#include "content/ContentSet.h"
#include "state/GameState.h"
#include "state/LevelTypes.h"

#include <optional>

namespace core {

// The sanction's immediate part: the money of frozen assets or a funding ban (and the list that
// offers each once per country), or the player's import restriction against the target. The
// caller divides the markets after an import restriction and raises the stats event.
void ApplySanctionNow(LevelState& level, CountryState& targetCountry, SanctionsType type);
// The target's answer after the feedback time. Nothing when it lets the sanction pass (10 in 100);
// else whether its counter-measure took effect: an import restriction is answered by the target's
// embargo on the player (complete when the player holds no shown share there; false when it
// already shuts the player out), frozen assets and a funding ban by a loss of money. After an
// embargo the caller divides the markets.
std::optional<bool> Retaliate(LevelState& level, CountryState& targetCountry, SanctionsType type);

// A reserve purchase or sale: moves the player's inflation and that of the rivals whose home
// currency was traded, by the transactions of the last 7 day logs.
void ApplyTransactionEffects(const ContentSet& content, LevelState& level, bool isPurchases, CurrencyType currency);
// The month's effect of many purchases (on the player) or sales (on every rival).
void ApplyMonthlyTransactionEffects(LevelState& level);
// Whether a picked country offers the trade button.
bool CanShowTradeButton(const LevelState& level, const CountryState& countryState);

}  // namespace core
