#include "cli/BalancePlayers.h"

#include "cli/BalanceScreens.h"
#include "core/PlayerOperations.h"
#include "core/PolicySliders.h"

#include <algorithm>
#include <cmath>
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

void ExactPlayer::Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) {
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
            if (std::find(me.TradeAgreements.begin(), me.TradeAgreements.end(), c.CountryId) !=
                me.TradeAgreements.end())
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
            if (e.ParamType == core::EffectFields::Price && e.Filters.empty())
                change += std::strtof(e.Value.c_str(), nullptr);
        return change < 0.0f;
    };
    float bestRivalQc = 0.0f;
    for (auto& e : level.Enemies)
        if (e->IsAlive) bestRivalQc = std::max(bestRivalQc, e->QC);
    // Near the whole world market the last rivals hold on through the price part of the markets,
    // so the price comes first then as well.
    const bool priceFirst = me.QC >= bestRivalQc + QUALITY_MARGIN || me.GlobalMarketShare >= CLOSING_SHARE;
    // Buying one of two alternative perks takes the other back and opens it again; a perk the
    // player gave up that way is not bought back, or the two would swap for ever at full price.
    std::vector<const core::PerkState*> open;
    for (const core::PerkState& p : me.Perks) {
        if (p.State == core::PerkStateType::Purchased) _owned.insert(p.PerkId);
        if (p.State == core::PerkStateType::Accessible && !_owned.count(p.PerkId)) open.push_back(&p);
    }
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

    // Reserves: hold some of the leading rival's currency while inflation is low (at most
    // RESERVE_HOLDING_MAX), sell it (which warms that rival's inflation and cools ours) when ours
    // runs high.
    const core::EnemyState* leader = LeadingRival(level);
    const core::CountryData* leaderHome = leader ? content.GetCountry(leader->CountryId) : nullptr;
    if (leaderHome && leaderHome->Currency() && day % 10 == 0) {
        const core::CurrencyType cur = leaderHome->Currency()->Type();
        if (inflation > INFLATION_HIGH && ReserveOf(me, cur) >= core::PlayerOperations::RATE)
            actions.SellReserve(cur);
        else if (inflation < INFLATION_HIGH * 0.5f && me.Budjet > 6.0f * core::PlayerOperations::RATE &&
                 ReserveOf(me, cur) < RESERVE_HOLDING_MAX)
            actions.BuyReserve(cur);
    }

    // Now and then a sanction against the leader: frozen assets or a funding ban bring money.
    if (leader && day - _lastSanctionDay >= SANCTION_EVERY_DAYS) {
        if (actions.ApplySanction(leader->CountryId, core::SanctionsType::FreezeAssets) ||
            actions.ApplySanction(leader->CountryId, core::SanctionsType::FundingBan))
            _lastSanctionDay = day;
    }
}

namespace {

// The leading rival as the global pie shows it: the largest named slice that is not the player.
const ScreenSlice* PieLeader(const ScreenView& v) {
    for (const ScreenSlice& s : v.GlobalPie)
        if (!s.IsPlayer && s.Share > 0.0f) return &s;
    return nullptr;
}

float ShownReserve(const ScreenView& v, core::CurrencyType c) {
    for (auto& r : v.Reserves)
        if (r.CurrencyType == c) return static_cast<float>(r.Value);
    return 0.0f;
}

// A trade request to every foreign market without an agreement where the player sells nothing
// yet: the countries on which the trade button is offered.
void RequestTradeEverywhere(const ScreenView& v, PlayerActions& actions) {
    for (const ScreenCountryShare& c : v.CountryShares) {
        if (c.Country == v.HomeCountry || c.Share > 0.0f) continue;
        if (std::find(v.TradeAgreements.begin(), v.TradeAgreements.end(), c.Country) != v.TradeAgreements.end())
            continue;
        actions.ConcludeTradeAgreement(c.Country);
    }
}

}  // namespace

