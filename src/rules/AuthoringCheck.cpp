/*
 * Looks through perk and news content for mistakes that make a record pointless or contradictory,
 * and gathers a message for each instead of stopping at the first. CheckAuthoring is the entry
 * point: it walks the parsed perks, then the news, and hands each record to the helpers with the
 * industries it belongs to and a text saying where it sits. The parsed records give the values and
 * the raw JSON, matched by id, gives the field names. The helpers share no state but the list of
 * errors they append to. Totals over the whole content are judged after each walk, once the counts
 * are complete.
 */
#include "rules/AuthoringCheck.h"

#include "content/ParamText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>

namespace core {

namespace {

using namespace param_text;

using Errors = std::vector<std::string>;

// The calendar has no leap years.
constexpr std::array<int, 12> DAYS_IN_MONTH = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Null entries are skipped, while order and repeats are kept: the check for an industry listed
// twice depends on the repeats still being here.
std::vector<IndustryId> IdsOf(const std::vector<const IndustryData*>& industries) {
    std::vector<IndustryId> ids;
    for (const IndustryData* i : industries)
        if (i) ids.push_back(i->Id());
    return ids;
}

bool NewsIn(const NewsData& news, IndustryId industry) { return news.HasIndustry(industry); }

std::string IndustryList(const std::vector<IndustryId>& ids) {
    std::string out;
    for (IndustryId id : ids) out += (out.empty() ? "" : ", ") + EnumName(id);
    return out;
}

// Fields a record may have; a misspelt one would be ignored by the game without a word.
void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known, const std::string& where,
               Errors& errors) {
    // A value that is not an object has no field names to compare, so it passes here without a
    // message.
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "//") continue;  // authors' comments
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            errors.push_back(fmt::format("{}: unknown field \"{}\"", where, it.key()));
    }
}

// A record without rules arrives as a null value, which is not an array, and so passes. Rules are
// numbered from 0 in the messages.
void CheckRuleKeys(const nlohmann::json& rules, const std::string& where, Errors& errors) {
    if (!rules.is_array()) return;
    for (size_t i = 0; i < rules.size(); ++i)
        CheckKeys(rules[i], {"RuleName", "ParamType", "Params"}, fmt::format("{}: rule {}", where, i), errors);
}

// The raw perk or news records by id, for their field names.
std::map<int, const nlohmann::json*> ById(const nlohmann::json& records) {
    // The map points into the records it was given, so they must outlive it. Of several records
    // with the same id, emplace keeps the first. Only objects get in, which CheckRecordKeys relies
    // on when it calls value() on them.
    std::map<int, const nlohmann::json*> out;
    if (!records.is_array()) return out;
    for (const auto& r : records)
        if (r.is_object() && r.contains("id") && r["id"].is_number_integer()) out.emplace(r["id"].get<int>(), &r);
    return out;
}

void CheckRecordKeys(const nlohmann::json* raw, std::initializer_list<std::string_view> known, const std::string& where,
                     Errors& errors) {
    // Null means that no raw record has this id, so there are no names to check.
    if (!raw) return;
    CheckKeys(*raw, known, where, errors);
    CheckRuleKeys(raw->value("rules", nlohmann::json()), where, errors);
    const nlohmann::json effect = raw->value("effect", nlohmann::json());
    // The key is tested before it is read because operator[] on a const JSON object must not be
    // given a missing key.
    if (!effect.is_object() || !effect.contains("EffectParams") || !effect["EffectParams"].is_array()) return;
    const auto& params = effect["EffectParams"];
    for (size_t i = 0; i < params.size(); ++i) {
        std::string at = fmt::format("{}: effect {}", where, i);
        CheckKeys(params[i], {"ParamType", "Value", "ValueType", "Rules", "Filters", "Periodicity"}, at, errors);
        // value() throws on anything but an object, so an entry of another type is passed over.
        if (params[i].is_object()) CheckRuleKeys(params[i].value("Rules", nlohmann::json()), at, errors);
    }
}

