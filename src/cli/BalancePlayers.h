#pragma once

#include "content/ContentSet.h"
#include "state/GameState.h"
#include "state/LevelTypes.h"

#include <memory>
#include <string>

namespace app {

// The player's operations the balance players may use: the same ones a person has on the
// screens. The harness hands the real ones (core::PlayerOperations); tests hand a recorder.
class PlayerActions {
public:
    virtual ~PlayerActions() = default;
    virtual bool SetIndividualTaxRate(float rate) = 0;
    virtual bool SetCorporateTaxRate(float rate) = 0;
    virtual bool SetKeyRate(float rate) = 0;
    virtual bool SetNationalStandard(float value) = 0;
    virtual bool BuyReserve(core::CurrencyType currency) = 0;
    virtual bool SellReserve(core::CurrencyType currency) = 0;
    virtual bool ConcludeTradeAgreement(core::CountryId country) = 0;
    virtual bool ApplySanction(core::CountryId country, core::SanctionsType type) = 0;
    virtual bool BuyPerk(int perkId) = 0;
};

// A computer stand-in for a person playing. It sees the game only as a person sees it on the
// screens (the level read-only) and changes it only through PlayerActions.
class BalancePlayer {
public:
    virtual ~BalancePlayer() = default;
    virtual const char* Name() const = 0;
    // Called once after every day cycle.
    virtual void Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) = 0;
};

// Never touches anything: the game as it plays itself.
class IdlePlayer : public BalancePlayer {
public:
    const char* Name() const override { return "idle"; }
    void Act(const core::LevelState&, const core::ContentSet&, PlayerActions&) override {}
};

// Plays as a careful person would: low taxes that let production and wealth grow, a key rate
// that keeps inflation near a few percent, a home standard at its own quality, trade requests
// where its quality is enough, the perks it can afford with money to spare, reserve steps
// against the leading rival's currency, and now and then a sanction that brings money.
class SensiblePlayer : public BalancePlayer {
public:
    const char* Name() const override { return "sensible"; }
    void Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) override;

    // The policy's figures.
    static constexpr float CORPORATE_TAX = 0.15f;
    static constexpr float INDIVIDUAL_TAX = 0.20f;
    static constexpr float INFLATION_HIGH = 0.06f;
    static constexpr float INFLATION_LOW = 0.01f;
    static constexpr float INFLATION_TARGET = 0.03f;
    static constexpr float KEY_RATE_MAX = 0.6f;
    // Part of the budget kept back when buying perks.
    static constexpr float PERK_BUDGET_SHARE = 0.8f;
    static constexpr int SANCTION_EVERY_DAYS = 120;
    // Quality lead over the best living rival from which price-cutting perks are bought first.
    static constexpr float QUALITY_MARGIN = 0.5f;
    // World share from which the player goes for the price part of the markets whatever its lead.
    static constexpr float CLOSING_SHARE = 0.8f;

private:
    int _lastSanctionDay = 0;
    bool _ratesSet = false;
};

std::unique_ptr<BalancePlayer> MakeBalancePlayer(const std::string& name);

}  // namespace app
