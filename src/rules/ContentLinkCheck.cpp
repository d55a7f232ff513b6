// The parts of the content check that follow the links inside rules: parameter grammars, the ids
// rules name, whether every perk can be bought, and the perk tree layouts.

#include "content/ParamText.h"
#include "rules/ContentCheck.h"
#include "rules/EffectOps.h"
#include "rules/Rule.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace core {

namespace {

using param_text::ParseIdList;
using param_text::ParseInt;
using param_text::Split;

// The perk ids of a rule that names perks (the part before ";" where a rule has one), and
// whether it names news instead. Nothing for rules that name no record.
struct NamedIds {
    // IdsOf fills at most one of the two lists, since a rule names either perks or news.
    std::vector<int> Perks;
    std::vector<int> News;
};

// The rule's name decides how its parameter text is read. Text that does not parse leaves both
// lists empty and is not reported here, so callers can loop over the result without a test. The
// ids are not looked up: they may name records that do not exist.
NamedIds IdsOf(const RuleParam& rule) {
    NamedIds ids;
    // The text in front of the first separator: "12;30" gives "12".
    auto before = [&](char sep) { return std::string(Split(rule.Params, sep).front()); };
    switch (rule.RuleName) {
        case RuleName::REQUARIED_PERKS:
        case RuleName::REQUARIED_PERKS_ANY:
        case RuleName::NOT_REQUARIED_PERKS:
            if (auto l = ParseIdList(rule.Params)) ids.Perks = *l;
            break;
        case RuleName::AMMOUNT_OF_PURCHASED_PERKS:
        case RuleName::PERIOD_AFTER_PERKS:
            // The part after ";" is no id and must be cut off before the list is parsed. For
            // AMMOUNT_OF_PURCHASED_PERKS it is the number of perks needed, which
            // CheckPerkReachability reads itself.
            if (auto l = ParseIdList(before(';'))) ids.Perks = *l;
            break;
        case RuleName::REQUARIED_NEWS:
        case RuleName::NOT_REQUAREID_NEWS:
            if (auto l = ParseIdList(rule.Params)) ids.News = *l;
            break;
        case RuleName::PERIOD_AFTER_NEWS:
            // This rule names a single news record, not a list: "5,30" gives news 5.
            if (auto id = ParseInt(before(','))) ids.News = {*id};
            break;
        default:
            break;
    }
    return ids;
}

std::string RuleLabel(const RuleParam& rule) {
    return fmt::format("rule {} \"{}\"", EnumName(rule.RuleName), rule.Params);
}

// Null entries are skipped, and an empty list offers the record in no industry.
bool Offers(const std::vector<const IndustryData*>& industries, IndustryId id) {
    return std::any_of(industries.begin(), industries.end(), [&](const IndustryData* i) { return i && i->Id() == id; });
}

}  // namespace

