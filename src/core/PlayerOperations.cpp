/*
 * Carries out what the player decides: policy rates, the national standard, reserve trades, trade
 * agreements, sanctions and perks. A check returns the reason an action is refused, and the action
 * tests the same conditions again before it writes, so a caller may try it without asking first.
 * The checks look for the end of the game before anything else. State is reached through the
 * controller's writable Level(), which also marks the shares as changed, so even a mere check
 * makes the next frame read every market again. Effects that go beyond the player's own fields are
 * left to the controller.
 */
#include "core/PlayerOperations.h"

#include "core/GameManager.h"
#include "core/PolicySliders.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {
// NaN and infinity are turned away before the field is touched, so a failed call leaves the old
// rate in place. True means the value was accepted, even if snapping gives the rate already set.
bool SetRate(float& field, float rate, const SliderRange& slider) {
    if (!std::isfinite(rate)) return false;
    field = slider.Snap(rate);
    return true;
}
}  // namespace

bool PlayerOperations::SetIndividualTaxRate(float rate) {
    return SetRate(_controller.Level().Player->IndividualTaxRate, rate, PolicySliders::INDIVIDUAL_TAX);
}
bool PlayerOperations::SetCorporateTaxRate(float rate) {
    return SetRate(_controller.Level().Player->CorporateTaxRate, rate, PolicySliders::CORPORATE_TAX);
}
bool PlayerOperations::SetKeyRate(float rate) {
    return SetRate(_controller.Level().Player->KeyRate, rate, PolicySliders::KEY_RATE);
}

// The standard can't exceed the quality of the best seller, or MAX_NATIONAL_STANDARD when
// GetUserQCMax finds nobody. The cap comes after snapping, so the stored value may lie between two
// slider steps. Raising the upper bound to slider.Min keeps the clamp's bounds in order: with a
// Min of 10 and a best quality of 7, the upper bound becomes 10 and so does the result.
bool PlayerOperations::SetNationalStandard(float value) {
    if (!std::isfinite(value)) return false;
    float upper = MAX_NATIONAL_STANDARD;
    if (UserState* best = _controller.GetUserQCMax()) upper = std::min(upper, best->QC);
    const SliderRange& slider = PolicySliders::NATIONAL_STANDARD;
    _controller.Level().Player->QCMin = std::clamp(slider.Snap(value), slider.Min, std::max(slider.Min, upper));
    return true;
}

namespace {
// Null means the currency has no entry yet, which is different from an entry holding 0.
const ReserveState* FindReserve(const PlayerState& player, CurrencyType currency) {
    for (auto& r : player.Reserves)
        if (r.CurrencyType == currency) return &r;
    return nullptr;
}
}  // namespace

// These names end up in the keys built by RefusalTerm, so renaming one changes the key a text is
// looked up by. The return after the switch covers a value outside the enum.
const char* RefusalName(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return "None";
        case Refusal::GameOver:
            return "GameOver";
        case Refusal::UnknownCountry:
            return "UnknownCountry";
        case Refusal::OwnCountry:
            return "OwnCountry";
        case Refusal::NotTradable:
            return "NotTradable";
        case Refusal::QualityTooLow:
            return "QualityTooLow";
        case Refusal::NotEnoughBudget:
            return "NotEnoughBudget";
        case Refusal::NotEnoughReserve:
            return "NotEnoughReserve";
        case Refusal::NotInHomeMarket:
            return "NotInHomeMarket";
        case Refusal::AlreadyApplied:
            return "AlreadyApplied";
        case Refusal::UnknownPerk:
            return "UnknownPerk";
        case Refusal::NotAccessible:
            return "NotAccessible";
        case Refusal::NoRewardReady:
            return "NoRewardReady";
    }
    return "None";
}

// QualityTooLow, for example, gives "CommonUI/Refusal/QualityTooLow"; None has no term.
std::string RefusalTerm(Refusal refusal) {
    if (refusal == Refusal::None) return {};
    return std::string("CommonUI/Refusal/") + RefusalName(refusal);
}

// The currency doesn't matter because a step costs RATE of budget in any of them. A budget of
// exactly RATE is enough and ends at 0.
Refusal PlayerOperations::CanBuyReserve(CurrencyType /*currency*/) {
    if (_controller.IsStopped()) return Refusal::GameOver;
    const PlayerState& player = *_controller.Level().Player;
    // A NaN budget covers nothing.
    if (!(player.Budjet - RATE >= 0.0f)) return Refusal::NotEnoughBudget;
    return Refusal::None;
}

