/*
 * Implements the links of an effect's target chain and the table that maps a filter name to its
 * one shared instance. FindCountryFilter looks the name up in a Registry built on first use;
 * Filter then turns the economies from the previous link into a new list, while Validate checks
 * the parameter text without needing any game state. Some filters narrow their input, others
 * ignore it and pick from the level. Several also append term keys for the names they picked, in
 * the order of picking, and the term check counts on how many they add.
 */
#include "rules/TargetFilter.h"

#include "content/ParamText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace core {

using namespace param_text;

// The term check builds its expected keys from the same enum names in the same shape, so a change
// to either key format here must be made there too.
std::string CountryTitleTerm(CountryId id) { return "Countries/" + EnumName(id) + "/Title"; }
std::string ContinentTerm(Continent continent) { return "Continents/" + EnumName(continent); }

namespace {

// Keeps the economies whose home country passes the test, in input order. An economy whose
// home country has no record passes no characteristic test.
class CharacteristicFilter : public TargetFilter {
public:
    // The test lives as long as the registry, so it must own whatever it captures.
    explicit CharacteristicFilter(std::function<bool(const CountryData&)> test) : _test(std::move(test)) {}
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>& users, const std::string&,
                                   std::vector<std::string>&) const override {
        std::vector<UserState*> kept;
        for (UserState* u : users) {
            const CountryData* home = c.Content.GetCountry(u->CountryId);
            // An economy without a country record is dropped before the test runs, so the test can
            // take a reference.
            if (home && _test(*home)) kept.push_back(u);
        }
        return kept;
    }

private:
    std::function<bool(const CountryData&)> _test;
};

// The members named by a "," list; a piece that names none is reported and left out.
template <typename E>
std::vector<E> ParseNames(const std::string& param, std::vector<std::string>* bad) {
    // Pieces are trimmed, so spaces around the commas do not matter. Order and repeats are kept,
    // which is harmless because the filters only search the result.
    std::vector<E> members;
    for (auto piece : Split(param, ',')) {
        auto name = Trim(piece);
        if (auto e = EnumFromNameOrNumber<E>(name))
            members.push_back(*e);
        else if (bad)
            bad->emplace_back(name);
    }
    return members;
}

// Parses only to collect the bad pieces and discards the members. Two bad pieces Foo and Bar give
// a message starting with "Foo", "Bar" names no, followed by the enum's type name; an empty result
// means the list is well formed.
template <typename E>
std::string ValidateNames(const std::string& param) {
    std::vector<std::string> bad;
    ParseNames<E>(param, &bad);
    if (bad.empty()) return {};
    std::string list;
    for (auto& b : bad) list += (list.empty() ? "\"" : ", \"") + b + "\"";
    return fmt::format("{} names no {}", list, EnumNames<E>::TypeName);
}

// Runtime counterpart of ValidateNames: a bad piece costs a warning, and the good pieces still
// take effect.
template <typename E>
std::vector<E> NamesOrReport(const RuleContext& c, CountryFilterName filter, const std::string& param) {
    std::vector<std::string> bad;
    auto members = ParseNames<E>(param, &bad);
    if (!bad.empty()) {
        // The key holds the record, filter and parameter, so a filter that runs again and again
        // warns once, while a second filter in the same record with different text still gets its
        // own warning.
        std::string key = fmt::format("filter|{}|{}|{}", c.Record, static_cast<int>(filter), param);
        if (engine::Log::FirstTime(key))
            engine::Log::Warning("{}: filter {} with parameter \"{}\": {}; those pieces select nothing", c.Record,
                                 EnumName(filter), param, ValidateNames<E>(param));
    }
    return members;
}

class ContinentCountries : public TargetFilter {
public:
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>& users, const std::string& param,
                                   std::vector<std::string>&) const override {
        auto continents = NamesOrReport<Continent>(c, CountryFilterName::CONTINENT_COUNTRIES, param);
        std::vector<UserState*> kept;
        for (UserState* u : users) {
            const CountryData* home = c.Content.GetCountry(u->CountryId);
            if (home && std::find(continents.begin(), continents.end(), home->Continent()) != continents.end())
                kept.push_back(u);
        }
        return kept;
    }
    // Uses the same parser as Filter, so the content check and the running game agree on what
    // counts as a name.
    std::string Validate(const std::string& param) const override { return ValidateNames<Continent>(param); }
};

// Compares country ids directly, so unlike the continent filter it needs no country record. The
// result follows the order of users, not the order of the parameter.
class SelectedCountries : public TargetFilter {
public:
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>& users, const std::string& param,
                                   std::vector<std::string>&) const override {
        auto ids = NamesOrReport<CountryId>(c, CountryFilterName::SELECTED_COUNTRIES, param);
        std::vector<UserState*> kept;
        for (UserState* u : users)
            if (std::find(ids.begin(), ids.end(), u->CountryId) != ids.end()) kept.push_back(u);
        return kept;
    }
    std::string Validate(const std::string& param) const override { return ValidateNames<CountryId>(param); }
};

