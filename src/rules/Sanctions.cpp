/*
 * Changes the level for sanctions, retaliation and reserve trades, and decides whether a country
 * offers the trade button. The functions work directly on the LevelState handed in and use
 * level.Player without a test, so the level must have a player before any call. Money moves
 * through Budjet, trade limits through embargoes, and reserve trades through InflationBonus.
 */
#include "rules/Sanctions.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// A missing share and a share with a rate of zero both count as holding nothing.
bool PlayerHoldsShare(const LevelState& level, const CountryState& country) {
    const MarketShare* share = country.FindShare(level.Player->CountryId);
    return share && share->Rate > 0.0f;
}

}  // namespace

void ApplySanctionNow(LevelState& level, CountryState& targetCountry, SanctionsType type) {
    PlayerState& player = *level.Player;
    switch (type) {
        case SanctionsType::FreezeAssets:
        case SanctionsType::FundingBan:
            // Both types pay the same random sum; they differ only in the list that records the
            // country.
            player.Budjet += static_cast<float>(engine::Random::Shared().Range(50, 300));
            (type == SanctionsType::FreezeAssets ? player.FreezeOfAssets : player.FundingBun)
                .push_back(targetCountry.CountryId);
            break;
        case SanctionsType::ImportRestrictions:
            if (CountryState* home = level.FindCountry(player.CountryId))
                home->AddTradeEmbargo(targetCountry.CountryId, 0.1f);
            break;
    }
}

std::optional<bool> Retaliate(LevelState& level, CountryState& targetCountry, SanctionsType type) {
    PlayerState& player = *level.Player;
    // The draw comes before the type is looked at, so an import restriction can pass unanswered
    // too. Callers must tell nullopt (no answer) from false (an answer without effect).
    if (engine::Random::Shared().Range(0, 100) >= 90) return std::nullopt;
    if (type == SanctionsType::ImportRestrictions) {
        if (!targetCountry.CanTrade(player.CountryId)) return false;
        targetCountry.AddTradeEmbargo(player.CountryId, PlayerHoldsShare(level, targetCountry) ? 0.1f : 1.0f);
        return true;
    }
    player.Budjet -= static_cast<float>(engine::Random::Shared().Range(50, 300));
    return true;
}

void ApplyTransactionEffects(const ContentSet& content, LevelState& level, bool isPurchases, CurrencyType currency) {
    PlayerState& player = *level.Player;
    const int n = level.GetTransactionsCount(isPurchases, 7, -1);
    // One purchase adds 0.75 * 1 * 0.01 = 0.0075 to the player's inflation and three add 1.73 * 3
    // * 0.01 = 0.0519; three sales take off 0.03.
    float coefficient = isPurchases ? (n < 2 ? 0.75f : 1.73f) : (n < 2 ? -0.5f : -1.0f);
    player.InflationBonus += coefficient * static_cast<float>(n) * 0.01f;

    for (auto& enemy : level.Enemies) {
        const CountryData* home = content.GetCountry(enemy->CountryId);
        if (!home || !home->Currency() || home->Currency()->Type() != currency) continue;
        const int m = level.GetTransactionsCount(isPurchases, 7, static_cast<int>(currency));
        // Relative quality lead of the player: 100 against 80 gives 0.2. A rival level with the
        // player gives 0 and so 1.1, while one clearly ahead gives 1.05. With m = 2, a base below
        // 1 shrinks (0.2 becomes 0.04) and one above 1 grows (1.1 becomes 1.21).
        float base = (player.QC - enemy->QC) / player.QC;
        // A player without quality gives no finite base; it counts as "not above 0".
        if (!std::isfinite(base) || !(base > 0.0f)) base = std::isfinite(base) && base > -0.01f ? 1.1f : 1.05f;
        float f = std::pow(base, static_cast<float>(m));
        if (isPurchases)
            enemy->InflationBonus += (static_cast<float>(m) / -3.0f) * f * 0.01f;
        else
            enemy->InflationBonus += f * static_cast<float>(m) * 0.01f;
    }
}

void ApplyMonthlyTransactionEffects(LevelState& level) {
    const int p = level.GetTransactionsCount(true, 30, -1);
    const int s = level.GetTransactionsCount(false, 30, -1);
    if (p > 6) level.Player->InflationBonus += static_cast<float>(p - 6) * 0.01f;
    if (s > 6)
        for (auto& enemy : level.Enemies) {
            enemy->InflationBonus += static_cast<float>(s - 6) * 0.03f;
            // With 8 sales each rival gains 0.06 inflation and loses 0.04 production; the factor
            // stops at zero.
            enemy->ProductionFactor = std::max(0.0f, enemy->ProductionFactor - static_cast<float>(s - 6) * 0.02f);
        }
}

bool CanShowTradeButton(const LevelState& level, const CountryState& countryState) {
    const PlayerState& player = *level.Player;
    if (countryState.CountryId == player.CountryId) return false;
    const CountryState* home = level.FindCountry(player.CountryId);
    // An embargo set by the player's own country settles the answer here, so agreements and shares
    // are not consulted.
    if (home && home->FindEmbargo(countryState.CountryId)) return !countryState.ImportIsLocked;
    if (!countryState.CanTrade(player.CountryId)) return false;
    if (std::find(player.TradeAgreements.begin(), player.TradeAgreements.end(), countryState.CountryId) !=
        player.TradeAgreements.end())
        return false;
    return !PlayerHoldsShare(level, countryState);
}

}  // namespace core