// Two lambdas share the work: checkRule for rules that sit directly on a record, checkEffect for
// rules nested in an effect. Both add to the same list and prefix their messages with the record,
// the second also with the position of the effect parameter, counted from 0.
std::vector<std::string> CheckRuleParams(const ContentSet& c) {
    std::vector<std::string> errors;
    auto checkRule = [&](const std::string& where, const RuleParam& rule) {
        // A malformed parameter is reported by the grammar check; only sound ones name ids.
        if (!ValidateRuleParam(rule).empty()) return;
        NamedIds ids = IdsOf(rule);
        for (int id : ids.Perks)
            if (!c.GetPerk(id)) errors.push_back(fmt::format("{}: {}: no perk with id {}", where, RuleLabel(rule), id));
        for (int id : ids.News)
            if (!c.GetNews(id)) errors.push_back(fmt::format("{}: {}: no news with id {}", where, RuleLabel(rule), id));
    };
    auto checkEffect = [&](const std::string& where, const Effect& effect) {
        for (size_t i = 0; i < effect.EffectParams.size(); ++i) {
            const EffectParam& e = effect.EffectParams[i];
            const std::string at = fmt::format("{}: effect {}", where, i);
            // The grammar of the effect's rules is in ValidateEffectParam; the ids they name are not.
            for (const RuleParam& rule : e.Rules) {
                if (!ValidateRuleParam(rule).empty()) continue;
                NamedIds ids = IdsOf(rule);
                for (int id : ids.Perks)
                    if (!c.GetPerk(id))
                        errors.push_back(fmt::format("{}: {}: no perk with id {}", at, RuleLabel(rule), id));
                for (int id : ids.News)
                    if (!c.GetNews(id))
                        errors.push_back(fmt::format("{}: {}: no news with id {}", at, RuleLabel(rule), id));
            }
            // The value starts with a news id, and further parts follow after a comma: "7,0.5"
            // names news 7. When the first part is no number, no lookup is made and nothing is
            // reported here.
            if (e.ParamType == EffectFields::NeutralizationOfNewsProbability) {
                auto id = ParseInt(Split(e.Value, ',').front());
                if (id && !c.GetNews(*id))
                    errors.push_back(fmt::format("{}: value \"{}\": neutralises no news with id {}", at, e.Value, *id));
            }
        }
    };
    for (const PerkData& p : c.Perks) {
        const std::string where = fmt::format("perks.json: record ({})", p.Id());
        for (const RuleParam& r : p.PerkRules()) checkRule(where, r);
        checkEffect(where, p.Effect());
    }
    for (const NewsData& n : c.News) {
        const std::string where = fmt::format("news.json: record ({})", n.Id());
        for (const RuleParam& r : n.Rules()) {
            checkRule(where, r);
            // A news record that waits for itself can never come out, yet checkRule accepts it
            // because the id it names exists. Hence this separate test, limited to the two rules
            // that wait for a release; NOT_REQUAREID_NEWS with its own id is let through.
            const NamedIds ids = IdsOf(r);
            if ((r.RuleName == RuleName::REQUARIED_NEWS || r.RuleName == RuleName::PERIOD_AFTER_NEWS) &&
                std::find(ids.News.begin(), ids.News.end(), n.Id()) != ids.News.end())
                errors.push_back(fmt::format("{}: {}: the news waits for its own release", where, RuleLabel(r)));
        }
        checkEffect(where, n.Effect());
    }
    for (const EnemyProfileData& p : c.EnemyProfiles) {
        const std::string where = fmt::format("enemy_profiles.json: record ({})", EnumName(p.Type()));
        for (const RuleParam& r : p.Rules()) checkRule(where, r);
    }
    return errors;
}

