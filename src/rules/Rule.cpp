/*
 * Decides whether authored conditions hold for an economy. CheckRules and ValidateRuleParam look a
 * condition up through Rule::FindRule, which hands out one shared instance from a registry built
 * on first use. Its Check parses the text parameter anew on each call and reads the level, the
 * content or the user; text it cannot read goes to Malformed, which logs and yields false.
 * Validate tests the grammar alone, without a level. The instances hold no data, so a result
 * depends on the arguments and, for Probability, on the shared random generator.
 */
#include "rules/Rule.h"

#include "content/ParamText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/Calendar.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>

namespace core {

using namespace param_text;

namespace {

bool Listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool IsPurchased(const PerkState& perk) { return perk.State == PerkStateType::Purchased; }

// A news item counts as released once the level's News list has an entry with its id.
bool NewsReleased(const LevelState& level, int id) {
    return std::any_of(level.News.begin(), level.News.end(), [&](const NewsState& n) { return n.Id == id; });
}

// The first entry wins when an id appears twice. The pointer leads into level.News and is good
// only while that list stays unchanged.
const NewsState* FindReleased(const LevelState& level, int id) {
    for (auto& n : level.News)
        if (n.Id == id) return &n;
    return nullptr;
}

// Null means the user carries no state for the perk; the callers here take that as not bought.
const PerkState* FindPerkState(const UserState& user, int id) {
    for (auto& p : user.Perks)
        if (p.PerkId == id) return &p;
    return nullptr;
}

// False while the level has no date, so the period conditions that end in this call fail until one
// is set.
bool CurrentDateReached(const LevelState& level, const DateEntry& target) {
    return level.CurrentDate && DateReached(*level.CurrentDate, target);
}

// Shared grammar messages.
std::string NeedInt(std::string_view what, const std::string& param) {
    // An empty string stands for a sound parameter, here and in the other Need helpers.
    return ParseInt(param) ? std::string() : fmt::format("{} is not an integer", what);
}
std::string NeedIds(const std::string& param) {
    return ParseIdList(param) ? std::string() : std::string("expected ids separated by \",\"");
}
std::string NeedPeriod(std::string_view text) {
    auto period = ParsePeriod(text);
    if (!period) return "expected a period day.month.year";
    // The calendar adds periods forward only; a negative part gives dates that do not exist.
    if (period->Day < 0 || period->Month < 0 || period->Year < 0) return "a period has no negative parts";
    return {};
}
std::string NeedComparedFloat(const std::string& param) {
    // Takes the number from SplitComparison, just as the Check methods do, so both read the same
    // part of the text.
    return ParseFloat(SplitComparison(param).Threshold) ? std::string()
                                                        : std::string("expected <, > or = and a number");
}
std::string NeedComparedInt(const std::string& param) {
    return ParseInt(SplitComparison(param).Threshold) ? std::string()
                                                      : std::string("expected <, > or = and an integer");
}

// "ids;tail": the id list and the text after the first ";".
struct IdsAndTail {
    std::vector<int> Ids;
    // A view into the caller's parameter, not a copy: it must not outlive that string.
    std::string_view Tail;
};
// "3,7;2" gives the ids 3 and 7 and the tail "2". The result is empty when there is no semicolon
// or the ids do not parse. The tail is left unparsed because one condition reads it as a count and
// another as a period.
std::optional<IdsAndTail> SplitIdsAndTail(std::string_view param) {
    size_t at = param.find(';');
    if (at == std::string_view::npos) return std::nullopt;
    auto ids = ParseIdList(param.substr(0, at));
    if (!ids) return std::nullopt;
    return IdsAndTail{std::move(*ids), param.substr(at + 1)};
}

// ---- The conditions -----------------------------------------------------------------------

class RequiredPerks : public Rule {
public:
    // Walks the user's perks rather than the listed ids, so an id for which the user has no state
    // does not fail the condition. With "3,7" and a state for 3 only, a purchased 3 is enough.
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto ids = ParseIdList(param);
        if (!ids) return Malformed(c, RuleName::REQUARIED_PERKS, param, Validate(param));
        for (auto& p : user.Perks)
            if (Listed(*ids, p.PerkId) && !IsPurchased(p)) return false;
        return true;
    }
    std::string Validate(const std::string& param) const override { return NeedIds(param); }
};

// Holds when at least one listed perk is Purchased. A user without a state for any of them fails,
// where RequiredPerks would hold.
class RequiredPerksAny : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto ids = ParseIdList(param);
        if (!ids) return Malformed(c, RuleName::REQUARIED_PERKS_ANY, param, Validate(param));
        return std::any_of(user.Perks.begin(), user.Perks.end(),
                           [&](const PerkState& p) { return Listed(*ids, p.PerkId) && IsPurchased(p); });
    }
    std::string Validate(const std::string& param) const override { return NeedIds(param); }
};

