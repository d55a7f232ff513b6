/*
 * Walks a loaded ContentSet kind by kind and adds a message to one list for each broken rule, so a
 * single run reports problems from different kinds of record together. A problem does not end the
 * walk, which means later steps have to cope with records already reported, such as a faction
 * without countries or an industry without a record. Checks that follow links between rules run
 * last on the same set and their messages are appended. LoadAndCheckContent puts the loader's own
 * errors first, and skips the walk when the directory or one of its files is missing.
 */
#include "rules/ContentCheck.h"

#include "rules/RuleCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace core {

namespace {
// All three channels must differ by less than 0.01. Reds of 0.500 and 0.505 count as alike, while
// a gap of 0.02 in a single channel is enough to tell two colours apart.
bool SameColor(const ColorData& a, const ColorData& b) {
    return std::abs(a.R - b.R) < 0.01f && std::abs(a.G - b.G) < 0.01f && std::abs(a.B - b.B) < 0.01f;
}
// The calendar has no leap years.
int DaysInMonth(int m) {
    // A number outside 1 to 12 falls through to 31, so the caller has to test the month first. 29
    // February is refused in every year.
    if (m == 2) return 28;
    if (m == 4 || m == 6 || m == 9 || m == 11) return 30;
    return 31;
}
}  // namespace

