#pragma once

#include "core/PlayerOperations.h"

#include <string>
#include <vector>

namespace core {

// A small script of timed player operations, one per line:
//
//   # comment
//   day 30: key rate 0.08
//   day 40: sanction FreezeAssets RU
//   day 50: buy perk 12
//
// Actions: "key rate X", "individual tax X", "corporate tax X", "standard X" (national
// standard), "buy reserve CURRENCY", "sell reserve CURRENCY", "trade COUNTRY", "trade all" (asks every
// country that offers the trade button), "lift COUNTRY" (lifts the player's import restrictions
// against it, granted at QCMin + 0.2), "sanction TYPE
// COUNTRY" (ImportRestrictions, FreezeAssets, FundingBan; COUNTRY may be "rivalN", the N-th
// rival's home country), "buy perk ID", "buy any perk" (the cheapest one the player may buy
// and afford), "speed Played|Fast".
// An action runs once the day's cycle of that game day (DaysFromStart) has finished; actions of
// one day run in script order.
struct ScriptedAction {
    enum class Kind {
        KeyRate,
        IndividualTax,
        CorporateTax,
        Standard,
        BuyReserve,
        SellReserve,
        Trade,
        Sanction,
        BuyPerk,
        BuyAnyPerk,
        TradeAll,
        Speed,
        Lift
    };
    int Day = 0;
    int Line = 0;
    Kind What = Kind::KeyRate;
    float Value = 0.0f;
    int Id = 0;
    CurrencyType Currency = CurrencyType::Wons;
    CountryId Country = CountryId::US;
    // "rivalN" in place of a country: the home country of the level's N-th rival (1 = first),
    // so one script fits every faction.
    int Rival = 0;
    SanctionsType Sanction = SanctionsType::ImportRestrictions;
    GameSpeedState Speed = GameSpeedState::Played;
    std::string Text;
};

struct ActionScript {
    std::vector<ScriptedAction> Actions;  // in day order, script order within a day
    std::vector<std::string> Errors;      // "line N: why"

    static ActionScript Parse(const std::string& text);
};

// Runs the action; false when the game refused it (the screen would not have allowed it).
bool Execute(PlayerOperations& operations, const ScriptedAction& action);
// The country the action names, with "rivalN" resolved in the level; nothing when no such rival.
std::optional<CountryId> ActionCountry(const LevelState& level, const ScriptedAction& action);

}  // namespace core