Refusal PlayerOperations::CanSellReserve(CurrencyType currency) {
    if (_controller.IsStopped()) return Refusal::GameOver;
    const ReserveState* reserve = FindReserve(*_controller.Level().Player, currency);
    // A reserve of exactly RATE can still be sold, down to 0.
    if (!reserve || reserve->Value - RATE < 0) return Refusal::NotEnoughReserve;
    return Refusal::None;
}

// Swaps RATE of budget for RATE of reserve, or back. Both new amounts are worked out and tested
// before either is stored, so a refused step never moves only one side.
bool PlayerOperations::ReserveStep(CurrencyType currency, bool purchase) {
    if (_controller.IsStopped()) return false;
    PlayerState& player = *_controller.Level().Player;
    float budget = purchase ? player.Budjet - RATE : player.Budjet + RATE;
    // The same checks as CanBuyReserve and CanSellReserve; a sale of a currency never held still
    // opens an empty reserve, as the central bank's list shows every currency touched.
    if (purchase ? !(budget >= 0.0f) : budget < 0.0f) return false;
    ReserveState* reserve = nullptr;
    for (auto& r : player.Reserves)
        if (r.CurrencyType == currency) {
            reserve = &r;
            break;
        }
    if (!reserve) {
        player.Reserves.push_back(ReserveState{currency, 0});
        // Taken after push_back, which may move the vector's entries; nothing is added to it
        // afterwards, so the pointer holds until the amount is written.
        reserve = &player.Reserves.back();
    }
    int value = purchase ? reserve->Value + RATE : reserve->Value - RATE;
    if (value < 0) return false;
    player.Budjet = budget;
    reserve->Value = value;
    // Trades in the fraction's own currency are left out of the purchase and sales lists. If the
    // fraction isn't found, the trade is listed.
    const FractionData* fraction = _gameManager.GetFraction(_controller.Level().FractionId);
    if (!fraction || fraction->Currency() != currency)
        (purchase ? player.CurrencyPurchasing : player.CurrencySales).push_back(currency);
    // Comes last so that the transaction's effects work on the new budget and reserve.
    _controller.OnTransactionDone(purchase, currency);
    return true;
}

bool PlayerOperations::BuyReserve(CurrencyType currency) { return ReserveStep(currency, true); }
bool PlayerOperations::SellReserve(CurrencyType currency) { return ReserveStep(currency, false); }

Refusal PlayerOperations::CanOfferTrade(CountryId country) {
    if (_controller.IsStopped()) return Refusal::GameOver;
    LevelState& level = _controller.Level();
    CountryState* state = level.FindCountry(country);
    // Both the level's state and the content record must exist; CanConcludeTradeAgreement relies
    // on this when it dereferences GetCountry without a test of its own.
    if (!state || !_gameManager.GetCountry(country)) return Refusal::UnknownCountry;
    if (country == level.Player->CountryId) return Refusal::OwnCountry;
    if (!_controller.CanShowTradeButton(*state)) return Refusal::NotTradable;
    return Refusal::None;
}

Refusal PlayerOperations::CanConcludeTradeAgreement(CountryId country) {
    if (Refusal r = CanOfferTrade(country); r != Refusal::None) return r;
    // Written as a negated >= so that a NaN quality is refused too.
    if (!(_controller.Level().Player->QC >= _gameManager.GetCountry(country)->QCMin())) return Refusal::QualityTooLow;
    return Refusal::None;
}

// Only records the agreement, once per country. Markets are not divided here: CalcMarketShare
// looks the list up on its next run.
bool PlayerOperations::ConcludeTradeAgreement(CountryId country) {
    if (CanConcludeTradeAgreement(country) != Refusal::None) return false;
    LevelState& level = _controller.Level();
    auto& agreements = level.Player->TradeAgreements;
    if (std::find(agreements.begin(), agreements.end(), country) == agreements.end()) agreements.push_back(country);
    return true;
}