// Works per industry, because the perks on offer differ and with them what can be bought. It first
// grows the set of perks that can be bought until nothing more is added. Perks outside that set
// are reported, and for those inside it the chain of required perks is gathered and searched for
// contradictions.
std::vector<std::string> CheckPerkReachability(const ContentSet& c) {
    std::vector<std::string> errors;
    for (auto& [industryName, industryValue] : EnumNames<IndustryId>::Members) {
        const IndustryId ind = static_cast<IndustryId>(industryValue);
        std::map<int, const PerkData*> offered;
        // emplace keeps the first record when an id occurs twice. The map holds pointers into
        // c.Perks, which stay valid as the content is const here.
        for (const PerkData& p : c.Perks)
            if (Offers(p.Industries(), ind)) offered.emplace(p.Id(), &p);
        // Ids are added to this set and never removed, which is why the loop that fills it must
        // end.
        std::set<int> reach;
        auto isOffered = [&](int id) { return offered.count(id) > 0; };
        // Whether the perk's prerequisites hold once every perk in reach is bought. Conditions on
        // the economy or the date may come true in some game; news must be released in the industry.
        auto canBuy = [&](const PerkData& p) {
            // All rules of a perk have to hold, so the first one that fails settles the answer.
            for (const RuleParam& r : p.PerkRules()) {
                const NamedIds ids = IdsOf(r);
                switch (r.RuleName) {
                    case RuleName::REQUARIED_PERKS:
                    case RuleName::PERIOD_AFTER_PERKS:
                        // A required perk that this industry does not offer is passed over and
                        // does not block. If a perk needs 3 and 8 and 8 is not on offer, only 3
                        // has to be in reach.
                        for (int id : ids.Perks)
                            if (isOffered(id) && !reach.count(id)) return false;
                        break;
                    case RuleName::REQUARIED_PERKS_ANY:
                        // Here one of the named perks must be in reach, so perks not on offer do
                        // not help. With an empty list none_of is true and the perk counts as not
                        // buyable.
                        if (std::none_of(ids.Perks.begin(), ids.Perks.end(),
                                         [&](int id) { return reach.count(id) > 0; }))
                            return false;
                        break;
                    case RuleName::AMMOUNT_OF_PURCHASED_PERKS: {
                        auto parts = Split(r.Params, ';');
                        // The needed number is the second part of the text. If it is absent or no
                        // number, need stays empty and the rule does not block.
                        auto need = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
                        const auto have = std::count_if(ids.Perks.begin(), ids.Perks.end(),
                                                        [&](int id) { return reach.count(id) > 0; });
                        // With three perks needed and two of the named ones in reach this fails
                        // for now, but may pass in a later round when the set has grown.
                        if (need && have < *need) return false;
                        break;
                    }
                    case RuleName::REQUARIED_NEWS:
                        for (int id : ids.News) {
                            const NewsData* n = c.GetNews(id);
                            // Buying perks never changes this answer, so a perk that needs news
                            // without a record, or news from other industries, stays out of reach
                            // for good.
                            if (!n || !Offers(n->Industries(), ind)) return false;
                        }
                        break;
                    default:
                        break;
                }
            }
            return true;
        };
        // Repeats passes over the offered perks until one adds nothing. If perk 1 needs 2, 2 needs
        // 3 and 3 needs nothing, the first pass adds 3, the second 2, the third 1, and the fourth
        // ends the loop. Perks that need each other in a circle are never added.
        for (bool changed = true; changed;) {
            changed = false;
            for (auto& [id, p] : offered)
                if (!reach.count(id) && canBuy(*p)) {
                    reach.insert(id);
                    changed = true;
                }
        }
        // Every perk the perk needs, through REQUARIED_PERKS and PERIOD_AFTER_PERKS chains.
        std::function<void(const PerkData&, std::set<int>&)> required = [&](const PerkData& p, std::set<int>& seen) {
            for (const RuleParam& r : p.PerkRules()) {
                // REQUARIED_PERKS_ANY and AMMOUNT_OF_PURCHASED_PERKS can leave the player a
                // choice, so they are not taken to force any particular perk.
                if (r.RuleName != RuleName::REQUARIED_PERKS && r.RuleName != RuleName::PERIOD_AFTER_PERKS) continue;
                // A perk is followed only when it is new to the set, so a shared prerequisite is
                // walked once and a circle cannot recurse forever. The isOffered test comes first
                // and keeps offered[id] from inserting a null pointer.
                for (int id : IdsOf(r).Perks)
                    if (isOffered(id) && seen.insert(id).second) required(*offered[id], seen);
            }
        };
        for (auto& [id, p] : offered) {
            const std::string where = fmt::format("perks.json: record ({})", id);
            if (!reach.count(id)) {
                errors.push_back(
                    fmt::format("{}: can never be bought in {}: its prerequisites cannot be met", where, industryName));
                // An unreachable perk gets this one message per industry; the searches below
                // assume that its prerequisites can be met.
                continue;
            }
            std::set<int> req;
            // The result does not contain the perk itself: a reachable perk cannot stand in its
            // own chain, as all its offered requirements were in reach before it.
            required(*p, req);
            std::set<int> forbidden;
            for (const RuleParam& r : p->PerkRules())
                if (r.RuleName == RuleName::NOT_REQUARIED_PERKS)
                    for (int f : IdsOf(r).Perks) forbidden.insert(f);
            // Because req leaves out the perk itself, a perk that forbids its own id needs the
            // extra comparison with id. Only the perk's own forbidding rules are looked at, but
            // the required perks come from the whole chain.
            for (int f : forbidden)
                if (f == id || req.count(f))
                    errors.push_back(
                        fmt::format("{}: in {} it both requires and forbids perk {}", where, industryName, f));
            for (int a : req)
                for (int b : req) {
                    // Takes each pair once, smaller id first, and never pairs a perk with itself.
                    if (a >= b) continue;
                    auto excludes = [&](int x, int y) {
                        // offered[x] always finds an entry, since required() collects offered ids
                        // only. An exclusion may be written on just one of the two perks, so the
                        // caller asks in both directions.
                        const auto& ex = offered[x]->Exclusion();
                        return std::any_of(ex.begin(), ex.end(), [&](const PerkData* e) { return e && e->Id() == y; });
                    };
                    if (excludes(a, b) || excludes(b, a))
                        errors.push_back(fmt::format(
                            "{}: can never be bought in {}: it needs both {} and {}, which exclude each other", where,
                            industryName, a, b));
                }
        }
    }
    return errors;
}

namespace {
// The tree file's members, read without throwing: `fallback` when absent, and one reported line
// (and the fallback) when of another kind.
class TreeReader {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the reader.
    TreeReader(std::vector<std::string>& errors) : _errors(errors) {}

