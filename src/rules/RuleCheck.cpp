/*
 * Walks the loaded perks, news and enemy profiles and collects a readable message for each badly
 * formed rule or effect parameter. CheckRuleParameters builds a label for the record and hands it,
 * with one shared error list, to CheckRules and CheckEffect, which only append. Nothing stops at
 * the first problem, so a single run reports them all in content order.
 */
#include "rules/RuleCheck.h"

#include "rules/EffectOps.h"

#include <fmt/format.h>

namespace core {

namespace {

void CheckRules(const std::vector<RuleParam>& rules, const std::string& where, std::vector<std::string>& errors) {
    for (size_t i = 0; i < rules.size(); ++i)
        if (auto why = ValidateRuleParam(rules[i]); !why.empty())
            errors.push_back(fmt::format("{}: rule {} ({} \"{}\"): {}", where, i, EnumName(rules[i].RuleName),
                                         rules[i].Params, why));
}

// One effect parameter can yield several messages, each repeating its zero-based index, while a
// rule yields at most one.
void CheckEffect(const Effect& effect, const std::string& where, std::vector<std::string>& errors) {
    for (size_t i = 0; i < effect.EffectParams.size(); ++i)
        for (auto& why : ValidateEffectParam(effect.EffectParams[i]))
            errors.push_back(
                fmt::format("{}: effect {} ({}): {}", where, i, EnumName(effect.EffectParams[i].ParamType), why));
}

}  // namespace

std::vector<std::string> CheckRuleParameters(const ContentSet& content) {
    std::vector<std::string> errors;
    for (const PerkData& p : content.Perks) {
        std::string where = fmt::format("perks.json: record ({})", p.Id());
        CheckRules(p.PerkRules(), where, errors);
        CheckEffect(p.Effect(), where, errors);
    }
    for (const NewsData& n : content.News) {
        std::string where = fmt::format("news.json: record ({})", n.Id());
        CheckRules(n.Rules(), where, errors);
        CheckEffect(n.Effect(), where, errors);
    }
    for (const EnemyProfileData& e : content.EnemyProfiles)
        CheckRules(e.Rules(), fmt::format("enemy_profiles.json: record ({})", EnumName(e.Type())), errors);
    return errors;
}

}  // namespace core
