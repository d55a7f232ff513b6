/*
 * Builds a ScreenView in one pass over the level, without changing the level. Money, rates and
 * shares go through the four rounding helpers, while reserves and trade agreements are copied as
 * they are. Perk effects and the inflation trend also need the content set, and a level without a
 * player yields a view of defaults.
 */
#include "cli/BalanceScreens.h"

#include "core/Economy.h"
#include "core/PlayerOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {

float ShownN0(float v) { return std::round(v); }
float ShownN1(float v) { return std::round(v * 10.0f) / 10.0f; }
// The P forms round a fraction, not a percentage: 0.1234 becomes 0.12 here and 0.123 in ShownP1,
// which read as 12% and 12.3%. Halves go away from zero.
float ShownP0(float v) { return std::round(v * 100.0f) / 100.0f; }
float ShownP1(float v) { return std::round(v * 1000.0f) / 1000.0f; }

namespace {

// What the perk popup says about the player's own product: a quality rise, a price cut.
void DescribePerk(const core::PerkData* data, ScreenPerk& perk) {
    if (!data) return;
    float price = 0.0f;
    for (const core::EffectParam& e : data->Effect().EffectParams) {
        // A filtered effect is skipped, so neither flag can come from one.
        if (!e.Filters.empty()) continue;
        if (e.ParamType == core::EffectFields::QC) perk.RaisesQuality = true;
        if (e.ParamType == core::EffectFields::Price) price += std::strtof(e.Value.c_str(), nullptr);
    }
    // Price effects are summed before the sign is judged: -0.10 and +0.04 give -0.06, a cut, while
    // -0.05 and +0.05 cancel out and leave the flag false.
    perk.LowersPrice = price < 0.0f;
}

}  // namespace

ScreenView ReadScreens(const core::LevelState& level, const core::ContentSet& content) {
    ScreenView v;
    if (!level.Player) return v;
    const core::PlayerState& me = *level.Player;
    v.Day = level.DaysFromStart;
    v.HomeCountry = me.CountryId;

    v.Budget = ShownN0(me.Budjet);
    v.Income = ShownN0(me.Income());
    v.Export = ShownN0(me.Export);
    v.Unemployment = ShownP1(me.Unemployment);
    v.Inflation = ShownP1(me.CurrentInflation());
    v.WorldShare = ShownP1(me.GlobalMarketShare);

    v.IndividualTax = ShownP1(me.IndividualTaxRate);
    v.CorporateTax = ShownP1(me.CorporateTaxRate);
    v.KeyRate = ShownP1(me.KeyRate);
    v.NationalStandard = ShownN1(me.QCMin);
    float best = 0.0f;
    for (const core::UserState* u : level.AllUsers()) best = std::max(best, u->QC);
    v.NationalStandardMax = ShownN1(std::min(best, core::PlayerOperations::MAX_NATIONAL_STANDARD));
    v.TaxIncome = ShownN0(me.TaxIncome());
    // The fraction is cut off before rounding, so 12.7 shows as 12 and -12.7 as -12, where ShownN0
    // alone would give 13 and -13.
    v.TradeIncome = ShownN0(std::trunc(me.TradeIncome));
    const core::CountryState* home = level.FindCountry(me.CountryId);
    v.HouseholdWealth = home ? ShownN0(home->Wealth) : 0.0f;
    v.CompanyWelfare = ShownN0(me.CompanyWelfare());
    v.ProductionFactor = ShownN1(me.ProductionFactor);
    if (const core::FractionData* f = content.GetFraction(level.FractionId))
        v.InflationTrend = ShownP1(core::Economy::InflationTrend(me, f->A(), f->B(), f->NeutralKeyRate()));

    for (const auto& e : level.Enemies)
        if (e->GlobalMarketShare > 0.0f) v.RivalInflation.push_back({e->CountryId, ShownP0(e->CurrentInflation())});
    v.Reserves = me.Reserves;
    for (const core::ReserveState& r : me.Reserves) v.ReservesTotal += static_cast<float>(r.Value);

    std::vector<const core::UserState*> users(level.AllUsers().begin(), level.AllUsers().end());
    // Sorting uses the unrounded shares, so two users that both show 12.3% still stand in their
    // true order; exact ties keep the order of AllUsers.
    std::stable_sort(users.begin(), users.end(),
                     [](auto* a, auto* b) { return a->GlobalMarketShare > b->GlobalMarketShare; });
    for (size_t i = 0; i < users.size() && i < 3; ++i)
        v.GlobalPie.push_back({users[i]->CountryId, users[i] == &me, ShownP1(users[i]->GlobalMarketShare)});

    for (const core::CountryState& c : level.Countries) {
        float share = 0.0f;
        for (const core::MarketShare& m : c.MarketShare)
            if (m.CountryId == me.CountryId) share = m.Rate;
        v.CountryShares.push_back({c.CountryId, ShownP1(share)});
    }
    v.TradeAgreements = me.TradeAgreements;

    for (const core::PerkState& p : me.Perks) {
        ScreenPerk perk;
        perk.Id = p.PerkId;
        perk.State = p.State;
        perk.Price = ShownN0(p.GetPrice(me));
        DescribePerk(content.GetPerk(p.PerkId), perk);
        v.Perks.push_back(perk);
    }
    return v;
}

}  // namespace app