    std::string String(const nlohmann::json& obj, const char* key, const std::string& where) {
        // find() on a value that is no object returns end(), so such a value reads like one
        // without the member.
        auto it = obj.find(key);
        if (it == obj.end()) return {};
        if (it->is_string()) return it->get<std::string>();
        Wrong(where, key, "a name");
        return {};
    }
    double Number(const nlohmann::json& obj, const char* key, double fallback, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        // Whole numbers and fractions are both accepted here, unlike in Int.
        if (it->is_number()) return it->get<double>();
        Wrong(where, key, "a number");
        return fallback;
    }
    int Int(const nlohmann::json& obj, const char* key, int fallback, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        // The range is tested in the wider type before narrowing, so 3000000000 is reported
        // instead of being cut down to some other int. 5.0 is refused too, as the parser stores it
        // as a floating-point number.
        if (it->is_number_integer() && it->get<long long>() >= INT32_MIN && it->get<long long>() <= INT32_MAX)
            return it->get<int>();
        Wrong(where, key, "a whole number");
        return fallback;
    }
    // An object or a list member; an empty one when absent or of another kind.
    const nlohmann::json& Member(const nlohmann::json& obj, const char* key, bool list, const std::string& where) {
        // These are static because a reference to them is returned; local values would be gone by
        // then. In the other case the reference points into obj, so obj has to outlive its use.
        static const nlohmann::json emptyObject = nlohmann::json::object(), emptyList = nlohmann::json::array();
        auto it = obj.find(key);
        if (it != obj.end() && (list ? it->is_array() : it->is_object())) return *it;
        if (it != obj.end()) Wrong(where, key, list ? "a list" : "an object");
        return list ? emptyList : emptyObject;
    }

private:
    void Wrong(const std::string& where, const char* key, const char* kind) {
        _errors.push_back(fmt::format("{}: field \"{}\": expected {}", where, key, kind));
    }
    std::vector<std::string>& _errors;
};
}  // namespace

