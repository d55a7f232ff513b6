#pragma once

#include "content/ContentSet.h"
#include "state/GameState.h"
#include "state/LevelTypes.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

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

// The first balance player: plays like the careful person below, but reads exact figures no
// screen shows (its own quality, the rivals' qualities, the standing inflation push, the
// faction's neutral key rate). Kept to compare with the players that see only the screens.
class ExactPlayer : public BalancePlayer {
public:
    const char* Name() const override { return "exact"; }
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
    // The most of one currency held in reserve (six steps of the central bank screen).
    static constexpr int RESERVE_HOLDING_MAX = 3000;
    // Quality lead over the best living rival from which price-cutting perks are bought first.
    static constexpr float QUALITY_MARGIN = 0.5f;
    // World share from which the player goes for the price part of the markets whatever its lead.
    static constexpr float CLOSING_SHARE = 0.8f;

private:
    int _lastSanctionDay = 0;
    bool _ratesSet = false;
    // Every perk it has owned: one taken back by buying its alternative is not bought again.
    std::set<int> _owned;
};

// Plays as a careful person would, from what the screens show (ReadScreens) and nothing else:
// low taxes that let production and wealth grow, a key rate set by the shown inflation and its
// shown next step, the
// home standard at the standards slider's top, a trade request to every market each week, the
// perks it can afford with money to spare (quality first, price cuts once it holds most of the
// world), reserve steps against the leading rival's currency, now and then a sanction.
class SensiblePlayer : public BalancePlayer {
public:
    const char* Name() const override { return "sensible"; }
    void Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) override;

    static constexpr float CORPORATE_TAX = 0.15f;
    static constexpr float INDIVIDUAL_TAX = 0.20f;
    // A mild deflation: the news of a deflation cut the price every month while it lasts, and
    // the perk prices follow a falling inflation down.
    static constexpr float INFLATION_TARGET = -0.03f;
    static constexpr float INFLATION_HIGH = 0.06f;
    // The part of the gap to the target inflation that the next inflation step should close.
    static constexpr float INFLATION_CLOSING = 0.5f;
    // How far the player moves the key rate slider to see how the shown inflation step answers.
    static constexpr float KEY_RATE_PROBE = 0.05f;
    static constexpr float PERK_BUDGET_SHARE = 0.8f;
    static constexpr int SANCTION_EVERY_DAYS = 120;
    // The most of one currency held in reserve (six steps of the central bank screen). Without a
    // cap the player, whose inflation stays low, bought 500 every ten days for good: about half
    // its income, kept from the perks for the whole game.
    static constexpr int RESERVE_HOLDING_MAX = 3000;
    static constexpr float CLOSING_SHARE = 0.8f;

private:
    int _lastSanctionDay = 0;
    bool _ratesSet = false;
    // Every perk it has owned: one taken back by buying its alternative is not bought again.
    std::set<int> _owned;
};

// A fixed plan a person might try, named by its parts joined with '+':
//   "kr=0.3"    the key rate set once on the first day (and kept there)
//   "perks"     the cheapest open perk bought whenever the budget covers it
//   "trade"     a trade request to every market every week
//   "sanction"  a sanction on the leading rival every month
// For example "kr=0.3+trade+perks". Unknown parts make no player.
class RecipePlayer : public BalancePlayer {
public:
    static std::unique_ptr<RecipePlayer> Parse(const std::string& name);
    const char* Name() const override { return _name.c_str(); }
    void Act(const core::LevelState& level, const core::ContentSet& content, PlayerActions& actions) override;

private:
    std::string _name;
    float _keyRate = -1.0f;  // below 0: left as it starts
    bool _perks = false, _trade = false, _sanction = false;
    bool _started = false;
};

// The fixed plans of the report's recipe table: constant key rates over the slider's range, and
// the other levers alone and together.
const std::vector<std::string>& RecipeNames();

// "idle", "sensible", "exact" or a recipe name; null for anything else.
std::unique_ptr<BalancePlayer> MakeBalancePlayer(const std::string& name);

}  // namespace app