// Asks the level, not the user, so the answer is the same for each economy. It walks the listed
// ids, so a single id that was never released fails the condition.
class RequiredNews : public Rule {
public:
    bool Check(const RuleContext& c, const UserState&, const std::string& param) const override {
        auto ids = ParseIdList(param);
        if (!ids) return Malformed(c, RuleName::REQUARIED_NEWS, param, Validate(param));
        return std::all_of(ids->begin(), ids->end(), [&](int id) { return NewsReleased(c.Level, id); });
    }
    std::string Validate(const std::string& param) const override { return NeedIds(param); }
};

// One purchased perk from the list is enough to fail. Listed perks the user has no state for count
// as not bought.
class NotRequiredPerks : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto ids = ParseIdList(param);
        if (!ids) return Malformed(c, RuleName::NOT_REQUARIED_PERKS, param, Validate(param));
        return std::none_of(user.Perks.begin(), user.Perks.end(),
                            [&](const PerkState& p) { return Listed(*ids, p.PerkId) && IsPurchased(p); });
    }
    std::string Validate(const std::string& param) const override { return NeedIds(param); }
};

// The counterpart of RequiredNews: each listed id must be absent from the level's News list, so
// with "4,9" the release of 9 alone fails it.
class NotRequiredNews : public Rule {
public:
    bool Check(const RuleContext& c, const UserState&, const std::string& param) const override {
        auto ids = ParseIdList(param);
        if (!ids) return Malformed(c, RuleName::NOT_REQUAREID_NEWS, param, Validate(param));
        return std::none_of(ids->begin(), ids->end(), [&](int id) { return NewsReleased(c.Level, id); });
    }
    std::string Validate(const std::string& param) const override { return NeedIds(param); }
};

// The parameter is a comparison sign and a number, such as "<2.5"; SplitComparison separates the
// two.
class Inflation : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto cmp = SplitComparison(param);
        auto threshold = ParseFloat(cmp.Threshold);
        if (!threshold) return Malformed(c, RuleName::INFLATION, param, Validate(param));
        // Only the threshold is rounded here; the inflation is compared as CurrentInflation
        // returns it.
        return Compare(cmp.Op, user.CurrentInflation(), RoundToOneDecimal(*threshold));
    }
    std::string Validate(const std::string& param) const override { return NeedComparedFloat(param); }
};

// Measures how many months inflation has gone without rising, stepping back from the present
// through the month logs. With logs 3.0, 2.0, 5.0, 4.0 from oldest to newest and 3.5 now, neither
// 4.0 nor 5.0 is lower than the figure after it, but 2.0 is lower than 5.0. That is index 1, so
// months becomes 4 - 1 = 3, and a parameter of 3 holds while 4 does not.
class PeriodDecreaseInflation : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto n = ParseInt(param);
        if (!n) return Malformed(c, RuleName::PERIOD_DECREASE_INFLATION, param, Validate(param));
        const auto& logs = c.Level.MonthLogs;
        const int count = static_cast<int>(logs.size());
        // months can reach count at most, so a shorter history cannot satisfy the condition.
        if (count < *n) return false;
        // The user as the level holds it (the caller may pass a copy).
        float v = user.CurrentInflation();
        // If no user of the level has this country id, v keeps the figure of the user passed in.
        for (auto* u : c.Level.AllUsers())
            if (u->CountryId == user.CountryId) {
                v = u->CurrentInflation();
                break;
            }
        // Stays 0 unless the walk meets an older figure below the newer one.
        int months = 0;
        for (int i = count - 1; i >= 0; --i) {
            const UserLog* logged = nullptr;
            // The country id is what links an economy to its logged figures; the logs hold user
            // records of their own.
            for (auto* l : logs[static_cast<size_t>(i)].AllUsers())
                if (l->CountryId == user.CountryId) {
                    logged = l;
                    break;
                }
            // A month without this economy's figures ends the walk: nothing older can be compared.
            if (!logged) break;
            float before = logged->CurrentInflation();
            // Strictly lower: a month with an equal figure does not end the walk.
            if (before < v) {
                months = count - i;
                break;
            }
            // Moves the reference back, so each month is compared with the one right after it and
            // not with today's figure.
            v = before;
        }
        return months >= *n;
    }
    std::string Validate(const std::string& param) const override { return NeedInt("the number of months", param); }
};

