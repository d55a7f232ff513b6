/*
 * Carries out authored effects on economies, takes them back, and checks them for authoring
 * errors. ApplyWithFilter and Discard pick the target economies, through SelectTargets when the
 * effect has filters, and hand each one to Apply, which parses the Value and changes a figure or a
 * list of the level. A neutralising effect calls Discard again for the effects of another news, so
 * Apply can recurse; the list in NeutralizingNow is shared by the nested calls to stop cycles. Bad
 * or overflowing values are logged once and leave the figure as it was.
 */
#include "rules/EffectOps.h"

#include "content/ParamText.h"
#include "engine/core/Log.h"
#include "rules/TargetFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace core {

using namespace param_text;

namespace {

// The key is built from the record, field and value, so one bad effect applied to twenty
// economies, or repeated each month, gives one warning, while the same value in another record
// still gets its own.
void ReportValue(const RuleContext& c, const EffectParam& effect, const std::string& why) {
    std::string key = fmt::format("effect|{}|{}|{}", c.Record, static_cast<int>(effect.ParamType), effect.Value);
    if (engine::Log::FirstTime(key))
        engine::Log::Warning("{}: effect {} with value \"{}\": {}; the effect changes nothing", c.Record,
                             EnumName(effect.ParamType), effect.Value, why);
}

// Percent stays empty when the author gave only an id; Apply then uses the percent its caller
// passed.
struct Neutralization {
    int NewsId = 0;
    std::optional<int> Percent;
};
// "12" gives NewsId 12 without a percentage, and "12,50" gives 12 with 50. A comma commits the
// author to both parts: if either is not an integer, the whole value is rejected rather than half
// used.
std::optional<Neutralization> ParseNeutralization(const std::string& value) {
    size_t at = value.find(',');
    Neutralization n;
    if (at == std::string::npos) {
        auto id = ParseInt(value);
        if (!id) return std::nullopt;
        n.NewsId = *id;
        return n;
    }
    auto id = ParseInt(std::string_view(value).substr(0, at));
    auto percent = ParseInt(std::string_view(value).substr(at + 1));
    if (!id || !percent) return std::nullopt;
    n.NewsId = *id;
    n.Percent = *percent;
    return n;
}

// A news whose effects neutralise (directly or through others) a news being neutralised right
// now would take effects back without end; such a cycle is cut at the second visit.
std::vector<int>& NeutralizingNow() {
    // Static because the nested calls reach each other through Discard, which has no parameter to
    // carry the list. It works as a stack: each id is pushed before its effects are taken back and
    // popped right after.
    static std::vector<int> ids;
    return ids;
}

// A change that would leave the economy's figure infinite or NaN (a huge authored amount applied
// again and again) is refused: one such figure would spread through every market division.
bool Store(const RuleContext& c, const EffectParam& effect, float& quantity, float result) {
    if (std::isfinite(result)) {
        quantity = result;
        return true;
    }
    // The value is not part of this key, so two overflowing values for the same field of one
    // record share a single warning.
    if (engine::Log::FirstTime(fmt::format("effect-overflow|{}|{}", c.Record, static_cast<int>(effect.ParamType))))
        engine::Log::Warning("{}: effect {} with value \"{}\" would leave the figure beyond any number; not applied",
                             c.Record, EnumName(effect.ParamType), effect.Value);
    return false;
}

// Percentages are taken of the figure as it stands at the call. With quantity 200 and a 10 percent
// effect, a is 20: applying gives 220, and taking back half of it (f 0.5) from 200 gives 190. f
// matters only when discarding; an effect is applied in full.
void ChangeQuantity(const RuleContext& c, float& quantity, float amount, const EffectParam& effect, bool discard,
                    float f, bool floorAtZero) {
    float a = amount;
    if (effect.ValueType != ValueType::Number) a = a * quantity * 0.01f;
    float result = discard ? quantity - f * a : quantity + a;
    // A NaN fails this comparison and goes on to Store, which refuses it.
    if (floorAtZero && result < 0.0f) result = 0.0f;
    Store(c, effect, quantity, result);
}

}  // namespace

