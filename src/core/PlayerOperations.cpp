#include "core/PlayerOperations.h"

#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {
bool SetRate(float& field, float rate) {
    if (!std::isfinite(rate)) return false;
    field = std::clamp(rate, 0.0f, 1.0f);
    return true;
}
}  // namespace

bool PlayerOperations::SetIndividualTaxRate(float rate) {
    return SetRate(_controller.Level().Player->IndividualTaxRate, rate);
}
bool PlayerOperations::SetCorporateTaxRate(float rate) {
    return SetRate(_controller.Level().Player->CorporateTaxRate, rate);
}
bool PlayerOperations::SetKeyRate(float rate) { return SetRate(_controller.Level().Player->KeyRate, rate); }

bool PlayerOperations::SetNationalStandard(float value) {
    if (!std::isfinite(value)) return false;
    float upper = MAX_NATIONAL_STANDARD;
    if (UserState* best = _controller.GetUserQCMax()) upper = std::min(upper, best->QC);
    _controller.Level().Player->QCMin = std::clamp(value, 0.0f, std::max(0.0f, upper));
    return true;
}

bool PlayerOperations::ReserveStep(CurrencyType currency, bool purchase) {
    PlayerState& player = *_controller.Level().Player;
    float budget = purchase ? player.Budjet - RATE : player.Budjet + RATE;
    if (budget < 0.0f) return false;
    ReserveState* reserve = nullptr;
    for (auto& r : player.Reserves)
        if (r.CurrencyType == currency) {
            reserve = &r;
            break;
        }
    if (!reserve) {
        player.Reserves.push_back(ReserveState{currency, 0});
        reserve = &player.Reserves.back();
    }
    int value = purchase ? reserve->Value + RATE : reserve->Value - RATE;
    if (value < 0) return false;
    player.Budjet = budget;
    reserve->Value = value;
    const FractionData* fraction = _gameManager.GetFraction(_controller.Level().FractionId);
    if (!fraction || fraction->Currency() != currency)
        (purchase ? player.CurrencyPurchasing : player.CurrencySales).push_back(currency);
    _controller.OnTransactionDone(purchase, currency);
    return true;
}

bool PlayerOperations::BuyReserve(CurrencyType currency) { return ReserveStep(currency, true); }
bool PlayerOperations::SellReserve(CurrencyType currency) { return ReserveStep(currency, false); }

bool PlayerOperations::ConcludeTradeAgreement(CountryId country) {
    LevelState& level = _controller.Level();
    CountryState* state = level.FindCountry(country);
    const CountryData* data = _gameManager.GetCountry(country);
    if (!state || !data || !_controller.CanShowTradeButton(*state)) return false;
    if (!(level.Player->QC >= data->QCMin())) return false;
    auto& agreements = level.Player->TradeAgreements;
    if (std::find(agreements.begin(), agreements.end(), country) == agreements.end()) agreements.push_back(country);
    return true;
}

bool PlayerOperations::ApplySanction(CountryId country, SanctionsType type, std::function<void(bool)> onComplete,
                                     float feedbackDuration) {
    LevelState& level = _controller.Level();
    PlayerState& player = *level.Player;
    CountryState* target = level.FindCountry(country);
    if (!target || country == player.CountryId) return false;
    auto listed = [&](const std::vector<CountryId>& list) {
        return std::find(list.begin(), list.end(), country) != list.end();
    };
    switch (type) {
        case SanctionsType::ImportRestrictions: {
            const CountryState* home = level.FindCountry(player.CountryId);
            if (target->ImportIsLocked || !home || !home->FindShare(country)) return false;
            // The restriction stays locked until its answer has come.
            target->ImportIsLocked = true;
            auto done = std::move(onComplete);
            onComplete = [&level, country, done](bool retaliated) {
                if (CountryState* t = level.FindCountry(country)) t->ImportIsLocked = false;
                if (done) done(retaliated);
            };
            break;
        }
        case SanctionsType::FreezeAssets:
            if (listed(player.FreezeOfAssets)) return false;
            break;
        case SanctionsType::FundingBan:
            if (listed(player.FundingBun)) return false;
            break;
    }
    _controller.ApplySanctions(*target, type, feedbackDuration, std::move(onComplete));
    return true;
}

PlayerOperations::PerkRefusal PlayerOperations::WhyNotBuyPerk(int perkId) {
    PlayerState& player = *_controller.Level().Player;
    PerkState* state = player.FindPerk(perkId);
    const PerkData* perk = _gameManager.GetPerk(perkId);
    if (!state || !perk) return PerkRefusal::Unknown;
    if (state->State == PerkStateType::Purchased) return PerkRefusal::Purchased;
    if (state->State != PerkStateType::Accessible) return PerkRefusal::NotAccessible;
    if (state->GetPrice(player) > player.Budjet) return PerkRefusal::NotEnoughBudget;
    return PerkRefusal::None;
}

bool PlayerOperations::BuyPerk(int perkId) {
    if (WhyNotBuyPerk(perkId) != PerkRefusal::None) return false;
    _controller.BuyPerk(*_gameManager.GetPerk(perkId), *_controller.Level().Player);
    return true;
}

void PlayerOperations::SetGameSpeed(GameSpeedState state) {
    _controller.SelectedGameSpeed = state;
    _controller.SetGameSpeed(state);
}

std::optional<SanctionsType> SanctionsTypeFromName(std::string_view name) {
    if (name == "ImportRestrictions") return SanctionsType::ImportRestrictions;
    if (name == "FreezeAssets") return SanctionsType::FreezeAssets;
    if (name == "FundingBan") return SanctionsType::FundingBan;
    return std::nullopt;
}

}  // namespace core