// Works in whole percents: the share passes through TruncatedPercent and the threshold has to be
// an integer, so a parameter with decimals is malformed here although Inflation and
// UnemploymentRule accept one.
class MarketShareRule : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto cmp = SplitComparison(param);
        auto threshold = ParseInt(cmp.Threshold);
        if (!threshold) return Malformed(c, RuleName::MARKET_SHARE, param, Validate(param));
        return Compare(cmp.Op, TruncatedPercent(user.GlobalMarketShare), *threshold);
    }
    std::string Validate(const std::string& param) const override { return NeedComparedInt(param); }
};

class UnemploymentRule : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto cmp = SplitComparison(param);
        auto threshold = ParseFloat(cmp.Threshold);
        if (!threshold) return Malformed(c, RuleName::UNEMPLOYMENT, param, Validate(param));
        // The parameter is in percent while the user holds a fraction: "<5" compares against 0.05.
        return Compare(cmp.Op, user.Unemployment, *threshold * 0.01f);
    }
    std::string Validate(const std::string& param) const override { return NeedComparedFloat(param); }
};

// The count must match exactly. "3,7,9;2" holds while two of the three are bought and fails again
// once the third is.
class AmmountOfPurchasedPerks : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto parts = SplitIdsAndTail(param);
        // Without parts the tail is not touched and wanted stays empty too, so the one test below
        // covers a bad list and a bad count.
        std::optional<int> wanted = parts ? ParseInt(parts->Tail) : std::nullopt;
        if (!wanted) return Malformed(c, RuleName::AMMOUNT_OF_PURCHASED_PERKS, param, Validate(param));
        int bought = static_cast<int>(std::count_if(user.Perks.begin(), user.Perks.end(), [&](const PerkState& p) {
            return Listed(parts->Ids, p.PerkId) && IsPurchased(p);
        }));
        return bought == *wanted;
    }
    std::string Validate(const std::string& param) const override {
        auto parts = SplitIdsAndTail(param);
        if (!parts || !ParseInt(parts->Tail)) return "expected ids separated by \",\", then \";\" and a count";
        return {};
    }
};

// Takes a bare number without a comparison sign; it is a minimum, and a wealth equal to it passes.
class WealthRule : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto threshold = ParseFloat(param);
        if (!threshold) return Malformed(c, RuleName::WEALTH, param, Validate(param));
        // Wealth is kept on the country, not on the user. A user whose country is not in the level
        // fails the condition.
        const CountryState* home = c.Level.FindCountry(user.CountryId);
        return home && home->Wealth >= *threshold;
    }
    std::string Validate(const std::string& param) const override {
        return ParseFloat(param) ? std::string() : std::string("expected a number");
    }
};

// Shared by the two "decreased from initial" conditions.
bool DecreasedByAtLeast(float initial, float current, int percent) {
    // An unchanged or higher value fails outright, even with a percent of 0.
    if (!(current < initial)) return false;
    // The drop is measured against the initial value: from 80 to 60 it is 20 / 80 = 0.25, so a
    // percent of 25 holds and 26 does not.
    return TruncatedPercent((initial - current) / initial) >= percent;
}