void Apply(const EffectParam& effect, const RuleContext& c, UserState& user, bool discard, int percent) {
    // This comes before the switch, so it holds for CancelEmbargo too: that effect needs some
    // Value to act, although the text itself is not read.
    if (effect.Value.empty()) return;
    switch (effect.ParamType) {
        case EffectFields::Price:
        case EffectFields::QC:
        case EffectFields::K:
        case EffectFields::Inflation: {
            auto amount = ParseFloat(effect.Value);
            if (!amount) {
                ReportValue(c, effect, "not a number");
                return;
            }
            float f = static_cast<float>(percent) / 100.0f;
            // Price and QC stop at zero, while K may go negative.
            if (effect.ParamType == EffectFields::Price)
                ChangeQuantity(c, user.Price, *amount, effect, discard, f, true);
            else if (effect.ParamType == EffectFields::QC)
                ChangeQuantity(c, user.QC, *amount, effect, discard, f, true);
            else if (effect.ParamType == EffectFields::K)
                ChangeQuantity(c, user.K, *amount, effect, discard, f, false);
            else {
                // The amount joins the standing push (and leaves it again when the effect is
                // taken back). Setting the push to the whole current inflation plus the amount
                // would double inflation at the next update with every effect, however small or
                // even negative, and a weekly effect would run any economy into the cap.
                float current = user.CurrentInflation();
                // A percentage is measured against the current inflation, but the result goes into
                // the bonus. With inflation at 0.2, an amount of 10 percent adds 0.02 to
                // InflationBonus; taking it back at 50 percent while inflation is still 0.2
                // removes 0.01.
                float a = *amount;
                if (effect.ValueType != ValueType::Number) a = a * current * 0.01f;
                Store(c, effect, user.InflationBonus, discard ? user.InflationBonus - f * a : user.InflationBonus + a);
            }
            return;
        }
        case EffectFields::NeutralizationOfNewsProbability: {
            auto n = ParseNeutralization(effect.Value);
            if (!n) {
                ReportValue(c, effect, "expected a news id, optionally followed by \",\" and a percentage");
                return;
            }
            // A percentage written in the value wins over the one passed in: "12,50" takes back
            // half of news 12 even when the caller asked for 100.
            int share = n->Percent.value_or(percent);
            // Only a news that is already in the level can have effects to take back. One not yet
            // released is merely barred below.
            bool released = std::any_of(c.Level.News.begin(), c.Level.News.end(),
                                        [&](const NewsState& s) { return s.Id == n->NewsId; });
            auto& now = NeutralizingNow();
            // If news 5 neutralises 7 and 7 neutralises 5, taking back 5 pushes 5, then 7, and
            // then finds 5 in the list. Without this test the two would call each other until the
            // stack ran out.
            bool cycle = std::find(now.begin(), now.end(), n->NewsId) != now.end();
            if (cycle) {
                if (engine::Log::FirstTime(fmt::format("neutralize-cycle|{}|{}", c.Record, n->NewsId)))
                    engine::Log::Warning("{}: neutralising news {} leads back to itself; the cycle is cut", c.Record,
                                         n->NewsId);
            } else if (released) {
                if (const NewsData* news = c.Content.GetNews(n->NewsId)) {
                    now.push_back(n->NewsId);
                    std::string record = fmt::format("news {}", n->NewsId);
                    // The inner context carries the neutralised news as its record, so warnings
                    // about its effects name that news and not the one that started the chain.
                    RuleContext inner{c.Content, c.Level, record};
                    for (const EffectParam& e : news->Effect().EffectParams) Discard(e, inner, user, share);
                    now.pop_back();
                }
            }
            // Runs in all three cases, including a cut cycle and a news not yet released.
            // TryReleaseNews and ReleaseRandomJokeNews skip ids in this list, which is what keeps
            // the news from coming out later.
            c.Level.ExcludedNews.push_back(n->NewsId);
            return;
        }
        case EffectFields::CancelEmbargo: {
            // The entries to remove lie in the lists of the countries that hold them, so every
            // country is searched for entries naming the target economy.
            for (CountryState& country : c.Level.Countries) {
                if (!country.TradeEmbargo) continue;
                auto& list = *country.TradeEmbargo;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const EmbargoState& e) { return e.CountryId == user.CountryId; }),
                           list.end());
            }
            return;
        }
    }
}

