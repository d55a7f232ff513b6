/*
 * Buys perks, refreshes which ones the player may buy, and moves the price index PI with
 * inflation. BuyPerk applies effects through EffectOps and raises PI; CalcPerkPrice shifts the
 * same PI by the change since the last day log, so both affect what the next perk costs.
 */
#include "rules/PerkPurchase.h"

#include "engine/core/Log.h"
#include "rules/EffectOps.h"

#include <fmt/format.h>

#include <cmath>

namespace core {

std::string PerkRecord(int perkId) { return fmt::format("perk {}", perkId); }

// Neither the perk's state nor the budget is tested here; the caller decides whether the purchase
// may happen.
void BuyPerk(const RuleContext& context, const PerkData& perk, UserState& user) {
    std::string record = PerkRecord(perk.Id());
    RuleContext c{context.Content, context.Level, record};
    for (const EffectParam& effect : perk.Effect().EffectParams) {
        std::vector<std::string> terms;
        ApplyWithFilter(effect, c, user, terms);
    }
    for (const PerkData* excluded : perk.Exclusion()) {
        if (!excluded) continue;
        PerkState* state = user.FindPerk(excluded->Id());
        if (!state) {
            engine::Log::Error("{}", excluded->Id());
            continue;
        }
        // Only a purchased perk has effects in force. Taking back those of any other would remove
        // something never given.
        if (state->State != PerkStateType::Purchased) continue;
        state->State = PerkStateType::Accessible;
        std::string excludedRecord = PerkRecord(excluded->Id());
        RuleContext ec{context.Content, context.Level, excludedRecord};
        for (const EffectParam& effect : excluded->Effect().EffectParams) Discard(effect, ec, user, 100);
    }
    PerkState* bought = user.FindPerk(perk.Id());
    // The price must be worked out before PI rises below, or the buyer would pay for this
    // purchase's own increase.
    float price = bought ? bought->InitialPrice * PerkPriceFactor(user.PI) : 0.0f;
    if (bought) bought->State = PerkStateType::Purchased;
    user.InflationBonus += 0.01f;
    user.LastPurchasedPerk = perk.Id();
    user.PI += 0.2f;
    user.Budjet -= price;
    if (bought && context.Level.CurrentDate) bought->PurchasedDate = context.Level.CurrentDate->Clone();
}

void UpdatePerkStates(const ContentSet& content, LevelState& level) {
    if (!level.Player) return;
    PlayerState& player = *level.Player;
    for (PerkState& state : player.Perks) {
        // A purchase is final for this pass; testing its rules again would put the perk back on
        // sale or block it.
        if (state.State == PerkStateType::Purchased) continue;
        const PerkData* data = content.GetPerk(state.PerkId);
        std::string record = PerkRecord(state.PerkId);
        RuleContext c{content, level, record};
        // A perk without a record in the content counts as blocked.
        bool holds = data ? CheckRules(data->PerkRules(), c, player) : false;
        state.State = holds ? PerkStateType::Accessible : PerkStateType::Blocked;
    }
}

void CalcPerkPrice(const LevelState& level, UserState& user) {
    const LogData* log = level.LastDayLog();
    if (!log) return;
    const UserLog* logged = nullptr;
    for (const UserLog* l : log->AllUsers())
        if (l->CountryId == user.CountryId) {
            logged = l;
            break;
        }
    if (!logged) return;
    float d = user.CurrentInflation() - logged->CurrentInflation();
    if (!std::isfinite(d)) return;
    // Only whole steps of 0.01 count. Inflation going from 0.05 to 0.085 is 3 steps and adds 0.3
    // to PI; the same fall takes off 0.27.
    float steps = std::trunc(std::fabs(d) / 0.01f);
    if (d >= 0.01f)
        user.PI += steps * 0.1f;
    else if (d <= -0.01f)
        user.PI -= steps * 0.09f;
}

}  // namespace core