void SensiblePlayer::Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) {
    const ScreenView v = ReadScreens(level, content);
    if (!_ratesSet) {
        actions.SetCorporateTaxRate(CORPORATE_TAX);
        actions.SetIndividualTaxRate(INDIVIDUAL_TAX);
        _ratesSet = true;
    }
    // The key rate. The government screen shows the next two-weekly inflation step beside the
    // inflation. Like a person dragging the slider and watching that figure, the player tries a
    // second position, sees how far the step moves, and settles where the step closes part of the
    // gap to the target.
    const core::SliderRange& range = core::PolicySliders::KEY_RATE;
    const float want = (INFLATION_TARGET - v.Inflation) * INFLATION_CLOSING;
    const float probe = v.KeyRate + (v.KeyRate + KEY_RATE_PROBE <= range.Max ? KEY_RATE_PROBE : -KEY_RATE_PROBE);
    if (actions.SetKeyRate(probe)) {
        const ScreenView tried = ReadScreens(level, content);
        const float moved = tried.KeyRate - v.KeyRate;
        const float slope = std::abs(moved) > 1e-4f ? (tried.InflationTrend - v.InflationTrend) / moved : 0.0f;
        float keyRate = v.KeyRate;
        if (slope < -1e-3f) keyRate = v.KeyRate + (want - v.InflationTrend) / slope;
        actions.SetKeyRate(range.Snap(keyRate));
    }
    // The standards window lets the standard go up to the best quality on offer.
    if (v.NationalStandardMax > v.NationalStandard + 0.05f) actions.SetNationalStandard(v.NationalStandardMax);
    if (v.Day % 7 == 0) RequestTradeEverywhere(v, actions);

    // Perks: quality first (the larger part of every market goes to the best product), then the
    // cheapest; near the whole world market the last rivals hold on through the price part of the
    // markets, so price cuts come first then.
    const bool priceFirst = v.WorldShare >= CLOSING_SHARE;
    // Buying one of two alternative perks takes the other back and opens it again on the tree; a
    // perk the player gave up that way is not bought back, or the two would swap for ever at full
    // price (about 15 000 every few weeks once price cuts come first).
    std::vector<const ScreenPerk*> open;
    for (const ScreenPerk& p : v.Perks) {
        if (p.State == core::PerkStateType::Purchased) _owned.insert(p.Id);
        if (p.State == core::PerkStateType::Accessible && !_owned.count(p.Id)) open.push_back(&p);
    }
    std::sort(open.begin(), open.end(), [&](auto* a, auto* b) {
        if (priceFirst && a->LowersPrice != b->LowersPrice) return a->LowersPrice;
        if (a->RaisesQuality != b->RaisesQuality) return a->RaisesQuality;
        return a->Price != b->Price ? a->Price < b->Price : a->Id < b->Id;
    });
    float spare = v.Budget * PERK_BUDGET_SHARE;
    for (const ScreenPerk* p : open) {
        if (p->Price > spare) continue;
        if (actions.BuyPerk(p->Id)) spare -= p->Price;
    }

    // Reserves: hold some of the leading rival's currency while inflation is low, sell it (which
    // warms that rival's inflation and cools ours) when ours runs high. The holding is capped: a
    // reserve is kept to be sold, and buying more for good only takes money from the perks.
    const ScreenSlice* leader = PieLeader(v);
    const core::CountryData* leaderHome = leader ? content.GetCountry(leader->Country) : nullptr;
    if (leaderHome && leaderHome->Currency() && v.Day % 10 == 0) {
        const core::CurrencyType cur = leaderHome->Currency()->Type();
        if (v.Inflation > INFLATION_HIGH && ShownReserve(v, cur) >= core::PlayerOperations::RATE)
            actions.SellReserve(cur);
        else if (v.Inflation < INFLATION_HIGH * 0.5f && v.Budget > 6.0f * core::PlayerOperations::RATE &&
                 ShownReserve(v, cur) < RESERVE_HOLDING_MAX)
            actions.BuyReserve(cur);
    }
    if (leader && v.Day - _lastSanctionDay >= SANCTION_EVERY_DAYS) {
        if (actions.ApplySanction(leader->Country, core::SanctionsType::FreezeAssets) ||
            actions.ApplySanction(leader->Country, core::SanctionsType::FundingBan))
            _lastSanctionDay = v.Day;
    }
}

std::unique_ptr<RecipePlayer> RecipePlayer::Parse(const std::string& name) {
    auto r = std::unique_ptr<RecipePlayer>(new RecipePlayer());
    r->_name = name;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('+', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "perks")
            r->_perks = true;
        else if (part == "trade")
            r->_trade = true;
        else if (part == "sanction")
            r->_sanction = true;
        else if (part.rfind("kr=", 0) == 0) {
            const char* number = part.c_str() + 3;
            char* tail = nullptr;
            r->_keyRate = std::strtof(number, &tail);
            if (tail == number || *tail || !(r->_keyRate >= 0.0f)) return nullptr;
        } else
            return nullptr;
        start = end + 1;
    }
    return r;
}

void RecipePlayer::Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) {
    ScreenView v = ReadScreens(level, content);
    if (!_started) {
        if (_keyRate >= 0.0f) actions.SetKeyRate(_keyRate);
        _started = true;
    }
    if (_trade && v.Day % 7 == 0) RequestTradeEverywhere(v, actions);
    if (_sanction && v.Day % 30 == 0) {
        if (const ScreenSlice* leader = PieLeader(v)) {
            actions.ApplySanction(leader->Country, core::SanctionsType::FreezeAssets) ||
                actions.ApplySanction(leader->Country, core::SanctionsType::FundingBan) ||
                actions.ApplySanction(leader->Country, core::SanctionsType::ImportRestrictions);
        }
    }
    // The cheapest open perk, again and again while the budget covers it.
    for (int bought = 0; _perks && bought < 8; ++bought) {
        const ScreenPerk* cheapest = nullptr;
        for (const ScreenPerk& p : v.Perks)
            if (p.State == core::PerkStateType::Accessible && p.Price <= v.Budget &&
                (!cheapest || p.Price < cheapest->Price))
                cheapest = &p;
        if (!cheapest || !actions.BuyPerk(cheapest->Id)) break;
        v = ReadScreens(level, content);
    }
}

const std::vector<std::string>& RecipeNames() {
    static const std::vector<std::string> names = {
        "kr=0",
        "kr=0.1",
        "kr=0.2",
        "kr=0.3",
        "kr=0.4",
        "kr=0.5",
        "perks",
        "trade",
        "sanction",
        "trade+perks",
        "kr=0+trade+perks",
        "kr=0.2+trade+perks",
        "kr=0.3+trade+perks",
        "kr=0.5+trade+perks",
        "trade+perks+sanction",
        "kr=0.5+trade+perks+sanction",
    };
    return names;
}

std::unique_ptr<BalancePlayer> MakeBalancePlayer(const std::string& name) {
    if (name == "idle") return std::make_unique<IdlePlayer>();
    if (name == "sensible") return std::make_unique<SensiblePlayer>();
    if (name == "exact") return std::make_unique<ExactPlayer>();
    return RecipePlayer::Parse(name);
}

}  // namespace app
