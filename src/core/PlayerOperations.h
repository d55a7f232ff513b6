#pragma once

#include "core/LevelController.h"
#include "core/PolicySliders.h"

#include <functional>
#include <string>

namespace core {

class GameManager;

// Why the player's operation would be refused; None when it would go through. A screen greys its
// button out by the same check the operation makes, and can say why.
enum class Refusal {
    None,
    GameOver,          // the level has ended
    UnknownCountry,    // no such market in the level
    OwnCountry,        // the player's own home market
    NotTradable,       // the rules offer no trade there (agreement, share held, shut out, locked)
    QualityTooLow,     // the country asks for more quality than the player has
    NotEnoughBudget,   // the budget does not cover it
    NotEnoughReserve,  // the reserve does not cover the sale
    NotInHomeMarket,   // an import restriction needs the target selling in the home market
    AlreadyApplied,    // this sanction is already in force, or being answered
    UnknownPerk,       // not a perk of the player's tree
    NotAccessible,     // the perk's prerequisites are not met, or it is bought already
    NoRewardReady,     // no rewarded advertisement can be offered now
    Pending,           // the same negotiation is under way, or an import restriction awaits its answer
    NoRestrictions,    // nothing to lift: the player restricts no imports from the country
};
// The term that explains a refusal ("CommonUI/Refusal/<name>"); empty for None.
std::string RefusalTerm(Refusal refusal);
const char* RefusalName(Refusal refusal);

// Everything the player does to a running game, with the same checks the screens make, so that
// screens, tests, tutorials and the balance harness all act alike. Each operation returns whether
// it changed anything.
class PlayerOperations {
public:
    // One step on the central bank screen, in budget and reserve units alike.
    static constexpr int RATE = 500;
    // The highest national standard the standards window allows.
    static constexpr float MAX_NATIONAL_STANDARD = PolicySliders::NATIONAL_STANDARD.Max;
    // The sanctions window's wait for the target's answer, in real seconds.
    static constexpr float SANCTIONS_FEEDBACK_DURATION = 10.0f;

    PlayerOperations(LevelController& controller, GameManager& gameManager)
        : _controller(controller), _gameManager(gameManager) {}

    // Rates are fractions (0.05 is 5 %), kept within the range and on the steps of their
    // sliders (PolicySliders).
    bool SetIndividualTaxRate(float rate);
    bool SetCorporateTaxRate(float rate);
    bool SetKeyRate(float rate);
    // The minimum quality the home market demands: on the standards slider's steps, at most
    // MAX_NATIONAL_STANDARD and at most the best quality a competitor offers now, never below 0.
    bool SetNationalStandard(float value);

    // Moves RATE from the budget into the currency's reserve (purchase) or back (sale); a
    // purchase needs RATE in the budget, a sale RATE in that reserve. Trading the faction's own
    // currency is not recorded as a currency transaction. Then the transaction's inflation
    // effects follow, as after the central bank screen's step.
    bool BuyReserve(CurrencyType currency);
    bool SellReserve(CurrencyType currency);
    Refusal CanBuyReserve(CurrencyType currency);
    Refusal CanSellReserve(CurrencyType currency);

    // A trade agreement may be asked for only where the trade button is offered (and not while
    // the same request is under way); it is granted when the player's quality reaches the
    // country's QCMin. The request itself costs nothing.
    Refusal CanRequestTradeAgreement(CountryId country);
    // The trading window's request: decided now, answered after the negotiation's real-time wait
    // (NegotiationSeconds), when a granted agreement is made (once) and the country's highlight
    // goes off, then onDone(granted). Nothing, with *why set, when refused. Dropping the ticket
    // before the answer ends the negotiation silently.
    NegotiationTicket RequestTradeAgreement(CountryId country, std::function<void(bool)> onDone,
                                            Refusal* why = nullptr);
    // Makes the agreement (once) and switches the country's highlight off; false when it was
    // there already.
    bool CommitTradeAgreement(CountryId country);
    // Asks and, when granted, concludes at once (scripts and the balance harness).
    bool ConcludeTradeAgreement(CountryId country);
    // Whether the trade button is offered for the market (the rules' CanShowTradeButton).
    Refusal CanOfferTrade(CountryId country);
    Refusal CanConcludeTradeAgreement(CountryId country);

    // Lifting the player's import restrictions against a country: offered where the home market
    // holds an embargo entry for it and no restriction awaits its answer. Granted when the
    // player's quality reaches the country's QCMin + LIFT_QUALITY_MARGIN.
    static constexpr float LIFT_QUALITY_MARGIN = 0.2f;
    Refusal CanLiftImportRestrictions(CountryId country);
    // The cancel-restrictions window's request, answered like a trade request.
    NegotiationTicket RequestLiftImportRestrictions(CountryId country, std::function<void(bool)> onDone,
                                                    Refusal* why = nullptr);
    // Removes the embargo entries between the two countries both ways and makes the trade
    // agreement (once).
    void CommitLiftImportRestrictions(CountryId country);
    // Asks and, when granted, lifts at once (scripts).
    bool LiftImportRestrictions(CountryId country);

    // The sanctions window's buttons: an import restriction only against a competitor in the home
    // market and not while one is being answered; frozen assets and a funding ban once per
    // country. onComplete gets whether the target retaliated, after the feedback time (also
    // raised as the level's OnSanctionAnswered).
    Refusal CanApplySanction(CountryId country, SanctionsType type);
    bool ApplySanction(CountryId country, SanctionsType type, std::function<void(bool)> onComplete = nullptr,
                       float feedbackDuration = SANCTIONS_FEEDBACK_DURATION);

    // Buys a perk of the player's tree that is Accessible and affordable.
    bool BuyPerk(int perkId);
    Refusal CanBuyPerk(int perkId);

    // The reward of a rewarded advertisement watched to the end: AD_REWARD more budget.
    static constexpr float AD_REWARD = 1000.0f;
    bool GrantAdReward();

    // The time control panel: remembers the choice and applies it.
    void SetGameSpeed(GameSpeedState state);
    // A tap on the toggle that is already on only records the choice, so leaving a screen that
    // paused the game brings that speed back.
    void SelectGameSpeed(GameSpeedState state) { _controller.SelectedGameSpeed = state; }
    // Screens that need the player's attention pause the game and bring back the chosen speed
    // when they close.
    void PauseForScreen() { _controller.SetGameSpeed(GameSpeedState::Paused); }
    void RestoreGameSpeed() { _controller.RestoreGameSpeed(); }

    LevelState& Level() { return _controller.Level(); }
    GameManager& Manager() { return _gameManager; }

private:
    bool ReserveStep(CurrencyType currency, bool purchase);
    NegotiationTicket StartNegotiation(const WaitKey& key, bool granted, float seconds, std::function<void()> commit,
                                       std::function<void(bool)> onDone);

    LevelController& _controller;
    GameManager& _gameManager;
};

// Reads the names used in scripts and on the command line: "ImportRestrictions", ...
std::optional<SanctionsType> SanctionsTypeFromName(std::string_view name);

}  // namespace core