std::vector<std::string> CheckContent(const ContentSet& c) {
    std::vector<std::string> errors;
    auto err = [&](std::string s) { errors.push_back(std::move(s)); };

    // Countries: exactly one per CountryId but EU.
    std::map<CountryId, int> countryCount;
    // Records are counted first and the enum's names walked afterwards; a loop over the records
    // alone could not notice a country that has none.
    for (auto& country : c.Countries) ++countryCount[country.Id()];
    for (auto& [name, value] : EnumNames<CountryId>::Members) {
        CountryId id = static_cast<CountryId>(value);
        // Asking count() first keeps operator[] from adding empty entries for absent countries.
        int n = countryCount.count(id) ? countryCount[id] : 0;
        if (id == CountryId::EU) {
            if (n > 0) err("countries.json: EU is not a market of its own and must have no record");
        } else if (n == 0) {
            err(fmt::format("countries.json: no record for country {}", name));
        } else if (n > 1) {
            err(fmt::format("countries.json: {} records for country {}", n, name));
        }
    }
    for (auto& country : c.Countries) {
        std::string where = fmt::format("countries.json: record ({})", EnumName(country.Id()));
        if (!country.Currency()) err(where + ": field \"currency\": names no currency");
        if (country.Wealth() < 0.0f) err(where + ": field \"wealth\": must not be negative");
        if (country.Population() < 0) err(where + ": field \"population\": must not be negative");
        // The value is a fraction although the message speaks in percent: 0.075 here is 7.5
        // percent.
        if (country.Unemployment() < 0.0f || country.Unemployment() > 1.0f)
            err(where + ": field \"unemployment\": a percentage from 0 to 100");
        // The country itself is tested before the lookup, because its own record exists and the
        // lookup would accept it.
        for (CountryId partner : ParseCountryIdList(country.TradeAgreementsText())) {
            if (partner == country.Id())
                err(where + ": field \"tradeAgreements\": names the country itself");
            else if (!c.GetCountry(partner))
                err(fmt::format("{}: field \"tradeAgreements\": {} has no country record", where, EnumName(partner)));
        }
    }
    // Rival colours tell competitors apart on the globe: no two alike, none like the player's.
    for (size_t i = 0; i < c.Countries.size(); ++i) {
        // Starting at i + 1 reports a pair once and never compares a record with itself. Three
        // countries of one colour give three messages, one per pair.
        for (size_t j = i + 1; j < c.Countries.size(); ++j)
            if (SameColor(c.Countries[i].Color(), c.Countries[j].Color()))
                err(fmt::format("countries.json: countries {} and {} have the same colour",
                                EnumName(c.Countries[i].Id()), EnumName(c.Countries[j].Id())));
        if (SameColor(c.Countries[i].Color(), c.PlayerColor))
            err(fmt::format("countries.json: record ({}): field \"color\": the same as the player's colour",
                            EnumName(c.Countries[i].Id())));
    }

    // Currencies: one record per type at most.
    std::set<CurrencyType> currencies;
    // insert().second is false when the type is already in the set, so the first record passes and
    // each further one is reported.
    for (auto& cur : c.Currencies)
        if (!currencies.insert(cur.Type()).second)
            err(fmt::format("currencies.json: currency {} is listed twice", EnumName(cur.Type())));

    // Industries: exactly one per IndustryId, each with enough rival candidates.
    std::map<IndustryId, int> industryCount;
    for (auto& ind : c.Industries) ++industryCount[ind.Id()];
    for (auto& [name, value] : EnumNames<IndustryId>::Members) {
        int n = industryCount.count(static_cast<IndustryId>(value)) ? industryCount[static_cast<IndustryId>(value)] : 0;
        if (n == 0) err(fmt::format("industries.json: no record for industry {}", name));
        if (n > 1) err(fmt::format("industries.json: {} records for industry {}", n, name));
    }
    for (auto& ind : c.Industries) {
        std::string where = fmt::format("industries.json: record ({})", EnumName(ind.Id()));
        auto candidates = ParseCountryIdList(ind.EnemiesText());
        // The set drops repeats, and the minimum is measured on the set. Nine entries with one
        // country named twice leave 8 candidates: the repeat is reported, but the minimum of 8 is
        // met.
        std::set<CountryId> unique(candidates.begin(), candidates.end());
        if (unique.size() != candidates.size()) err(where + ": field \"enemies\": a country is listed twice");
        if (static_cast<int>(unique.size()) < MIN_RIVAL_CANDIDATES)
            err(fmt::format("{}: field \"enemies\": {} rival candidates, at least {} needed", where, unique.size(),
                            MIN_RIVAL_CANDIDATES));
        for (CountryId id : candidates)
            if (!c.GetCountry(id))
                err(fmt::format("{}: field \"enemies\": {} has no country record", where, EnumName(id)));
        const DateEntry& d = ind.StartDate();
        // The month is tested before DaysInMonth is called, as that function does not refuse a bad
        // month. 31.4. fails because April has 30 days; the year is not tested.
        if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > DaysInMonth(d.Month))
            err(fmt::format("{}: field \"startDate\": {}.{}.{} is not a calendar date", where, d.Day, d.Month, d.Year));
        // Written as a negated comparison so that NaN is refused as well; "<= 0" would let it
        // through.
        if (!(ind.Price() > 0.0f)) err(where + ": field \"price\": must be above 0");
        if (!(ind.QC() > 0.0f)) err(where + ": field \"qc\": must be above 0");
    }

    // Rival profiles: one per type, enough for the largest game.
    std::set<EnemyType> profileTypes;
    for (auto& p : c.EnemyProfiles) {
        std::string where = fmt::format("enemy_profiles.json: record ({})", EnumName(p.Type()));
        if (!profileTypes.insert(p.Type()).second) err(where + ": a second profile of this type is never used");
        if (!(p.QC() > 0.0f)) err(where + ": field \"qc\": must be above 0");
        if (!(p.PriceMultiplier() > 0.0f)) err(where + ": field \"priceMultiplier\": must be above 0");
    }
    // This counts records, not distinct types; a repeated type has its own message above.
    if (static_cast<int>(c.EnemyProfiles.size()) < MIN_RIVAL_CANDIDATES)
        err(fmt::format("enemy_profiles.json: {} profiles, at least {} needed", c.EnemyProfiles.size(),
                        MIN_RIVAL_CANDIDATES));

    // Factions.
    std::set<FractionId> fractions;
    bool anyAvailable = false;
    for (auto& f : c.Fractions) {
        std::string where = fmt::format("fractions.json: record ({})", EnumName(f.Id()));
        if (!fractions.insert(f.Id()).second) err(where + ": the faction is listed twice");
        if (f.Id() == FractionId::EU) err(where + ": EU is not a playable faction and must have no record");
        // Once one faction is available the flag stays true, so the message after the loop appears
        // only when none is.
        anyAvailable = anyAvailable || f.Available();
        if (f.Countries().empty()) err(where + ": field \"countries\": a faction needs at least its home country");
        for (CountryId id : f.Countries())
            if (!c.GetCountry(id))
                err(fmt::format("{}: field \"countries\": {} has no country record", where, EnumName(id)));
        if (f.Industries().empty()) err(where + ": field \"industries\": the faction offers no industry");
        if (!c.GetCurrency(f.Currency()))
            err(fmt::format("{}: field \"currency\": no currency {} in currencies.json", where,
                            EnumName(f.Currency())));
        // The rest of the loop needs a home country, and front() on an empty list is undefined.
        // The empty list has been reported above.
        if (f.Countries().empty()) continue;
        // The order of the list matters: its first country is the home country.
        CountryId home = f.Countries().front();
        for (IndustryId indId : f.Industries()) {
            const IndustryData* ind = c.GetIndustry(indId);
            if (!ind) {
                err(fmt::format("{}: field \"industries\": {} has no industry record", where, EnumName(indId)));
                continue;
            }
            // Only the home country is compared with the candidates; the faction's other countries
            // may be rivals. The loop over industries continues after a hit, so each industry in
            // conflict gets a message.
            auto candidates = ParseCountryIdList(ind->EnemiesText());
            if (std::find(candidates.begin(), candidates.end(), home) != candidates.end())
                err(fmt::format("{}: home country {} is a rival candidate of industry {}, which the faction plays",
                                where, EnumName(home), EnumName(indId)));
        }
    }
    if (!anyAvailable) err("fractions.json: no faction is available to play");

    // Perks and news: unique ids, sound links.
    std::set<int> perkIds;
    for (auto& p : c.Perks) {
        std::string where = fmt::format("perks.json: record ({})", p.Id());
        if (!perkIds.insert(p.Id()).second) err(where + ": the perk id is used twice");
        if (p.Industries().empty()) err(where + ": field \"industries\": no game offers the perk");
        if (p.Price() < 0) err(where + ": field \"price\": must not be negative");
        // Compares addresses, not ids, so p has to be a reference to the record inside c.Perks. A
        // copy would have another address and never match.
        for (const PerkData* x : p.Exclusion())
            if (x == &p) err(where + ": field \"exclusion\": the perk excludes itself");
    }
    std::set<int> newsIds;
    for (auto& n : c.News) {
        std::string where = fmt::format("news.json: record ({})", n.Id());
        if (!newsIds.insert(n.Id()).second) err(where + ": the news id is used twice");
        // The category pointer is tested before it is followed, so news without a category skips
        // this rule. Other categories may use ids of 0 or below.
        if (n.NewsCategory() && n.NewsCategory()->Category() == NewsCategory::Joke && n.Id() <= 0)
            err(where + ": field \"id\": joke news need an id above 0");
    }
    std::set<NewsCategory> newsCategories;
    for (auto& nc : c.NewsCategories)
        if (!newsCategories.insert(nc.Category()).second)
            err(fmt::format("news_categories.json: category {} is listed twice", EnumName(nc.Category())));
    // The grammar of every condition, effect and filter parameter, then the ids they name and
    // whether every perk can be bought.
    for (auto* more : {&CheckRuleParameters, &CheckRuleParams, &CheckPerkReachability})
        for (auto& e : (*more)(c)) err(std::move(e));
    return errors;
}

// The loaded content is returned even when there are errors, so a caller has to look at Errors
// before it starts a game.
ContentLoadResult LoadAndCheckContent(const std::string& dir) {
    ContentLoadResult r = ContentLoader::LoadDirectory(dir);
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // directory, and the loader's result goes back as it is.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return r;
    // Without its files the whole-content check would only repeat that they are missing.
    for (auto& e : r.Errors)
        if (e.find("the file is missing") != std::string::npos) return r;
    // Loader errors other than a missing file do not stop the whole check, so both kinds show up
    // in one run. That choice hangs on the words "the file is missing" in the loader's message: if
    // they change there, the search above has to change too.
    auto more = CheckContent(*r.Content);
    r.Errors.insert(r.Errors.end(), more.begin(), more.end());
    return r;
}

}  // namespace core
