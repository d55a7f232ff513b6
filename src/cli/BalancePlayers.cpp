#include "cli/BalancePlayers.h"

#include "core/PlayerOperations.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

const core::EnemyState* LeadingRival(const core::LevelState& level) {
    const core::EnemyState* best = nullptr;
    for (auto& e : level.Enemies)
        if (e->IsAlive && (!best || e->GlobalMarketShare > best->GlobalMarketShare)) best = e.get();
    return best;
}

int ReserveOf(const core::PlayerState& p, core::CurrencyType c) {
    for (auto& r : p.Reserves)
        if (r.CurrencyType == c) return r.Value;
    return 0;
}

}  // namespace

void SensiblePlayer::Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) {
    const core::PlayerState& me = *level.Player;
    const int day = level.DaysFromStart;
    const core::FractionData* fraction = content.GetFraction(level.FractionId);
    const float neutral = fraction ? fraction->NeutralKeyRate() : 0.07f;

    if (!_ratesSet) {
        actions.SetCorporateTaxRate(CORPORATE_TAX);
        actions.SetIndividualTaxRate(INDIVIDUAL_TAX);
        _ratesSet = true;
    }
    // The key rate leans against inflation. A standing inflation bonus (left by news and perks that
    // touch inflation) is added again at every inflation update, so the rate first cancels it
    // (bonus / (A x B) above neutral) and then pulls inflation towards the target. Above 20 % the
    // rate costs some production every week, which low corporate taxes more than make up for.
    const float inflation = me.CurrentInflation();
    const float ab = fraction ? std::max(0.05f, fraction->A() * fraction->B()) : 0.35f;
    float keyRate = neutral + me.InflationBonus / ab + (inflation - INFLATION_TARGET) / ab * 0.5f;
    keyRate = std::clamp(keyRate, 0.0f, KEY_RATE_MAX);
    if (std::abs(keyRate - me.KeyRate) > 1e-4f) actions.SetKeyRate(keyRate);
    // The window clamps the standard to the best quality on offer.
    if (me.QC > me.QCMin + 0.05f) actions.SetNationalStandard(me.QC);

    if (day % 7 == 0) {
        for (const core::CountryState& c : level.Countries) {
            if (c.CountryId == me.CountryId) continue;
            if (std::find(me.TradeAgreements.begin(), me.TradeAgreements.end(), c.CountryId) != me.TradeAgreements.end())
                continue;
            const core::CountryData* data = content.GetCountry(c.CountryId);
            if (data && me.QC >= data->QCMin()) actions.ConcludeTradeAgreement(c.CountryId);
        }
    }

    // Perks: quality first (the larger part of every market goes to the best product), then the
    // cheapest, while money to spare lasts.
    auto raisesQuality = [&](const core::PerkState* s) {
        const core::PerkData* d = content.GetPerk(s->PerkId);
        if (!d) return false;
        for (auto& e : d->Effect().EffectParams)
            if (e.ParamType == core::EffectFields::QC && e.Filters.empty()) return true;
        return false;
    };
    // Once the player leads every rival's quality by a clear margin, a lower price is what wins
    // the price part of the markets: perks that cut the player's own price come first then.
    auto lowersPrice = [&](const core::PerkState* s) {
        const core::PerkData* d = content.GetPerk(s->PerkId);
        if (!d) return false;
        float change = 0.0f;
        for (auto& e : d->Effect().EffectParams)
            if (e.ParamType == core::EffectFields::Price && e.Filters.empty()) change += std::strtof(e.Value.c_str(), nullptr);
        return change < 0.0f;
    };
    float bestRivalQc = 0.0f;
    for (auto& e : level.Enemies)
        if (e->IsAlive) bestRivalQc = std::max(bestRivalQc, e->QC);
    // Near the whole world market the last rivals hold on through the price part of the markets,
    // so the price comes first then as well.
    const bool priceFirst = me.QC >= bestRivalQc + QUALITY_MARGIN || me.GlobalMarketShare >= CLOSING_SHARE;
    std::vector<const core::PerkState*> open;
    for (const core::PerkState& p : me.Perks)
        if (p.State == core::PerkStateType::Accessible) open.push_back(&p);
    std::sort(open.begin(), open.end(), [&](auto* a, auto* b) {
        if (priceFirst) {
            const bool la = lowersPrice(a), lb = lowersPrice(b);
            if (la != lb) return la;
        }
        const bool qa = raisesQuality(a), qb = raisesQuality(b);
        if (qa != qb) return qa;
        const float pa = a->GetPrice(me), pb = b->GetPrice(me);
        return pa != pb ? pa < pb : a->PerkId < b->PerkId;
    });
    float spare = me.Budjet * PERK_BUDGET_SHARE;
    for (const core::PerkState* p : open) {
        const float price = p->GetPrice(me);
        if (price > spare) continue;
        if (actions.BuyPerk(p->PerkId)) spare -= price;
    }

    // Reserves: hold the leading rival's currency while inflation is low, sell it (which warms
    // that rival's inflation and cools ours) when ours runs high.
    const core::EnemyState* leader = LeadingRival(level);
    const core::CountryData* leaderHome = leader ? content.GetCountry(leader->CountryId) : nullptr;
    if (leaderHome && leaderHome->Currency() && day % 10 == 0) {
        const core::CurrencyType cur = leaderHome->Currency()->Type();
        if (inflation > INFLATION_HIGH && ReserveOf(me, cur) >= core::PlayerOperations::RATE)
            actions.SellReserve(cur);
        else if (inflation < INFLATION_HIGH * 0.5f && me.Budjet > 6.0f * core::PlayerOperations::RATE)
            actions.BuyReserve(cur);
    }

    // Now and then a sanction against the leader: frozen assets or a funding ban bring money.
    if (leader && day - _lastSanctionDay >= SANCTION_EVERY_DAYS) {
        if (actions.ApplySanction(leader->CountryId, core::SanctionsType::FreezeAssets) ||
            actions.ApplySanction(leader->CountryId, core::SanctionsType::FundingBan))
            _lastSanctionDay = day;
    }
}

std::unique_ptr<BalancePlayer> MakeBalancePlayer(const std::string& name) {
    if (name == "idle") return std::make_unique<IdlePlayer>();
    if (name == "sensible") return std::make_unique<SensiblePlayer>();
    return nullptr;
}

}  // namespace app