class AllAliveEnemies : public TargetFilter {
public:
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>& users, const std::string&,
                                   std::vector<std::string>&) const override {
        std::vector<UserState*> kept;
        // The player's own economy is left out by comparing country ids. Without a player, every
        // living economy is kept.
        for (UserState* u : users)
            if (u->IsAlive && !(c.Level.Player && u->CountryId == c.Level.Player->CountryId)) kept.push_back(u);
        return kept;
    }
};

// Draws one economy among the living ones handed on by the previous link. The player's economy is
// not excluded here, so which economies can be drawn depends on the links before this one.
class RandomAliveEnemy : public TargetFilter {
public:
    std::vector<UserState*> Filter(const RuleContext&, const std::vector<UserState*>& users, const std::string&,
                                   std::vector<std::string>& terms) const override {
        std::vector<UserState*> alive;
        for (UserState* u : users)
            if (u->IsAlive) alive.push_back(u);
        // Must come before the draw, which needs at least one candidate. In this case no term is
        // added either.
        if (alive.empty()) return {};
        // The upper bound of Range is exclusive, so with four candidates the index runs from 0 to
        // 3.
        UserState* drawn =
            alive[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(alive.size())))];
        terms.push_back(CountryTitleTerm(drawn->CountryId));
        return {drawn};
    }
};

// Draws a continent, not an economy, so each continent present has the same chance however many
// economies it holds. Only the first economy found on it is returned: for economies on continents
// A, A and B, drawing A returns the first of the two.
class RandomContinentCountries : public TargetFilter {
public:
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>& users, const std::string&,
                                   std::vector<std::string>& terms) const override {
        std::vector<Continent> continents;
        // Runs parallel to continents: firstOn[i] is the first economy met on continents[i], so
        // both must grow together.
        std::vector<UserState*> firstOn;
        for (UserState* u : users) {
            const CountryData* home = c.Content.GetCountry(u->CountryId);
            if (!home) continue;
            if (std::find(continents.begin(), continents.end(), home->Continent()) == continents.end()) {
                continents.push_back(home->Continent());
                firstOn.push_back(u);
            }
        }
        if (continents.empty()) return {};
        size_t i = static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(continents.size())));
        terms.push_back(ContinentTerm(continents[i]));
        return {firstOn[i]};
    }
};

// Replaces whatever the previous link handed on with the player alone, so earlier narrowing in the
// chain is lost.
class PlayerCountries : public TargetFilter {
public:
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>&, const std::string&,
                                   std::vector<std::string>& terms) const override {
        if (!c.Level.Player) return {};
        terms.push_back(CountryTitleTerm(c.Level.Player->CountryId));
        // A non-owning pointer, valid only as long as the level keeps its player.
        return {c.Level.Player.get()};
    }
};

// Selects nothing itself: users passes through unchanged, and the work lies in the terms, one for
// each country that does not trade with the player. Their number therefore varies with the state
// of the game.
class NotTradingCountries : public TargetFilter {
public:
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>& users, const std::string&,
                                   std::vector<std::string>& terms) const override {
        const PlayerState* player = c.Level.Player.get();
        if (!player) return users;
        const CountryData* home = c.Content.GetCountry(player->CountryId);
        for (const CountryState& country : c.Level.Countries) {
            if (country.CountryId == player->CountryId) continue;
            bool agreed = std::find(player->TradeAgreements.begin(), player->TradeAgreements.end(),
                                    country.CountryId) != player->TradeAgreements.end();
            // An agreement counts if it was made in play or stands in the home country's record.
            // If that record is missing, only the ones in the player's own list count.
            if (!agreed && home) {
                const auto& initial = home->GetTradeAgreements();
                agreed = std::find(initial.begin(), initial.end(), country.CountryId) != initial.end();
            }
            // Both conditions are needed: a country with an agreement is still named when it
            // cannot trade with the player.
            if (!(country.CanTrade(player->CountryId) && agreed)) terms.push_back(CountryTitleTerm(country.CountryId));
        }
        return users;
    }
};

// Ignores the incoming list and draws from all economies of the level.
class RandomCountries : public TargetFilter {
public:
    static constexpr size_t TAKEN = 3;
    std::vector<UserState*> Filter(const RuleContext& c, const std::vector<UserState*>&, const std::string& param,
                                   std::vector<std::string>& terms) const override {
        // The authored number is read and bounded as authored, but three are always taken.
        int asked = ParseInt(param).value_or(0);
        asked = std::clamp(asked, 0, static_cast<int>(c.Content.Countries.size()));
        (void)asked;
        // The keys come from a generator made for this call, not from the shared one the other
        // random filters use.
        auto random = engine::Random::NewUnpredictable();
        std::vector<std::pair<int, UserState*>> keyed;
        for (UserState* u : c.Level.AllUsers()) keyed.emplace_back(random.NonNegative(), u);
        // Sorting by random keys shuffles the economies, so taking the first few draws without
        // repeats. Equal keys keep the level's order.
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<UserState*> drawn;
        // With fewer than three economies, all of them are taken and fewer terms are added.
        for (size_t i = 0; i < keyed.size() && i < TAKEN; ++i) {
            drawn.push_back(keyed[i].second);
            terms.push_back(CountryTitleTerm(keyed[i].second->CountryId));
        }
        return drawn;
    }
    std::string Validate(const std::string& param) const override {
        // Empty text is accepted because Filter reads it as 0.
        if (Trim(param).empty() || ParseInt(param)) return {};
        return "expected an integer";
    }
};