// Compares the wealth authored in the content with the wealth the level holds now for the same
// country; both records must exist.
class WealthDecreasedFromInitial : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto n = ParseInt(param);
        if (!n) return Malformed(c, RuleName::WEALTH_DECREASED_FROM_INITIAL, param, Validate(param));
        const CountryData* data = c.Content.GetCountry(user.CountryId);
        const CountryState* state = c.Level.FindCountry(user.CountryId);
        if (!data || !state) return false;
        return DecreasedByAtLeast(data->Wealth(), state->Wealth, *n);
    }
    std::string Validate(const std::string& param) const override { return NeedInt("the percentage", param); }
};

// The baseline is the factor of the level's industry, so it is shared by all economies and not a
// starting value kept for each user.
class ProductionDecreasedFromInitial : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto n = ParseInt(param);
        if (!n) return Malformed(c, RuleName::PRODUCTION_DECREASED_FROM_INITIAL, param, Validate(param));
        const IndustryData* industry = c.Content.GetIndustry(c.Level.IndustryId);
        if (!industry) return false;
        return DecreasedByAtLeast(industry->ProductionFactor(), user.ProductionFactor, *n);
    }
    std::string Validate(const std::string& param) const override { return NeedInt("the percentage", param); }
};

// Compares day and month and ignores the year, so "1.4" holds on day 1 of month 4 in any year.
class CheckDate : public Rule {
public:
    bool Check(const RuleContext& c, const UserState&, const std::string& param) const override {
        auto pieces = Parse(param);
        if (!pieces) return Malformed(c, RuleName::CHECK_DATE, param, Validate(param));
        // No log entry here: the parameter is well formed, the level just has no date.
        if (!c.Level.CurrentDate) return false;
        return c.Level.CurrentDate->Day == (*pieces)[0] && c.Level.CurrentDate->Month == (*pieces)[1];
    }
    std::string Validate(const std::string& param) const override {
        return Parse(param) ? std::string() : std::string("expected day.month");
    }

private:
    // Each piece must be an integer and at least two are needed. Check reads only the first two,
    // so a year written after them has no effect.
    static std::optional<std::vector<int>> Parse(const std::string& param) {
        std::vector<int> values;
        for (auto piece : Split(param, '.')) {
            auto v = ParseInt(piece);
            if (!v) return std::nullopt;
            values.push_back(*v);
        }
        if (values.size() < 2) return std::nullopt;
        return values;
    }
};

// Draws anew on each call, so two checks of the same condition can differ. A parameter of 30 holds
// for draws 0 to 29; one of 0 does not hold, as no draw is below 0.
class Probability : public Rule {
public:
    bool Check(const RuleContext& c, const UserState&, const std::string& param) const override {
        auto n = ParseInt(param);
        if (!n) return Malformed(c, RuleName::PROBABILITY, param, Validate(param));
        return engine::Random::Shared().Range(0, 100) < *n;
    }
    std::string Validate(const std::string& param) const override { return NeedInt("the percentage", param); }
};

// With "12,0.1.0" the condition waits until one month after the release of news 12. While that
// news is unreleased it fails, whatever the period.
class PeriodAfterNews : public Rule {
public:
    bool Check(const RuleContext& c, const UserState&, const std::string& param) const override {
        auto [id, period] = Parse(param);
        if (!id) return Malformed(c, RuleName::PERIOD_AFTER_NEWS, param, Validate(param));
        const NewsState* released = FindReleased(c.Level, *id);
        if (!released) return false;
        return CurrentDateReached(c.Level, PeriodToDate(released->Date, period));
    }
    std::string Validate(const std::string& param) const override {
        // A missing or unreadable period is no slip here: it stands for "from the release on".
        return Parse(param).first ? std::string() : std::string("expected a news id, then \",\" and a period");
    }

private:
    // The period part may be missing or malformed: it then counts as no time at all.
    static std::pair<std::optional<int>, DateEntry> Parse(const std::string& param) {
        std::string_view text = param;
        size_t at = text.find(',');
        // Without a comma, at is npos and substr yields the whole text, so a lone id parses as
        // well.
        auto id = ParseInt(text.substr(0, at));
        DateEntry period(0, 0, 0);
        if (at != std::string_view::npos)
            if (auto p = ParsePeriod(text.substr(at + 1))) period = *p;
        return {id, period};
    }
};

