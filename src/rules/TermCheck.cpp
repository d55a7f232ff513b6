// The term part of the content check: which terms the content and the screens use, and whether
// the term table gives each of them, and only them, in every language with matching placeholders.

#include "content/FixedTerms.h"
#include "rules/ContentCheck.h"

#include <fmt/format.h>

#include <regex>
#include <set>

namespace core {

namespace {

// Global parameters a shown text may carry, filled by the level's providers.
const std::set<std::string> GLOBAL_PARAMS = {"PLAYER_COUNTRY", "KEYRATE_PLUS_TWO"};

// What a user of a term hands to its text. Args is a count, so with 3 the text may use {0}, {1}
// and {2}; By goes into the error messages.
struct TermUse {
    int Args = 0;
    std::string By;
    // Shown straight from the table, so global parameters in it are filled; news descriptions
    // carry the filters' names as arguments instead.
    bool Live = false;
};

// How many country or continent names an effect's filter chain hands to the news text, at
// least; variable is set when the number depends on the game.
int FilterTerms(const std::vector<EffectFilter>& filters, bool& variable) {
    int guaranteed = 0;
    // Set once a link may have shrunk the list. A random pick after that can find nobody and then
    // names nobody, so its name is no longer guaranteed.
    bool narrowed = false;
    for (const EffectFilter& f : filters) {
        switch (f.CountriesFilter) {
            case CountryFilterName::PLAYER_COUNTRIES:
                guaranteed += 1;
                break;
            case CountryFilterName::RANDOM_COUNTRIES:
                // Must match RandomCountries::TAKEN, which ignores the authored number.
                guaranteed += 3;
                break;
            case CountryFilterName::RANDOM_ALIVE_ENEMY:
            case CountryFilterName::RANDOM_CONTINENT_COUNTRIES:
                // A first RANDOM_ALIVE_ENEMY counts 1, and a RANDOM_COUNTRIES after it brings the
                // sum to 4. After a climate filter the same random pick counts 0 and sets variable
                // instead.
                if (narrowed)
                    variable = true;
                else
                    guaranteed += 1;
                narrowed = true;
                break;
            case CountryFilterName::NOT_TRADING_COUNTRIES:
                // Adds one name per country that does not trade with the player, a number known
                // only during play.
                variable = true;
                break;
            case CountryFilterName::ALL_ALIVE_ENEMIES:
                // Not treated as narrowing, so a random pick right after it still counts as one
                // sure name.
                break;
            default:
                narrowed = true;
        }
    }
    return guaranteed;
}

// The names a news release gives its description: the non-repeating effects before the first
// repeating one; an effect with rules may be skipped.
int NewsDescriptionArgs(const NewsData& n) {
    int guaranteed = 0;
    bool variable = false, uncertain = false;
    for (const EffectParam& e : n.Effect().EffectParams) {
        if (e.Periodicity.Repeatability != repeatability::Empty) break;
        // Stays set for later effects too: if an effect with rules is skipped, the names after it
        // move to other positions. With effects naming 1, then 3 under a rule, then 1, only the
        // first name is guaranteed and the result is 1.
        if (!e.Rules.empty()) uncertain = true;
        bool v = false;
        const int g = FilterTerms(e.Filters, v);
        if (uncertain && (g || v))
            variable = true;
        else
            guaranteed += g;
    }
    (void)variable;
    // Returning just the sure count makes CheckTerms report a text that relies on an argument
    // which may be absent.
    return guaranteed;
}

// The placeholders found in one text. Being sets, they ignore order and repetition, so a
// translation may reorder its arguments or use one twice.
struct Placeholders {
    std::set<int> Indices;
    std::set<std::string> Names;
    bool Stray = false;
    // Stray takes no part, since it is reported by its own message and says nothing about which
    // placeholders a text uses.
    bool operator==(const Placeholders& o) const { return Indices == o.Indices && Names == o.Names; }
    std::string Describe() const {
        std::string s;
        for (int i : Indices) s += fmt::format("{}{{{}}}", s.empty() ? "" : " ", i);
        for (auto& n : Names) s += fmt::format("{}{{[{}]}}", s.empty() ? "" : " ", n);
        return s.empty() ? "none" : s;
    }
};

// Recognises numbered placeholders, with or without a format such as {0:N2} or {0,5}, and global
// parameters such as {[PLAYER_COUNTRY]}. The pattern is static so that it is compiled once and not
// for each text.
Placeholders Scan(const std::string& text) {
    static const std::regex token(R"(\{(\d+)(?:[,:][^{}]*)?\}|\{\[([A-Z_]+)\]\})");
    Placeholders p;
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        // Exactly one of the two groups takes part in a match: the first for a number, the second
        // for a name.
        if ((*it)[1].matched)
            p.Indices.insert(std::stoi((*it)[1].str()));
        else
            p.Names.insert((*it)[2].str());
    }
    // With the valid tokens cut out, any brace left over is malformed. "{0} of {x}" leaves " of
    // {x}" and so counts as stray.
    const std::string rest = std::regex_replace(text, token, "");
    p.Stray = rest.find_first_of("{}") != std::string::npos;
    return p;
}

// Collects the terms that should exist, keyed by term. The enum loops ask for a term for every
// member, whether or not the content uses it.
std::map<std::string, TermUse> UsedTerms(const ContentSet& c, const std::vector<FixedTerm>& fixed) {
    std::map<std::string, TermUse> used;
    auto use = [&](std::string key, int args, std::string by, bool live) {
        // Assignment replaces an earlier use of the same key, so the last one registered decides
        // Args, By and Live.
        used[std::move(key)] = TermUse{args, std::move(by), live};
    };
    for (const PerkData& p : c.Perks) {
        const std::string by = fmt::format("perks.json record ({})", p.Id());
        use(fmt::format("Perks/{}/Name", p.Id()), 0, by, false);
        use(fmt::format("Perks/{}/Description", p.Id()), 0, by, false);
    }
    for (const NewsData& n : c.News) {
        const std::string by = fmt::format("news.json record ({})", n.Id());
        // The category pointer may be null; such news counts as ordinary news.
        const bool joke = n.NewsCategory() && n.NewsCategory()->Category() == NewsCategory::Joke;
        use(fmt::format("News/{}/Name", n.Id()), 0, by, true);
        // A joke's description gets no arguments but may carry global parameters; for other news
        // it is the other way round.
        if (joke)
            use(fmt::format("News/{}/Description", n.Id()), 0, by, true);
        else
            use(fmt::format("News/{}/Description", n.Id()), NewsDescriptionArgs(n), by, false);
    }
    for (auto& [name, v] : EnumNames<CountryId>::Members)
        use(fmt::format("Countries/{}/Title", name), 0, "CountryId", false);
    for (auto& [name, v] : EnumNames<FractionId>::Members) {
        use(fmt::format("Fractions/{}/Title", name), 0, "FractionId", false);
        use(fmt::format("Fractions/{}/Currency", name), 0, "FractionId", false);
    }
    for (auto& [name, v] : EnumNames<IndustryId>::Members)
        use(fmt::format("Industries/{}/Title", name), 0, "IndustryId", false);
    for (auto& [name, v] : EnumNames<CurrencyType>::Members)
        use(fmt::format("Currencies/{}", name), 0, "CurrencyType", false);
    for (auto& [name, v] : EnumNames<Continent>::Members)
        use(fmt::format("Continents/{}", name), 0, "Continent", false);
    // A set, so countries that share a difficulty ask for its term once.
    std::set<int> grades;
    for (const CountryData& country : c.Countries) grades.insert(country.Difficulty());
    for (int g : grades)
        use(fmt::format("CommonUI/FractionInfo/Difficulty/{}", g), 0, "countries.json difficulty", true);
    for (const FixedTerm& t : fixed) use(t.Key, t.Args, "the screens", true);
    return used;
}

}  // namespace