// What a rule's parameter must be beyond its grammar for the condition ever to hold (or ever to
// fail), and whether the records it names take part in the owner's industries. Malformed
// parameters are the load check's to report.
void CheckRule(const ContentSet& c, const RuleParam& rule, const std::vector<IndustryId>& owner,
               const std::string& where, Errors& errors) {
    auto err = [&](const std::string& why) {
        errors.push_back(fmt::format("{} ({} \"{}\"): {}", where, EnumName(rule.RuleName), rule.Params, why));
    };
    // Gathers every industry of the owner that the news misses, so one id gives at most one
    // message. If the owner is in three industries and the news in the first only, the message
    // lists the other two.
    auto newsInOwner = [&](int id) {
        const NewsData* news = c.GetNews(id);
        if (!news) return;  // an unknown id is reported by the load check
        std::vector<IndustryId> missing;
        for (IndustryId i : owner)
            if (!NewsIn(*news, i)) missing.push_back(i);
        if (!missing.empty())
            err(fmt::format("news {} is never released in {}, so the condition never holds there", id,
                            IndustryList(missing)));
    };
    const std::string_view p = rule.Params;
    switch (rule.RuleName) {
        case RuleName::REQUARIED_NEWS:
            // Each id is judged on its own, so a single news missing from one of the owner's
            // industries is enough for a message. A list that does not parse is left alone.
            if (auto ids = ParseIdList(p))
                for (int id : *ids) newsInOwner(id);
            break;
        case RuleName::PERIOD_AFTER_NEWS: {
            auto parts = Split(p, ',');
            // Only the part before the first comma names the news; the rest is not looked at here.
            // Calling front() relies on Split giving at least one part, even for an empty text.
            if (auto id = ParseInt(parts.front())) newsInOwner(*id);
            break;
        }
        case RuleName::REQUARIED_PERKS_ANY:
            if (auto ids = ParseIdList(p)) {
                // One offered perk is enough, but it is needed in each industry separately. With
                // two perks, one offered only in the owner's first industry and the other in
                // neither, the second industry alone is reported. An unknown id counts as not
                // offered.
                for (IndustryId i : owner) {
                    bool any = std::any_of(ids->begin(), ids->end(), [&](int id) {
                        const PerkData* perk = c.GetPerk(id);
                        return perk && perk->HasIndustry(i);
                    });
                    if (!any)
                        err(fmt::format("none of the perks is offered in {}, so it never holds there", EnumName(i)));
                }
            }
            break;
        case RuleName::PERIOD_DECREASE_INFLATION:
            if (auto n = ParseInt(p); n && *n < 1) err("the number of months must be at least 1");
            break;
        case RuleName::AMMOUNT_OF_PURCHASED_PERKS: {
            auto parts = Split(p, ';');
            if (parts.size() != 2) break;
            auto ids = ParseIdList(parts[0]);
            auto count = ParseInt(parts[1]);
            // Both ends are allowed: with three perks listed, 0 to 3 pass and 4 is reported. The
            // size is cast to int so that the comparison stays signed.
            if (ids && count && (*count < 0 || *count > static_cast<int>(ids->size())))
                err(fmt::format("the count {} is outside 0 to {}, the number of perks listed", *count, ids->size()));
            break;
        }
        case RuleName::WEALTH_DECREASED_FROM_INITIAL:
        case RuleName::PRODUCTION_DECREASED_FROM_INITIAL:
            if (auto n = ParseInt(p); n && (*n < 0 || *n > 100)) err("the percentage must be 0 to 100");
            break;
        case RuleName::CHECK_DATE: {
            auto parts = Split(p, '.');
            if (parts.size() < 2) break;
            auto day = ParseInt(parts[0]);
            auto month = ParseInt(parts[1]);
            // The month is tested first, so the table is indexed only with 0 to 11. For "29.2" the
            // month 2 reads entry 1, which is 28, and day 29 is reported. Parts after the month
            // are ignored.
            if (day && month && (*month < 1 || *month > 12 || *day < 1 || *day > DAYS_IN_MONTH[*month - 1]))
                err("no such day of the year (the calendar's February has 28 days)");
            break;
        }
        case RuleName::PROBABILITY:
            if (auto n = ParseInt(p); n && (*n < 1 || *n > 100)) err("the percentage must be 1 to 100 (0 never holds)");
            break;
        case RuleName::TRADE_CONCLUDED_EXEPT_VALUE:
            if (auto n = ParseInt(p); n && *n < 0) err("the count must not be negative");
            break;
        default:
            break;
    }
}

