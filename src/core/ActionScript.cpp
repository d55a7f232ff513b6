/*
 * Reads a text script into a list of player actions sorted by day, and carries out single actions
 * on a running game. Parse strips comments, checks the "day N" head and hands the words after the
 * colon to ParseAction, which fills one ScriptedAction or returns an error text. Bad lines are
 * left out of the list and reported, so the rest of the script stays usable. Execute later
 * resolves the country against the level and passes the action to PlayerOperations, whose answer
 * it returns for nearly every kind.
 */
#include "core/ActionScript.h"

#include "content/ParamText.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace core {

using namespace param_text;

namespace {

// Runs of blanks count as one gap, so extra spaces between words do not matter. The words are
// copies and do not depend on the line they came from.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Returns an error text, or an empty one on success. "rival3" sets Rival to 3 and leaves Country
// at its default. Whether the level has that many rivals is unknown while parsing; ActionCountry
// settles it at run time.
std::string ParseCountry(const std::string& word, ScriptedAction& a) {
    if (word.rfind("rival", 0) == 0) {
        auto n = ParseInt(std::string_view(word).substr(5));
        if (!n || *n < 1 || *n > 8) return fmt::format("\"{}\": rivals are rival1 to rival8", word);
        a.Rival = *n;
        return {};
    }
    auto c = EnumFromName<CountryId>(word);
    if (!c) return fmt::format("\"{}\" is no country", word);
    a.Country = *c;
    return {};
}

// Parses the part after "day N:"; returns the error text or empty.
std::string ParseAction(const std::vector<std::string>& w, ScriptedAction& a) {
    using K = ScriptedAction::Kind;
    // The bounds test lets "key rate" without a number end in an error text instead of a read past
    // the last word.
    auto number = [&](size_t i) -> std::optional<float> { return i < w.size() ? ParseFloat(w[i]) : std::nullopt; };
    auto needValue = [&](K kind, size_t i) -> std::string {
        auto v = number(i);
        // The size must be exactly i + 1, so trailing words are refused: "key rate 0.08" has three
        // words with the number at index 2.
        if (!v || w.size() != i + 1) return "expected one number";
        a.What = kind;
        a.Value = *v;
        return {};
    };
    if (w.size() >= 2 && w[0] == "key" && w[1] == "rate") return needValue(K::KeyRate, 2);
    if (w.size() >= 2 && w[0] == "individual" && w[1] == "tax") return needValue(K::IndividualTax, 2);
    if (w.size() >= 2 && w[0] == "corporate" && w[1] == "tax") return needValue(K::CorporateTax, 2);
    if (!w.empty() && w[0] == "standard") return needValue(K::Standard, 1);
    if (w.size() == 3 && (w[0] == "buy" || w[0] == "sell") && w[1] == "reserve") {
        auto c = EnumFromName<CurrencyType>(w[2]);
        if (!c) return fmt::format("\"{}\" is no currency", w[2]);
        a.What = w[0] == "buy" ? K::BuyReserve : K::SellReserve;
        a.Currency = *c;
        return {};
    }
    // Has to stand before the general "trade" form, which would take "all" for a country name and
    // refuse it.
    if (w.size() == 2 && w[0] == "trade" && w[1] == "all") {
        a.What = K::TradeAll;
        return {};
    }
    if (w.size() == 2 && w[0] == "trade") {
        // What is set only after the country has been read. On an error the caller drops the
        // half-filled action.
        if (auto why = ParseCountry(w[1], a); !why.empty()) return why;
        a.What = K::Trade;
        return {};
    }
    if (w.size() == 2 && w[0] == "lift") {
        if (auto why = ParseCountry(w[1], a); !why.empty()) return why;
        a.What = K::Lift;
        return {};
    }
    if (w.size() == 3 && w[0] == "sanction") {
        auto s = SanctionsTypeFromName(w[1]);
        if (!s) return fmt::format("\"{}\" is no sanction (ImportRestrictions, FreezeAssets, FundingBan)", w[1]);
        if (auto why = ParseCountry(w[2], a); !why.empty()) return why;
        a.What = K::Sanction;
        a.Sanction = *s;
        return {};
    }
    if (w.size() == 3 && w[0] == "buy" && w[1] == "any" && w[2] == "perk") {
        a.What = K::BuyAnyPerk;
        return {};
    }
    if (w.size() == 3 && w[0] == "buy" && w[1] == "perk") {
        // Only the form of the id is checked here; the parser has no content to look it up in.
        auto id = ParseInt(w[2]);
        if (!id) return "expected a perk id";
        a.What = K::BuyPerk;
        a.Id = *id;
        return {};
    }
    if (w.size() == 2 && w[0] == "speed") {
        // A paused calendar would never reach the next scripted day.
        if (w[1] == "Played")
            a.Speed = GameSpeedState::Played;
        else if (w[1] == "Fast")
            a.Speed = GameSpeedState::Fast;
        else
            return "expected Played or Fast";
        a.What = K::Speed;
        return {};
    }
    return "unknown action";
}

}  // namespace