// For each tree the perks it should show are worked out from the content and compared with its
// slots, then the links their rules call for are compared with its links. Both comparisons run in
// both directions, so missing and surplus entries are reported. Trees that do not exist at all are
// found at the end.
std::vector<std::string> CheckPerkTrees(const ContentSet& c, const std::string& treesJson) {
    std::vector<std::string> errors;
    auto err = [&](std::string s) { errors.push_back(std::move(s)); };
    // The last argument turns exceptions off; broken JSON then yields a discarded value, which the
    // next test catches.
    nlohmann::json trees = nlohmann::json::parse(treesJson, nullptr, false);
    if (trees.is_discarded() || !trees.is_array()) {
        err("perk_trees.json: expected a JSON array of trees");
        return errors;
    }
    std::set<std::pair<IndustryId, PerkCategory>> seen;
    for (size_t t = 0; t < trees.size(); ++t) {
        const nlohmann::json& tree = trees[t];
        if (!tree.is_object()) {
            err(fmt::format("perk_trees.json: tree #{}: expected an object", t));
            continue;
        }
        TreeReader read(errors);
        const std::string at = fmt::format("perk_trees.json: tree #{}", t);
        const std::string indName = read.String(tree, "industry", at);
        const std::string catName = read.String(tree, "category", at);
        auto ind = EnumFromName<IndustryId>(indName);
        auto cat = EnumFromName<PerkCategory>(catName);
        // Without a known industry and category there is no telling which perks belong in the
        // tree. It is not entered in seen either, so the tree it was meant to be can also be
        // reported as missing.
        if (!ind || !cat) {
            err(fmt::format("perk_trees.json: tree #{}: unknown industry or category \"{}/{}\"", t, indName, catName));
            continue;
        }
        const std::string where = fmt::format("perk_trees.json: tree {}/{}", indName, catName);
        // A second tree for the same pair is reported but still checked in full.
        if (!seen.insert({*ind, *cat}).second) err(where + ": defined twice");
        std::map<int, const PerkData*> expected;
        for (const PerkData& p : c.Perks)
            if (Offers(p.Industries(), *ind) && p.PerkCategory() && p.PerkCategory()->Category() == *cat)
                expected.emplace(p.Id(), &p);
        // Without a canvas member this is an empty object, and the size falls back to 1920 x 1080.
        const nlohmann::json& canvas = read.Member(tree, "canvas", false, where);
        const double cw = read.Number(canvas, "width", 1920.0, where + ": canvas"),
                     ch = read.Number(canvas, "height", 1080.0, where + ": canvas");
        std::map<int, std::pair<double, double>> slots;
        for (const nlohmann::json& s : read.Member(tree, "slots", true, where)) {
            // The iterator may be followed only after the tests for an object and for end() in the
            // condition below, so their order matters.
            const auto perk = s.is_object() ? s.find("perk") : s.end();
            if (!s.is_object() || perk == s.end() || !perk->is_number_integer() || perk->get<long long>() < INT32_MIN ||
                perk->get<long long>() > INT32_MAX) {
                err(where + ": a slot without a perk id");
                continue;
            }
            const int id = perk->get<int>();
            // A slot for a foreign perk is reported but kept, so it still takes part in the
            // overlap test and links can join it.
            if (!expected.count(id))
                err(fmt::format("{}: slot for perk {}, which is not a {} perk of {}", where, id, catName, indName));
            const std::string slotAt = fmt::format("{}: slot of perk {}", where, id);
            // A missing coordinate becomes -1, which lies off the canvas and so is reported by the
            // next test. The edges themselves are allowed: x = 1920 passes on the default canvas.
            const double x = read.Number(s, "x", -1.0, slotAt), y = read.Number(s, "y", -1.0, slotAt);
            if (!(x >= 0 && x <= cw && y >= 0 && y <= ch))
                err(fmt::format("{}: the slot of perk {} lies outside the {}x{} canvas", where, id, cw, ch));
            // Slots overlap when they are less than 100 apart on both axes: (100, 100) and (180,
            // 150) do, (100, 100) and (200, 100) do not. The loop runs before the new slot is
            // stored, so it is not compared with itself and each pair comes up once.
            for (auto& [other, pos] : slots)
                if (std::abs(pos.first - x) < 100 && std::abs(pos.second - y) < 100)
                    err(fmt::format("{}: the slots of perks {} and {} overlap", where, other, id));
            // emplace keeps the first position when a perk has a second slot.
            if (!slots.emplace(id, std::make_pair(x, y)).second)
                err(fmt::format("{}: perk {} has two slots", where, id));
        }
        for (auto& [id, p] : expected)
            if (!slots.count(id)) err(fmt::format("{}: perk {} has no slot", where, id));
        std::set<std::pair<int, int>> links;
        for (const nlohmann::json& l : read.Member(tree, "links", true, where)) {
            // An end that is missing or no whole number becomes -1 and is then normally reported
            // as a perk without a slot.
            const int a = l.is_object() ? read.Int(l, "from", -1, where + ": link") : -1,
                      b = l.is_object() ? read.Int(l, "to", -1, where + ": link") : -1;
            if (!slots.count(a) || !slots.count(b))
                err(fmt::format("{}: link {} -> {} joins a perk without a slot", where, a, b));
            // Links have a direction: 3 -> 5 and 5 -> 3 are two different links.
            if (!links.insert({a, b}).second) err(fmt::format("{}: link {} -> {} twice", where, a, b));
        }
        // A link is drawn for each prerequisite inside the tree.
        std::set<std::pair<int, int>> wanted;
        for (auto& [id, p] : expected)
            for (const RuleParam& r : p->PerkRules()) {
                // This takes in more rules than the required chain above: a perk that is one of
                // several choices is drawn as a prerequisite too.
                if (r.RuleName != RuleName::REQUARIED_PERKS && r.RuleName != RuleName::REQUARIED_PERKS_ANY &&
                    r.RuleName != RuleName::PERIOD_AFTER_PERKS && r.RuleName != RuleName::AMMOUNT_OF_PURCHASED_PERKS)
                    continue;
                // Prerequisites outside this tree get no link. If perk 5 needs 2 and 9, and 9
                // belongs to another category, only 2 -> 5 is wanted. The pair is stored as source
                // and target, in the same order as "from" and "to".
                for (int src : IdsOf(r).Perks)
                    if (expected.count(src)) wanted.insert({src, id});
            }
        // Since direction counts, a link drawn the wrong way round gives two messages: the
        // prerequisite has no link, and the link matches no rule.
        for (auto& [a, b] : wanted)
            if (!links.count({a, b})) err(fmt::format("{}: prerequisite {} of perk {} has no link", where, a, b));
        for (auto& [a, b] : links)
            if (!wanted.count({a, b})) err(fmt::format("{}: link {} -> {} matches no prerequisite rule", where, a, b));
    }
    // Every combination of industry and category needs a tree, even one for which the content has
    // no perks.
    for (auto& [indName, indValue] : EnumNames<IndustryId>::Members)
        for (auto& [catName, catValue] : EnumNames<PerkCategory>::Members)
            if (!seen.count({static_cast<IndustryId>(indValue), static_cast<PerkCategory>(catValue)}))
                err(fmt::format("perk_trees.json: no tree for {}/{}", indName, catName));
    return errors;
}

}  // namespace core