void CheckRules(const ContentSet& c, const std::vector<RuleParam>& rules, const std::vector<IndustryId>& owner,
                const std::string& where, Errors& errors) {
    for (size_t i = 0; i < rules.size(); ++i)
        CheckRule(c, rules[i], owner, fmt::format("{}: rule {}", where, i), errors);
}

// An effect does something, and a repeating one has a period and an end. A perk's effects apply
// once at purchase; a news applies only the effects before its first repeating one at release.
void CheckEffect(const ContentSet& c, const Effect& effect, const std::vector<IndustryId>& owner, bool perk,
                 const std::string& where, Errors& errors) {
    // Set by the first repeating effect and never cleared, so the order of effects matters. In a
    // news with effects plain, repeating, plain, the first is fine and the last is reported.
    bool repeatingSeen = false;
    for (size_t i = 0; i < effect.EffectParams.size(); ++i) {
        const EffectParam& e = effect.EffectParams[i];
        const std::string field = EnumName(e.ParamType);
        const std::string at = fmt::format("{}: effect {} ({})", where, i, field);
        // Trimmed first, so a value of nothing but blanks counts as empty too.
        if (Trim(e.Value).empty()) errors.push_back(at + ": an empty value changes nothing");
        if (e.ParamType == EffectFields::NeutralizationOfNewsProbability) {
            auto parts = Split(e.Value, ',');
            // The percentage is the second of exactly two parts; a value of another shape gets no
            // message here.
            if (parts.size() == 2)
                if (auto pct = ParseInt(parts[1]); pct && (*pct < 0 || *pct > 100))
                    errors.push_back(fmt::format("{}: the percentage {} is outside 0 to 100", at, *pct));
        }
        // An effect's own rules are held against the industries of the whole record, just like the
        // record's rules.
        CheckRules(c, e.Rules, owner, at, errors);
        const Periodicity& per = e.Periodicity;
        // The tests inside are independent, so one effect can give several messages: a perk's
        // repeating effect without a period is reported for both.
        if (per.Repeatability != repeatability::Empty) {
            if (perk) errors.push_back(at + ": a perk's effect cannot repeat: a purchase applies its effects once");
            if (per.Period == period::None)
                errors.push_back(at + ": a repeating effect needs a period (Day, Week, Month or Year)");
            if (per.Repeatability == repeatability::While &&
                (per.WhileValueType == WhileValueType::Empty || per.WhileValueType == WhileValueType::Equals))
                errors.push_back(fmt::format("{}: repetition While with whileValueType {} never ends; use Endless", at,
                                             EnumName(per.WhileValueType)));
            repeatingSeen = true;
        } else if (repeatingSeen && !perk) {
            errors.push_back(at +
                             ": an effect that does not repeat, after one that does, is never applied and keeps "
                             "the news among the repeating ones for ever");
        }
    }
}

}  // namespace