ActionScript ActionScript::Parse(const std::string& text) {
    ActionScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted as well, so the reported number matches the line in
        // the script.
        ++number;
        // body is a view into line and dies with the next getline, which is why the action's Text
        // is made a string of its own.
        std::string_view body = line;
        if (auto hash = body.find('#'); hash != std::string_view::npos) body = body.substr(0, hash);
        body = Trim(body);
        if (body.empty()) continue;
        auto fail = [&](const std::string& why) { script.Errors.push_back(fmt::format("line {}: {}", number, why)); };
        size_t colon = body.find(':');
        // Without a colon the head is empty, and the test below refuses the line. With several
        // colons the first one ends the head.
        auto head = Words(body.substr(0, colon == std::string_view::npos ? 0 : colon));
        if (colon == std::string_view::npos || head.size() != 2 || head[0] != "day") {
            fail("expected \"day N: action\"");
            continue;
        }
        auto day = ParseInt(head[1]);
        // Day 0 is allowed.
        if (!day || *day < 0) {
            fail("the day is not a number of days");
            continue;
        }
        // A fresh action for each line, so that no country, rival or value carries over from the
        // line before.
        ScriptedAction action;
        action.Day = *day;
        action.Line = number;
        action.Text = std::string(Trim(body.substr(colon + 1)));
        if (auto why = ParseAction(Words(body.substr(colon + 1)), action); !why.empty()) {
            fail(why);
            continue;
        }
        script.Actions.push_back(std::move(action));
    }
    // The sort must be stable to keep script order within a day: lines for days 40, 10, 40 become
    // 10, then the first 40, then the second.
    std::stable_sort(script.Actions.begin(), script.Actions.end(),
                     [](const ScriptedAction& a, const ScriptedAction& b) { return a.Day < b.Day; });
    return script;
}

// Rival counts from 1, and 0 means that a country was named directly. With three rivals in the
// level, rival3 reads index 2 and rival4 gives nothing.
std::optional<CountryId> ActionCountry(const LevelState& level, const ScriptedAction& a) {
    if (a.Rival == 0) return a.Country;
    if (static_cast<size_t>(a.Rival) > level.Enemies.size()) return std::nullopt;
    return level.Enemies[static_cast<size_t>(a.Rival - 1)]->CountryId;
}

bool Execute(PlayerOperations& ops, const ScriptedAction& a) {
    using K = ScriptedAction::Kind;
    // Resolved for every kind, even those that need no country. They keep Rival at 0, so this
    // never stops them.
    auto country = ActionCountry(ops.Level(), a);
    if (!country) return false;
    switch (a.What) {
        case K::KeyRate:
            return ops.SetKeyRate(a.Value);
        case K::IndividualTax:
            return ops.SetIndividualTaxRate(a.Value);
        case K::CorporateTax:
            return ops.SetCorporateTaxRate(a.Value);
        case K::Standard:
            return ops.SetNationalStandard(a.Value);
        case K::BuyReserve:
            return ops.BuyReserve(a.Currency);
        case K::SellReserve:
            return ops.SellReserve(a.Currency);
        case K::Trade:
            return ops.ConcludeTradeAgreement(*country);
        case K::TradeAll: {
            bool any = false;
            std::vector<CountryId> ids;
            // The ids are gathered before the first agreement, so the loop below does not depend
            // on the country list staying unchanged during the calls.
            for (const CountryState& c : ops.Level().Countries) ids.push_back(c.CountryId);
            // The call stands left of "||" on purpose: the other way round, the first success
            // would skip all later countries. The result is true if at least one agreed.
            for (CountryId id : ids) any = ops.ConcludeTradeAgreement(id) || any;
            return any;
        }
        case K::Sanction:
            return ops.ApplySanction(*country, a.Sanction);
        case K::Lift:
            return ops.LiftImportRestrictions(*country);
        case K::BuyPerk:
            return ops.BuyPerk(a.Id);
        case K::BuyAnyPerk: {
            // With a budget of 25 and accessible perks at 30, 20 and 20, the first one at 20 is
            // chosen, since only a strictly lower price replaces it. When nothing is affordable
            // the result is false and BuyPerk is not called.
            const PerkState* cheapest = nullptr;
            const PlayerState& player = *ops.Level().Player;
            for (const PerkState& p : player.Perks)
                if (p.State == PerkStateType::Accessible && p.GetPrice(player) <= player.Budjet &&
                    (!cheapest || p.GetPrice(player) < cheapest->GetPrice(player)))
                    cheapest = &p;
            return cheapest && ops.BuyPerk(cheapest->PerkId);
        }
        case K::Speed:
            ops.SetGameSpeed(a.Speed);
            return true;
    }
    return false;
}

}  // namespace core