// Measured from the start date authored for the level's industry, so the answer does not depend on
// the user.
class PeriodAfterStart : public Rule {
public:
    bool Check(const RuleContext& c, const UserState&, const std::string& param) const override {
        auto period = ParsePeriod(param);
        if (!period) return Malformed(c, RuleName::PERIOD_AFTER_START, param, Validate(param));
        const IndustryData* industry = c.Content.GetIndustry(c.Level.IndustryId);
        if (!industry) return false;
        return CurrentDateReached(c.Level, PeriodToDate(industry->StartDate(), *period));
    }
    std::string Validate(const std::string& param) const override { return NeedPeriod(param); }
};

// Holds only on the last day of a month whose number is a multiple of the parameter: 3 gives
// months 3, 6, 9 and 12. The count follows the calendar year and not the start of the level, so 5
// gives months 5 and 10 and then month 5 of the next year.
class EveryMonth : public Rule {
public:
    bool Check(const RuleContext& c, const UserState&, const std::string& param) const override {
        auto n = ParseInt(param);
        if (!n) return Malformed(c, RuleName::EVERY_MONTHS, param, Validate(param));
        // Zero parses as an integer, so it has to be stopped before it reaches the modulo below.
        // Validate reports it, but Check does not depend on Validate having run.
        if (!c.Level.CurrentDate || *n == 0) return false;
        const DateEntry& today = *c.Level.CurrentDate;
        if (today.Day != GetLastDayOfMonth(today.Month)) return false;
        return today.Month >= *n && today.Month % *n == 0;
    }
    std::string Validate(const std::string& param) const override {
        auto n = ParseInt(param);
        if (!n) return "the number of months is not an integer";
        // Above 12 no month number could be a multiple, so the condition would never hold.
        if (*n < 1 || *n > 12) return "the number of months must be 1 to 12";
        return {};
    }
};

// Each listed perk has its own wait, counted from its own purchase date, so the latest purchase
// decides. With "3,7;0.2.0" and 7 bought a month after 3, the condition waits for two months after
// 7. An id the user has no state for is passed over, as in RequiredPerks.
class PeriodAfterPerks : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto parts = SplitIdsAndTail(param);
        auto period = parts ? ParsePeriod(parts->Tail) : std::nullopt;
        if (!period) return Malformed(c, RuleName::PERIOD_AFTER_PERKS, param, Validate(param));
        for (auto& p : user.Perks) {
            if (!Listed(parts->Ids, p.PerkId)) continue;
            if (!IsPurchased(p)) return false;
            if (!CurrentDateReached(c.Level, PeriodToDate(p.PurchasedDate, *period))) return false;
        }
        return true;
    }
    std::string Validate(const std::string& param) const override {
        auto parts = SplitIdsAndTail(param);
        // A separate message, so the content check can tell a missing list or semicolon from a bad
        // period.
        if (!parts) return "expected ids separated by \",\", then \";\" and a period";
        return NeedPeriod(parts->Tail);
    }
};

// Measures from the perk named by LastPurchasedPerk, whichever that is; other purchases play no
// part.
class PeriodAfterLastPurchased : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto period = ParsePeriod(param);
        if (!period) return Malformed(c, RuleName::PERIOD_AFTER_LAST_PURCHASED, param, Validate(param));
        DateEntry start;
        // An id of 0 stands for no purchase so far and is not looked up.
        const PerkState* last = user.LastPurchasedPerk != 0 ? FindPerkState(user, user.LastPurchasedPerk) : nullptr;
        if (last) {
            start = last->PurchasedDate;
        } else {
            // Nothing bought yet (or the bought perk left the content): measure from the start.
            const IndustryData* industry = c.Content.GetIndustry(c.Level.IndustryId);
            if (!industry) return false;
            start = industry->StartDate();
        }
        return CurrentDateReached(c.Level, PeriodToDate(start, *period));
    }
    std::string Validate(const std::string& param) const override { return NeedPeriod(param); }
};

// Same grammar as Inflation, and again only the threshold is rounded; the user's factor is
// compared as stored.
class ProductionFactor : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto cmp = SplitComparison(param);
        auto threshold = ParseFloat(cmp.Threshold);
        if (!threshold) return Malformed(c, RuleName::PRODUCTION_FACTOR, param, Validate(param));
        return Compare(cmp.Op, user.ProductionFactor, RoundToOneDecimal(*threshold));
    }
    std::string Validate(const std::string& param) const override { return NeedComparedFloat(param); }
};