// Compares both directions: terms used but missing from the table, then table rows that nothing
// uses. Each remaining row is checked language by language and finally across languages. Every
// problem is collected, none ends the check.
std::vector<std::string> CheckTerms(const ContentSet& c, const TermTable& table) {
    std::vector<std::string> errors;
    auto err = [&](std::string s) { errors.push_back(std::move(s)); };
    const auto used = UsedTerms(c, table.Fixed);
    const auto& langs = table.Languages;
    // Needs its own pass, because the loop below sees only keys that the table has.
    for (auto& [key, u] : used)
        if (!table.Texts.count(key)) err(fmt::format("terms.tsv: term \"{}\" is missing (used by {})", key, u.By));
    for (auto& [key, texts] : table.Texts) {
        auto it = used.find(key);
        if (it == used.end()) {
            err(fmt::format("terms.tsv: term \"{}\" is used by nothing", key));
            continue;
        }
        const TermUse& u = it->second;
        std::vector<Placeholders> found;
        for (size_t l = 0; l < langs.size(); ++l) {
            // A row with fewer columns than languages reads as empty text, so it is reported as
            // having no text instead of being read past its end.
            const std::string text = l < texts.size() ? texts[l] : std::string();
            const std::string at = fmt::format("terms.tsv: term \"{}\" [{}]", key, langs[l]);
            if (text.find_first_not_of(" \t\r\n") == std::string::npos) err(at + ": no text");
            Placeholders p = Scan(text);
            if (p.Stray) err(at + ": a stray '{' or '}' breaks text formatting");
            // Indices start at 0, so a term that is handed one argument may use {0} but not {1}.
            for (int i : p.Indices)
                if (i >= u.Args)
                    err(fmt::format("{}: uses {{{}}} but {} hands it {} argument(s)", at, i, u.By, u.Args));
            for (auto& name : p.Names) {
                if (!GLOBAL_PARAMS.count(name))
                    err(fmt::format("{}: unknown global parameter {{[{}]}}", at, name));
                else if (!u.Live)
                    err(fmt::format("{}: global parameter {{[{}]}} is not filled in this text", at, name));
            }
            found.push_back(std::move(p));
        }
        // Each language is compared with the first one only. If the first has {0} {1} and the
        // third just {0}, one message names those two.
        for (size_t l = 1; l < found.size(); ++l)
            if (!(found[l] == found[0]))
                err(fmt::format("terms.tsv: term \"{}\": placeholders differ: {} has {}, {} has {}", key, langs[0],
                                found[0].Describe(), langs[l], found[l].Describe()));
    }
    return errors;
}

}  // namespace core
