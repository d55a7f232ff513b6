/*
 * Builds the lines that tell the player why a perk is still locked. PerkLockLines runs each rule
 * of the perk through its check and hands the failing ones to Describe, which picks a translated
 * sentence by rule name and fills in perk names, a period or a threshold parsed from the rule's
 * text. A rule that Describe cannot put into words comes back as an empty string, and all such
 * rules together add one general line at the end.
 */
#include "ui/perks/PerkLockText.h"

#include "content/ContentRecords.h"
#include "content/ContentSet.h"
#include "content/ParamText.h"
#include "engine/l10n/Localization.h"
#include "rules/PerkPurchase.h"
#include "rules/Rule.h"
#include "state/GameState.h"
#include "ui/Figures.h"

#include <fmt/format.h>

namespace gameui {

namespace {
std::string T(const std::string& term, const std::vector<std::string>& args = {}) {
    return engine::Localization::Main().Translate(term, args);
}

// "Research Institute, Applied Research Lab": the named perks, leaving out those bought.
std::string PerkNames(const core::PlayerState& player, const std::vector<int>& ids) {
    std::string names;
    for (int id : ids) {
        // Stays false for a perk that has no saved state, so that perk is named. With ids 3, 7 and
        // 9 and only 7 purchased, the result names 3 and 9; with all purchased it is empty.
        bool bought = false;
        for (const auto& s : player.Perks)
            bought = bought || (s.PerkId == id && s.State == core::PerkStateType::Purchased);
        if (bought) continue;
        if (!names.empty()) names += ", ";
        names += T(fmt::format("Perks/{}/Name", id));
    }
    return names;
}

// "1 year 2 months", from a period of days, months and years.
std::string PeriodText(const core::DateEntry& p) {
    std::vector<std::string> parts;
    auto add = [&](int n, const char* one, const char* many) {
        // Zero parts are dropped and 1 has a term of its own: 1 year, 0 months and 2 days gives
        // the single-year text followed by the many-days text with 2.
        if (n > 0) parts.push_back(n == 1 ? T(one) : T(many, {std::to_string(n)}));
    };
    add(p.Year, "GameScreen/PerkPopup/Period/OneYear", "GameScreen/PerkPopup/Period/Years");
    add(p.Month, "GameScreen/PerkPopup/Period/OneMonth", "GameScreen/PerkPopup/Period/Months");
    add(p.Day, "GameScreen/PerkPopup/Period/OneDay", "GameScreen/PerkPopup/Period/Days");
    std::string text;
    for (const auto& s : parts) text += (text.empty() ? "" : " ") + s;
    return text;
}

// "< 20 %": the comparison and the threshold of a condition on a rate.
std::string Threshold(std::string_view param, float scale) {
    auto cmp = core::param_text::SplitComparison(param);
    auto value = core::param_text::ParseFloat(cmp.Threshold);
    // A threshold that is not a number is shown just as the rule has it.
    if (!value) return std::string(param);
    // Whatever is neither less nor greater is shown as an equals sign.
    const char* op = cmp.Op == core::param_text::Comparison::Less      ? "<"
                     : cmp.Op == core::param_text::Comparison::Greater ? ">"
                                                                       : "=";
    return std::string(op) + " " + Figures::Rate(*value * scale, "perk condition", "P0");
}

// The line for one condition that does not hold; empty when it names nothing the player can read.
std::string Describe(const core::ContentSet& content, const core::PlayerState& player, const core::RuleParam& rule) {
    using core::RuleName;
    namespace pt = core::param_text;
    const std::string& param = rule.Params;
    switch (rule.RuleName) {
        case RuleName::REQUARIED_PERKS:
            // The list shrinks as the player buys the perks. When no name is left, the case ends
            // in an empty result instead of a sentence without names.
            if (auto ids = pt::ParseIdList(param); ids && !PerkNames(player, *ids).empty())
                return T("GameScreen/PerkPopup/OpensAfter", {PerkNames(player, *ids)});
            break;
        case RuleName::REQUARIED_PERKS_ANY:
            if (auto ids = pt::ParseIdList(param))
                return T("GameScreen/PerkPopup/OpensAfterAny", {PerkNames(player, *ids)});
            break;
        case RuleName::PERIOD_AFTER_PERKS: {
            // The parameter holds perk ids, a semicolon and a period. Another number of parts, or
            // a part that does not parse, leads to the empty result.
            auto parts = pt::Split(param, ';');
            if (parts.size() != 2) break;
            auto ids = pt::ParseIdList(parts[0]);
            auto period = pt::ParsePeriod(parts[1]);
            if (!ids || !period) break;
            std::string names;
            // Purchased perks are named here too, unlike in PerkNames, because the sentence gives
            // a period counted from them.
            for (int id : *ids) names += (names.empty() ? "" : ", ") + T(fmt::format("Perks/{}/Name", id));
            return T("GameScreen/PerkPopup/PeriodAfterPerks", {PeriodText(*period), names});
        }
        case RuleName::PERIOD_AFTER_LAST_PURCHASED:
            if (auto period = pt::ParsePeriod(param))
                return T("GameScreen/PerkPopup/PeriodAfterLastPurchased", {PeriodText(*period)});
            break;
        case RuleName::PERIOD_AFTER_START:
            if (auto period = pt::ParsePeriod(param))
                return T("GameScreen/PerkPopup/PeriodAfterStart", {PeriodText(*period)});
            break;
        case RuleName::REQUARIED_NEWS:
            // Only the first id is named, and only when the content has a record for it.
            if (auto ids = pt::ParseIdList(param); ids && !ids->empty() && content.GetNews(ids->front()))
                return T("GameScreen/PerkPopup/AfterNews", {T(fmt::format("News/{}/Name", ids->front()))});
            break;
        case RuleName::INFLATION:
            // This threshold is used as written, while the two rules below scale theirs by 0.01.
            return T("GameScreen/PerkPopup/Inflation", {Threshold(param, 1.0f)});
        case RuleName::UNEMPLOYMENT:
            return T("GameScreen/PerkPopup/Unemployment", {Threshold(param, 0.01f)});
        case RuleName::MARKET_SHARE:
            return T("GameScreen/PerkPopup/MarketShare", {Threshold(param, 0.01f)});
        default:
            break;
    }
    return {};
}
}  // namespace

std::vector<std::string> PerkLockLines(const core::ContentSet& content, core::LevelState& level,
                                       const core::PlayerState& player, const core::PerkData& perk) {
    std::vector<std::string> lines;
    const std::string record = core::PerkRecord(perk.Id());
    core::RuleContext context{content, level, record};
    bool unnamed = false;
    for (const auto& rule : perk.PerkRules()) {
        // Rules are checked against the present state on each call, so the lines are only as fresh
        // as the last call.
        if (core::Rule::FindRule(rule.RuleName).Check(context, player, rule.Params)) continue;
        std::string line = Describe(content, player, rule);
        if (line.empty())
            unnamed = true;
        else
            lines.push_back(std::move(line));
    }
    // Added once however many rules lacked a sentence. It also keeps the result from being empty
    // while a rule still fails, since an empty list means that every condition holds.
    if (unnamed) lines.push_back(T("GameScreen/PerkPopup/LockedByRules"));
    return lines;
}

}  // namespace gameui