// Compares a count of remaining trade partners with the parameter, for equality. With 10
// countries, 3 authored agreements of the home country, 1 embargo and 2 agreements held by the
// player it is 10 - 1 - 3 + 1 - 2 = 5, so 5 holds and 4 or 6 does not. The 1 taken off is the home
// country itself.
class TradeConcludedExceptValue : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string& param) const override {
        auto n = ParseInt(param);
        if (!n) return Malformed(c, RuleName::TRADE_CONCLUDED_EXEPT_VALUE, param, Validate(param));
        // Sizes are turned into signed numbers first, so the subtraction below can go under zero
        // instead of wrapping round.
        long long countries = static_cast<long long>(c.Content.Countries.size());
        const CountryData* home = c.Content.GetCountry(user.CountryId);
        long long initial = home ? static_cast<long long>(home->GetTradeAgreements().size()) : 0;
        const CountryState* market = c.Level.FindCountry(user.CountryId);
        // A missing country or an absent embargo list counts as no embargoes.
        long long embargoes = market && market->TradeEmbargo ? static_cast<long long>(market->TradeEmbargo->size()) : 0;
        long long agreements = c.Level.Player ? static_cast<long long>(c.Level.Player->TradeAgreements.size()) : 0;
        return countries - 1 - initial + embargoes - agreements == *n;
    }
    std::string Validate(const std::string& param) const override { return NeedInt("the count", param); }
};

// A perk is settled when it is Purchased or when one of the perks in its Exclusion is. BuyPerk
// withdraws bought alternatives, so demanding each perk itself could ask for something no user can
// reach. A user without perks passes. The parameter is not read, which is why there is no Validate
// here.
class AllPerksArePurchased : public Rule {
public:
    bool Check(const RuleContext& c, const UserState& user, const std::string&) const override {
        for (auto& p : user.Perks) {
            if (IsPurchased(p)) continue;
            // A perk that is gone from the content has no known alternatives, so it has to be
            // Purchased itself.
            const PerkData* data = c.Content.GetPerk(p.PerkId);
            bool alternativeBought = false;
            if (data)
                for (const PerkData* other : data->Exclusion()) {
                    // Null entries in Exclusion are skipped, and an alternative the user has no
                    // state for does not count as bought.
                    const PerkState* s = other ? FindPerkState(user, other->Id()) : nullptr;
                    if (s && IsPurchased(*s)) {
                        alternativeBought = true;
                        break;
                    }
                }
            if (!alternativeBought) return false;
        }
        return true;
    }
};