Refusal PlayerOperations::CanApplySanction(CountryId country, SanctionsType type) {
    if (_controller.IsStopped()) return Refusal::GameOver;
    LevelState& level = _controller.Level();
    const PlayerState& player = *level.Player;
    const CountryState* target = level.FindCountry(country);
    if (!target) return Refusal::UnknownCountry;
    if (country == player.CountryId) return Refusal::OwnCountry;
    auto listed = [&](const std::vector<CountryId>& list) {
        return std::find(list.begin(), list.end(), country) != list.end();
    };
    switch (type) {
        case SanctionsType::ImportRestrictions: {
            const CountryState* home = level.FindCountry(player.CountryId);
            // An entry in the home market's list is enough, whatever its rate.
            if (!home || !home->FindShare(country)) return Refusal::NotInHomeMarket;
            if (target->ImportIsLocked) return Refusal::AlreadyApplied;
            break;
        }
        case SanctionsType::FreezeAssets:
            if (listed(player.FreezeOfAssets)) return Refusal::AlreadyApplied;
            break;
        case SanctionsType::FundingBan:
            if (listed(player.FundingBun)) return Refusal::AlreadyApplied;
            break;
    }
    return Refusal::None;
}

bool PlayerOperations::ApplySanction(CountryId country, SanctionsType type, std::function<void(bool)> onComplete,
                                     float feedbackDuration) {
    if (CanApplySanction(country, type) != Refusal::None) return false;
    LevelState& level = _controller.Level();
    // Can't be null here, since CanApplySanction has just found the same country.
    CountryState* target = level.FindCountry(country);
    switch (type) {
        case SanctionsType::ImportRestrictions: {
            // The restriction stays locked until its answer has come.
            target->ImportIsLocked = true;
            auto done = std::move(onComplete);
            // Wraps the caller's callback so the lock is lifted first; the callback may then apply
            // the restriction again. The country is looked up by id because a pointer kept through
            // the wait could dangle if the list were replaced.
            onComplete = [&level, country, done](bool retaliated) {
                if (CountryState* t = level.FindCountry(country)) t->ImportIsLocked = false;
                if (done) done(retaliated);
            };
            break;
        }
        case SanctionsType::FreezeAssets:
        case SanctionsType::FundingBan:
            break;
    }
    // ApplySanctions raises OnStatsChanged at once, so the lock has to be set before this call for
    // listeners to see it. True means the sanction was imposed; the answer arrives later through
    // onComplete.
    _controller.ApplySanctions(*target, type, feedbackDuration, std::move(onComplete));
    return true;
}

Refusal PlayerOperations::CanBuyPerk(int perkId) {
    if (_controller.IsStopped()) return Refusal::GameOver;
    PlayerState& player = *_controller.Level().Player;
    PerkState* state = player.FindPerk(perkId);
    if (!state || !_gameManager.GetPerk(perkId)) return Refusal::UnknownPerk;
    if (state->State != PerkStateType::Accessible) return Refusal::NotAccessible;
    // A price equal to the budget is affordable, while a NaN on either side refuses the purchase.
    if (!(state->GetPrice(player) <= player.Budjet)) return Refusal::NotEnoughBudget;
    return Refusal::None;
}

bool PlayerOperations::BuyPerk(int perkId) {
    if (CanBuyPerk(perkId) != Refusal::None) return false;
    PlayerState& player = *_controller.Level().Player;
    // Rivals' purchases in CalcEnemy go through the same controller method, which raises
    // OnStatsChanged afterwards.
    _controller.BuyPerk(*_gameManager.GetPerk(perkId), player);
    return true;
}

bool PlayerOperations::GrantAdReward() {
    PlayerState& player = *_controller.Level().Player;
    player.Budjet += AD_REWARD;
    return true;
}

void PlayerOperations::SetGameSpeed(GameSpeedState state) {
    // The controller keeps the chosen speed apart from the running one. Storing the choice first
    // means whatever the speed change sets off already reads the new value.
    _controller.SelectedGameSpeed = state;
    _controller.SetGameSpeed(state);
}

// Matches exactly, including case: "freezeassets" gives nullopt, not a default sanction.
std::optional<SanctionsType> SanctionsTypeFromName(std::string_view name) {
    if (name == "ImportRestrictions") return SanctionsType::ImportRestrictions;
    if (name == "FreezeAssets") return SanctionsType::FreezeAssets;
    if (name == "FundingBan") return SanctionsType::FundingBan;
    return std::nullopt;
}

}  // namespace core