// Each filter gets what the one before it left, so their order can matter. With no filters the
// result is every economy, which is why ApplyWithFilter and Discard test for empty Filters first
// and then use their own user.
std::vector<UserState*> SelectTargets(const EffectParam& effect, const RuleContext& c,
                                      std::vector<std::string>& terms) {
    std::vector<UserState*> users = c.Level.AllUsers();
    for (const EffectFilter& filter : effect.Filters)
        users = TargetFilter::FindCountryFilter(filter.CountriesFilter).Filter(c, users, filter.FilterParam, terms);
    return users;
}

void ApplyWithFilter(const EffectParam& effect, const RuleContext& c, UserState& user,
                     std::vector<std::string>& terms) {
    if (effect.Filters.empty()) {
        Apply(effect, c, user, false, 100);
        return;
    }
    // The targets are chosen once, before the first change, so what the effect does to one economy
    // cannot alter which others receive it.
    for (UserState* target : SelectTargets(effect, c, terms)) Apply(effect, c, *target, false, 100);
}

void Discard(const EffectParam& effect, const RuleContext& c, UserState& user, int percent) {
    if (effect.Filters.empty()) {
        Apply(effect, c, user, true, percent);
        return;
    }
    // The filters need somewhere to write the names they pick, but taking an effect back shows no
    // text, so these are thrown away.
    std::vector<std::string> dropped;
    for (UserState* target : SelectTargets(effect, c, dropped)) Apply(effect, c, *target, true, percent);
}

// A threshold of 5 with MoreThan holds while the watched inflation is 3, since 5 > 3. A While
// other than Inflation compares against 0. Without a context a bad threshold still fails the
// comparison, only silently.
bool Check(const core::Periodicity& periodicity, const UserState& user, const RuleContext* context) {
    float watched = periodicity.While == whileParam::Inflation ? user.InflationCalculated : 0.0f;
    auto threshold = ParseInt(periodicity.WhileValue);
    if (!threshold) {
        if (context && engine::Log::FirstTime(fmt::format("while|{}|{}", context->Record, periodicity.WhileValue)))
            engine::Log::Warning("{}: repetition While with value \"{}\": not an integer; the comparison fails",
                                 context->Record, periodicity.WhileValue);
        return false;
    }
    float v = static_cast<float>(*threshold);
    switch (periodicity.WhileValueType) {
        case WhileValueType::MoreThan:
            return v > watched;
        case WhileValueType::LessThan:
            return v < watched;
        case WhileValueType::MoreThanOrEquals:
            return v >= watched;
        case WhileValueType::LessThanOrEquals:
            return v <= watched;
        default:
            return false;
    }
}

// Uses the same parsers as Apply and Check, so a value reported here is one they would refuse at
// run time. Nothing stops at the first error; the author gets the whole list at once.
std::vector<std::string> ValidateEffectParam(const EffectParam& effect) {
    std::vector<std::string> errors;
    if (!effect.Value.empty()) {
        switch (effect.ParamType) {
            case EffectFields::NeutralizationOfNewsProbability:
                if (!ParseNeutralization(effect.Value))
                    errors.push_back(fmt::format("value \"{}\": expected a news id, optionally \",\" and a percentage",
                                                 effect.Value));
                break;
            case EffectFields::CancelEmbargo:
                break;
            default:
                if (!ParseFloat(effect.Value))
                    errors.push_back(fmt::format("value \"{}\": not a number", effect.Value));
        }
    }
    // WhileValue is read only for a While repetition, so other repetitions may leave it empty or
    // unreadable.
    if (effect.Periodicity.Repeatability == repeatability::While && !ParseInt(effect.Periodicity.WhileValue))
        errors.push_back(fmt::format("whileValue \"{}\": not an integer", effect.Periodicity.WhileValue));
    for (const RuleParam& rule : effect.Rules)
        if (auto why = ValidateRuleParam(rule); !why.empty())
            errors.push_back(fmt::format("rule {} \"{}\": {}", EnumName(rule.RuleName), rule.Params, why));
    for (const EffectFilter& filter : effect.Filters)
        if (auto why = ValidateFilterParam(filter); !why.empty())
            errors.push_back(
                fmt::format("filter {} \"{}\": {}", EnumName(filter.CountriesFilter), filter.FilterParam, why));
    return errors;
}

}  // namespace core