// Owns the one instance of each condition, plus the plain Rule that FindRule returns for names
// outside the table.
struct Registry {
    Rule plain;
    // Indexed by the numeric value of RuleName. FindRule dereferences a slot without a null test,
    // so each index from 0 to 22 needs an instance. A new condition needs a larger array as well
    // as its line in the constructor.
    std::array<std::unique_ptr<Rule>, 23> rules;
    Registry() {
        rules[static_cast<size_t>(RuleName::REQUARIED_PERKS)] = std::make_unique<RequiredPerks>();
        rules[static_cast<size_t>(RuleName::REQUARIED_PERKS_ANY)] = std::make_unique<RequiredPerksAny>();
        rules[static_cast<size_t>(RuleName::REQUARIED_NEWS)] = std::make_unique<RequiredNews>();
        rules[static_cast<size_t>(RuleName::NOT_REQUARIED_PERKS)] = std::make_unique<NotRequiredPerks>();
        rules[static_cast<size_t>(RuleName::NOT_REQUAREID_NEWS)] = std::make_unique<NotRequiredNews>();
        rules[static_cast<size_t>(RuleName::INFLATION)] = std::make_unique<Inflation>();
        rules[static_cast<size_t>(RuleName::PERIOD_DECREASE_INFLATION)] = std::make_unique<PeriodDecreaseInflation>();
        rules[static_cast<size_t>(RuleName::MARKET_SHARE)] = std::make_unique<MarketShareRule>();
        rules[static_cast<size_t>(RuleName::UNEMPLOYMENT)] = std::make_unique<UnemploymentRule>();
        rules[static_cast<size_t>(RuleName::AMMOUNT_OF_PURCHASED_PERKS)] = std::make_unique<AmmountOfPurchasedPerks>();
        rules[static_cast<size_t>(RuleName::WEALTH)] = std::make_unique<WealthRule>();
        rules[static_cast<size_t>(RuleName::WEALTH_DECREASED_FROM_INITIAL)] =
            std::make_unique<WealthDecreasedFromInitial>();
        rules[static_cast<size_t>(RuleName::PRODUCTION_DECREASED_FROM_INITIAL)] =
            std::make_unique<ProductionDecreasedFromInitial>();
        rules[static_cast<size_t>(RuleName::CHECK_DATE)] = std::make_unique<CheckDate>();
        rules[static_cast<size_t>(RuleName::PROBABILITY)] = std::make_unique<Probability>();
        rules[static_cast<size_t>(RuleName::PERIOD_AFTER_NEWS)] = std::make_unique<PeriodAfterNews>();
        rules[static_cast<size_t>(RuleName::PERIOD_AFTER_START)] = std::make_unique<PeriodAfterStart>();
        rules[static_cast<size_t>(RuleName::EVERY_MONTHS)] = std::make_unique<EveryMonth>();
        rules[static_cast<size_t>(RuleName::PERIOD_AFTER_PERKS)] = std::make_unique<PeriodAfterPerks>();
        rules[static_cast<size_t>(RuleName::PERIOD_AFTER_LAST_PURCHASED)] =
            std::make_unique<PeriodAfterLastPurchased>();
        rules[static_cast<size_t>(RuleName::PRODUCTION_FACTOR)] = std::make_unique<ProductionFactor>();
        rules[static_cast<size_t>(RuleName::TRADE_CONCLUDED_EXEPT_VALUE)] =
            std::make_unique<TradeConcludedExceptValue>();
        rules[static_cast<size_t>(RuleName::ALL_PERKS_ARE_PURCHASED)] = std::make_unique<AllPerksArePurchased>();
    }
};

const Registry& TheRegistry() {
    // Built on the first call and kept until the program ends, so a reference from FindRule can be
    // held for the whole run.
    static const Registry registry;
    return registry;
}

}  // namespace

// What the plain Rule answers: a name outside the table does not block the record that uses it.
bool Rule::Check(const RuleContext&, const UserState&, const std::string&) const { return true; }

// Accepts any text; it also serves AllPerksArePurchased, which takes no parameter.
std::string Rule::Validate(const std::string&) const { return {}; }

const Rule& Rule::FindRule(RuleName name) {
    const auto& r = TheRegistry();
    // Widened to a signed type so that both a negative and a too large value are caught before
    // indexing.
    auto index = static_cast<long long>(name);
    if (index < 0 || index >= static_cast<long long>(r.rules.size())) return r.plain;
    return *r.rules[static_cast<size_t>(index)];
}

bool Rule::Malformed(const RuleContext& context, RuleName name, const std::string& param, const std::string& why) {
    // Record, condition number and text together form the key: the same slip in two records is
    // reported for each, while repeated checks of one record add no further lines.
    std::string key = fmt::format("rule|{}|{}|{}", context.Record, static_cast<int>(name), param);
    if (engine::Log::FirstTime(key))
        engine::Log::Warning("{}: condition {} with parameter \"{}\": {}; the condition fails", context.Record,
                             EnumName(name), param, why);
    return false;
}

// The same context goes to each condition, so a log line from any of them names the record that
// owns the list.
bool CheckRules(const std::vector<RuleParam>& rules, const RuleContext& context, const UserState& user) {
    for (const RuleParam& rule : rules)
        if (!Rule::FindRule(rule.RuleName).Check(context, user, rule.Params)) return false;
    return true;
}

// A name without a registered condition gives no error here, since the plain Rule accepts any
// text.
std::string ValidateRuleParam(const RuleParam& rule) { return Rule::FindRule(rule.RuleName).Validate(rule.Params); }

}  // namespace core