// Holds one filter per CountryFilterName, indexed by the enum's numeric value. Every slot must be
// filled, because FindCountryFilter dereferences the slot without a null test. A new filter name
// needs both a larger array and its own Put line.
struct Registry {
    TargetFilter plain;
    std::array<std::unique_ptr<TargetFilter>, 19> filters;
    template <typename F, typename... A>
    void Put(CountryFilterName name, A&&... a) {
        // The array index is not checked, so a name whose value is 19 or more would write past the
        // end.
        filters[static_cast<size_t>(name)] = std::make_unique<F>(std::forward<A>(a)...);
    }
    Registry() {
        using N = CountryFilterName;
        auto development = [](DevelopmentState s) {
            // Captures s by value because the returned test outlives this call.
            return [s](const CountryData& d) { return d.DevelopmentState() == s; };
        };
        auto climate = [](Climate s) { return [s](const CountryData& d) { return d.Climate() == s; }; };
        auto worth = [](Worth s) { return [s](const CountryData& d) { return d.Worth() == s; }; };
        Put<CharacteristicFilter>(N::POOR_COUNTRIES, development(DevelopmentState::Developing));
        Put<CharacteristicFilter>(N::RICH_COUNTRIES, development(DevelopmentState::Developed));
        Put<CharacteristicFilter>(N::TRANSITION_COUNTRIES, development(DevelopmentState::Transitional));
        // Complements the urbanized filter: an economy with a country record passes exactly one of
        // the two.
        Put<CharacteristicFilter>(N::RURAL_COUNTRIES, [](const CountryData& d) { return !d.IsUrbanized(); });
        Put<CharacteristicFilter>(N::URBANIZED_COUNTRIES, [](const CountryData& d) { return d.IsUrbanized(); });
        Put<CharacteristicFilter>(N::WARM_COUNTRIES, climate(Climate::Warm));
        Put<CharacteristicFilter>(N::COLD_COUNTRIES, climate(Climate::Cold));
        Put<CharacteristicFilter>(N::MODERATE_COUNTRIES, climate(Climate::Temperate));
        Put<CharacteristicFilter>(N::INNOVATIONVALUES_COUNTRIES, worth(Worth::Innovation));
        Put<CharacteristicFilter>(N::TRADITION_COUNTRIES, worth(Worth::Traditions));
        Put<CharacteristicFilter>(N::MIXEDVALUES_COUNTRIES, worth(Worth::Mixed));
        Put<ContinentCountries>(N::CONTINENT_COUNTRIES);
        Put<SelectedCountries>(N::SELECTED_COUNTRIES);
        Put<AllAliveEnemies>(N::ALL_ALIVE_ENEMIES);
        Put<RandomAliveEnemy>(N::RANDOM_ALIVE_ENEMY);
        Put<RandomContinentCountries>(N::RANDOM_CONTINENT_COUNTRIES);
        Put<PlayerCountries>(N::PLAYER_COUNTRIES);
        Put<NotTradingCountries>(N::NOT_TRADING_COUNTRIES);
        Put<RandomCountries>(N::RANDOM_COUNTRIES);
    }
};

const Registry& TheRegistry() {
    // Built on the first call and kept until the program ends, so references handed out stay
    // valid. The language guarantees a single construction even when threads race for it.
    static const Registry registry;
    return registry;
}

}  // namespace

std::vector<UserState*> TargetFilter::Filter(const RuleContext&, const std::vector<UserState*>&, const std::string&,
                                             std::vector<std::string>&) const {
    return {};
}

std::string TargetFilter::Validate(const std::string&) const { return {}; }

const TargetFilter& TargetFilter::FindCountryFilter(CountryFilterName name) {
    const auto& r = TheRegistry();
    auto index = static_cast<long long>(name);
    // Values outside the table, such as a number read from content, get the plain filter, which
    // selects nobody and accepts any parameter.
    if (index < 0 || index >= static_cast<long long>(r.filters.size())) return r.plain;
    return *r.filters[static_cast<size_t>(index)];
}

std::string ValidateFilterParam(const EffectFilter& filter) {
    return TargetFilter::FindCountryFilter(filter.CountriesFilter).Validate(filter.FilterParam);
}

}  // namespace core