// Needs the content and the JSON it was read from, since a field the game does not know shows only
// in the JSON. The messages come in the order perks, perk trees, news, news totals; an empty list
// means nothing was found.
std::vector<std::string> CheckAuthoring(const ContentSet& c, const nlohmann::json& perksJson,
                                        const nlohmann::json& newsJson) {
    Errors errors;
    const auto rawPerks = ById(perksJson);
    const auto rawNews = ById(newsJson);

    std::map<std::pair<IndustryId, PerkCategory>, int> perksPerTree;
    for (const PerkData& p : c.Perks) {
        const std::string where = fmt::format("perks.json: record ({})", p.Id());
        auto raw = rawPerks.find(p.Id());
        CheckRecordKeys(raw == rawPerks.end() ? nullptr : raw->second,
                        {"id", "category", "price", "icon", "industries", "rules", "exclusion", "effect"}, where,
                        errors);
        if (p.Price() <= 0) errors.push_back(where + ": field \"price\": a perk must cost something");
        const std::vector<IndustryId> owner = IdsOf(p.Industries());
        // A set drops repeats, so a smaller set means a repeat: three entries with two distinct
        // industries give 3 against 2.
        if (std::set<IndustryId>(owner.begin(), owner.end()).size() != owner.size())
            errors.push_back(where + ": field \"industries\": an industry is listed twice");
        for (const PerkData* x : p.Exclusion()) {
            if (!x || x == &p) continue;  // reported by the load check
            // One common industry is enough; with none, the two perks are never offered side by
            // side and the exclusion has no effect.
            bool shared = std::any_of(owner.begin(), owner.end(), [&](IndustryId i) { return x->HasIndustry(i); });
            if (!shared)
                errors.push_back(
                    fmt::format("{}: field \"exclusion\": perk {} shares no industry with it", where, x->Id()));
        }
        CheckRules(c, p.PerkRules(), owner, where, errors);
        CheckEffect(c, p.Effect(), owner, true, where, errors);
        if (p.PerkCategory())
            for (IndustryId i : std::set<IndustryId>(owner.begin(), owner.end()))
                ++perksPerTree[{i, p.PerkCategory()->Category()}];
    }
    for (auto& [industry, iv] : EnumNames<IndustryId>::Members)
        for (auto& [category, cv] : EnumNames<PerkCategory>::Members) {
            // Every pair of industry and category is visited, not just those counted above, so a
            // tree without perks is reported too: operator[] gives 0 for it.
            int n = perksPerTree[{static_cast<IndustryId>(iv), static_cast<PerkCategory>(cv)}];
            if (n < MIN_PERKS_PER_TREE)
                errors.push_back(fmt::format("perks.json: the {}/{} tree has {} perks, at least {} are wanted",
                                             industry, category, n, MIN_PERKS_PER_TREE));
        }

    std::map<NewsCategory, int> perCategory;
    std::set<repeatability> repeatKinds;
    bool neutraliser = false;
    for (const NewsData& n : c.News) {
        const std::string where = fmt::format("news.json: record ({})", n.Id());
        auto raw = rawNews.find(n.Id());
        CheckRecordKeys(raw == rawNews.end() ? nullptr : raw->second,
                        {"id", "category", "industries", "rules", "effect"}, where, errors);
        const std::vector<IndustryId> owner = IdsOf(n.Industries());
        CheckRules(c, n.Rules(), owner, where, errors);
        CheckEffect(c, n.Effect(), owner, false, where, errors);
        if (n.NewsCategory()) ++perCategory[n.NewsCategory()->Category()];
        for (const EffectParam& e : n.Effect().EffectParams) {
            // Effects that do not repeat put Empty in the set as well; the last loop over the
            // kinds passes over that value.
            repeatKinds.insert(e.Periodicity.Repeatability);
            neutraliser = neutraliser || e.ParamType == EffectFields::NeutralizationOfNewsProbability;
        }
    }
    int ordinary = 0;
    // Jokes are left out of this total and have a minimum of their own, so they cannot make up for
    // missing ordinary news.
    for (auto& [category, count] : perCategory)
        if (category != NewsCategory::Joke) ordinary += count;
    if (ordinary < MIN_ORDINARY_NEWS)
        errors.push_back(
            fmt::format("news.json: {} ordinary news, at least {} are wanted", ordinary, MIN_ORDINARY_NEWS));
    if (perCategory[NewsCategory::Joke] < MIN_JOKE_NEWS)
        errors.push_back(fmt::format("news.json: {} joke news, at least {} are wanted", perCategory[NewsCategory::Joke],
                                     MIN_JOKE_NEWS));
    // Goes through the names of the enum because a category without news may have no entry in the
    // map to find.
    for (auto& [name, value] : EnumNames<NewsCategory>::Members)
        if (perCategory[static_cast<NewsCategory>(value)] == 0)
            errors.push_back(fmt::format("news.json: no news in category {}", name));
    for (auto& [name, value] : EnumNames<repeatability>::Members)
        if (static_cast<repeatability>(value) != repeatability::Empty &&
            !repeatKinds.count(static_cast<repeatability>(value)))
            errors.push_back(fmt::format("news.json: no effect repeats with {}", name));
    // A single such effect in any news is enough.
    if (!neutraliser) errors.push_back("news.json: no news neutralises another");
    return errors;
}

}  // namespace core
