/*
 * Checks the conditions that gate news, perks and effects, mostly as tables of rule name,
 * parameter text, prepared state and expected answer. RunCases() rebuilds the level for each row,
 * lets the row's Setup change it, then asks the rule found by FindRule about the player. Helpers
 * such as Release() and MonthInflations() write the history that the rules look back on. The later
 * tests cover what the tables cannot: lists of rules with their random draws, names without a
 * rule, and the validation and one-time reporting of malformed parameters.
 */
#include "content/ParamText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/Rule.h"
#include "support/LevelFixture.h"

#include <functional>

using namespace core;
using testing_support::MakePerk;

namespace {

class RuleTest : public testing_support::LevelFixture {
public:
    struct Case {
        const char* Name;
        RuleName Rule;
        std::string Param;
        // Runs after the rebuild and may be null when the fresh level is already the wanted state.
        std::function<void(RuleTest&)> Setup;
        bool Expected;
    };

    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " / " + EnumName(c.Rule) + " \"" + c.Param + "\"");
            // Build() has to precede Setup, as it would wipe out what Setup prepared. It also
            // keeps rows independent of their order.
            Build();
            if (c.Setup) c.Setup(*this);
            EXPECT_EQ(Rule::FindRule(c.Rule).Check(Context(), *player, c.Param), c.Expected);
        }
    }
    void SetDate(int d, int m, int y) { *level.CurrentDate = DateEntry(d, m, y); }
    // An empty date is enough for rules that ask whether a news was released; the period rules
    // need a real one.
    void Release(int id, DateEntry date) {
        NewsState n;
        n.Id = id;
        n.Date = date;
        level.News.push_back(n);
    }
    // Values go from the oldest month to the latest. The current inflation is not part of the list
    // but is set on the player.
    void MonthInflations(std::vector<float> values) {
        for (float v : values) {
            LogData log;
            log.Player.CountryId = CountryId::US;
            log.Player.InflationCalculated = v;
            level.MonthLogs.push_back(log);
        }
    }
};

TEST_F(RuleTest, ComparisonsRoundingAndPercentages) {
    // The value is captured by copy because the returned function runs later, inside RunCases().
    auto inflation = [](float v) { return [v](RuleTest& t) { t.player->InflationCalculated = v; }; };
    // Shares and unemployment are stored as fractions, while their rules are written in percent.
    auto share = [](float v) { return [v](RuleTest& t) { t.player->GlobalMarketShare = v; }; };
    auto unemployment = [](float v) { return [v](RuleTest& t) { t.player->Unemployment = v; }; };
    auto production = [](float v) { return [v](RuleTest& t) { t.player->ProductionFactor = v; }; };
    // Rounding differs by rule. Inflation and production round the threshold to one decimal but
    // not the value: ">9.96" becomes > 10.0, so 10.05 passes and 9.99 fails. Market share cuts the
    // value to whole percent, so 0.125 equals 12. Unemployment rounds neither side: 0.046 is 4.6,
    // above 4.5.
    RunCases({
        // <0.15 is read as <0.2 (one decimal, halves to even after the float product 1.5000001).
        {"rounded up", RuleName::INFLATION, "<0.15", inflation(0.19f), true},
        {"rounded up, at threshold", RuleName::INFLATION, "<0.15", inflation(0.2f), false},
        {">0.05 compares with 0", RuleName::INFLATION, ">0.05", inflation(0.01f), true},
        {">0.05 compares with 0, at 0", RuleName::INFLATION, ">0.05", inflation(0.0f), false},
        {"0.25 rounds to even 0.2", RuleName::INFLATION, "<0.25", inflation(0.21f), false},
        {"no prefix means exact equality", RuleName::INFLATION, "0.1", inflation(0.1f), true},
        {"no prefix, near miss", RuleName::INFLATION, "0.1", inflation(0.1001f), false},
        {"= prefix", RuleName::INFLATION, "=0.3", inflation(0.3f), true},
        {"inflation counts the bonus", RuleName::INFLATION, ">0.2",
         [](RuleTest& t) {
             // 0.1 + 0.2 = 0.3 passes ">0.2"; the calculated part alone would fail.
             t.player->InflationCalculated = 0.1f;
             t.player->InflationBonus = 0.2f;
         },
         true},
        {"share 0.5 truncates to 50", RuleName::MARKET_SHARE, ">49", share(0.5f), true},
        {"share 0.499 truncates to 49", RuleName::MARKET_SHARE, ">49", share(0.499f), false},
        {"share equality", RuleName::MARKET_SHARE, "=12", share(0.125f), true},
        {"share less", RuleName::MARKET_SHARE, "<1", share(0.0f), true},
        {"unemployment below 5 %", RuleName::UNEMPLOYMENT, "<5", unemployment(0.049f), true},
        {"unemployment at 5 %", RuleName::UNEMPLOYMENT, "<5", unemployment(0.06f), false},
        {"unemployment is not rounded", RuleName::UNEMPLOYMENT, ">4.5", unemployment(0.046f), true},
        {"production rounded", RuleName::PRODUCTION_FACTOR, ">9.96", production(10.05f), true},
        {"production rounded, below", RuleName::PRODUCTION_FACTOR, ">9.96", production(9.99f), false},
    });
}

TEST_F(RuleTest, PerkAndNewsLists) {
    // Adds perks to those the fresh level already has, so rows name just the ones that matter to
    // them.
    auto perks = [](std::vector<std::pair<int, PerkStateType>> list) {
        return [list](RuleTest& t) {
            for (auto& [id, s] : list) t.player->Perks.push_back(MakePerk(id, s));
        };
    };
    const auto P = PerkStateType::Purchased, B = PerkStateType::Blocked, A = PerkStateType::Accessible;
    // Listed perks without a state are passed over, so "8,9" holds with neither bought. The amount
    // rule wants an exact count and looks at its own list: 3 and 4 make two, the bought 6 is left
    // out, and three bought is as wrong as one. With no states at all, everything counts as
    // purchased.
    RunCases({
        {"all listed bought", RuleName::REQUARIED_PERKS, "1,2", perks({{1, P}, {2, P}, {3, B}}), true},
        {"one listed not bought", RuleName::REQUARIED_PERKS, "1,2", perks({{1, P}, {2, A}}), false},
        {"listed ids without state are ignored", RuleName::REQUARIED_PERKS, "8,9", perks({{1, B}}), true},
        {"any: one bought", RuleName::REQUARIED_PERKS_ANY, "2, 3", perks({{1, P}, {3, P}}), true},
        {"any: none bought", RuleName::REQUARIED_PERKS_ANY, "2,3", perks({{1, P}, {3, A}}), false},
        {"not required: none bought", RuleName::NOT_REQUARIED_PERKS, "2,3", perks({{1, P}, {2, A}}), true},
        {"not required: one bought", RuleName::NOT_REQUARIED_PERKS, "2,3", perks({{3, P}}), false},
        {"amount: exactly two of 3,4,5", RuleName::AMMOUNT_OF_PURCHASED_PERKS, "3,4,5;2",
         perks({{3, P}, {4, P}, {5, A}, {6, P}}), true},
        {"amount: three is not two", RuleName::AMMOUNT_OF_PURCHASED_PERKS, "3,4,5;2", perks({{3, P}, {4, P}, {5, P}}),
         false},
        {"required news released", RuleName::REQUARIED_NEWS, "4,5",
         [](RuleTest& t) {
             // Both ids must be released for the condition to hold; the next row leaves one out.
             t.Release(4, {});
             t.Release(5, {});
         },
         true},
        {"required news missing one", RuleName::REQUARIED_NEWS, "4,5", [](RuleTest& t) { t.Release(4, {}); }, false},
        {"not required news: none released", RuleName::NOT_REQUAREID_NEWS, "4,5", [](RuleTest& t) { t.Release(6, {}); },
         true},
        {"not required news: one released", RuleName::NOT_REQUAREID_NEWS, "4,5", [](RuleTest& t) { t.Release(5, {}); },
         false},
        {"all purchased with no states", RuleName::ALL_PERKS_ARE_PURCHASED, "", nullptr, true},
        // Fixture perk 1 lists 2 as its alternative: 2 counts as done once 1 is bought.
        {"alternative bought counts", RuleName::ALL_PERKS_ARE_PURCHASED, "", perks({{1, P}, {2, A}}), true},
        {"not all purchased", RuleName::ALL_PERKS_ARE_PURCHASED, "", perks({{1, A}, {2, A}}), false},
        {"alternative missing from states", RuleName::ALL_PERKS_ARE_PURCHASED, "", perks({{2, A}}), false},
    });
}

TEST_F(RuleTest, DatesAndPeriods) {
    // The date parts are captured by copy, for the same reason as in the comparison helpers.
    auto on = [](int d, int m, int y) { return [=](RuleTest& t) { t.SetDate(d, m, y); }; };
    auto onWithNews = [](int d, int m, int y) {
        return [=](RuleTest& t) {
            t.SetDate(d, m, y);
            // News 7 carries 10 March 2026, the day from which the news period rows count.
            t.Release(7, DateEntry(10, 3, 2026));
        };
    };
    // Periods are written day.month.year, and the day on which one is completed already counts: 1
    // July plus "0.1.0" holds from 1 August, 10 March plus one month from 10 April. EVERY_MONTHS
    // needs the last day of a month whose number divides by the parameter, so "4" holds at the end
    // of April, August and December; "0" is false.
    RunCases({
        {"check date 1.1 on 1 January", RuleName::CHECK_DATE, "1.1", on(1, 1, 2031), true},
        {"check date ignores further pieces", RuleName::CHECK_DATE, "1.1.1999", on(1, 1, 2027), true},
        {"check date other day", RuleName::CHECK_DATE, "1.1", on(2, 1, 2027), false},
        {"every 4 months: 30 April", RuleName::EVERY_MONTHS, "4", on(30, 4, 2026), true},
        {"every 4 months: 31 August", RuleName::EVERY_MONTHS, "4", on(31, 8, 2026), true},
        {"every 4 months: 31 December", RuleName::EVERY_MONTHS, "4", on(31, 12, 2026), true},
        {"every 4 months: 30 June", RuleName::EVERY_MONTHS, "4", on(30, 6, 2026), false},
        {"every 4 months: 29 April", RuleName::EVERY_MONTHS, "4", on(29, 4, 2026), false},
        {"every month: 28 February", RuleName::EVERY_MONTHS, "1", on(28, 2, 2026), true},
        {"every 0 months never", RuleName::EVERY_MONTHS, "0", on(31, 12, 2026), false},
        // Cars start on 1 July 2025.
        {"after start: one month on", RuleName::PERIOD_AFTER_START, "0.1.0", on(1, 8, 2025), true},
        {"after start: a day short", RuleName::PERIOD_AFTER_START, "0.1.0", on(31, 7, 2025), false},
        {"after start: later months", RuleName::PERIOD_AFTER_START, "0.1.0", on(1, 5, 2026), true},
        {"after start: years", RuleName::PERIOD_AFTER_START, "0.0.1", on(30, 6, 2026), false},
        {"after news: not released", RuleName::PERIOD_AFTER_NEWS, "7,0.0.0", on(1, 1, 2030), false},
        {"after news: a month later", RuleName::PERIOD_AFTER_NEWS, "7,0.1.0", onWithNews(10, 4, 2026), true},
        {"after news: a day early", RuleName::PERIOD_AFTER_NEWS, "7,0.1.0", onWithNews(9, 4, 2026), false},
        {"after news: missing period is zero", RuleName::PERIOD_AFTER_NEWS, "7", onWithNews(10, 3, 2026), true},
        {"after news: malformed period is zero", RuleName::PERIOD_AFTER_NEWS, "7,x", onWithNews(10, 3, 2026), true},
        {"after last purchase: nothing bought measures from start", RuleName::PERIOD_AFTER_LAST_PURCHASED, "14.0.0",
         on(15, 7, 2025), true},
        {"after last purchase: nothing bought, early", RuleName::PERIOD_AFTER_LAST_PURCHASED, "14.0.0", on(14, 7, 2025),
         false},
        {"after last purchase: from the purchase", RuleName::PERIOD_AFTER_LAST_PURCHASED, "0.1.0",
         [](RuleTest& t) {
             t.player->Perks.push_back(MakePerk(3, PerkStateType::Purchased, DateEntry(20, 1, 2026)));
             // The rule finds its date through this id, so the perk and the id have to be set
             // together. One month from 20 January ends on 20 February, a day after the date
             // below; counted from the start of the game the month would be long over.
             t.player->LastPurchasedPerk = 3;
             t.SetDate(19, 2, 2026);
         },
         false},
        {"after perks: all bought long ago", RuleName::PERIOD_AFTER_PERKS, "1,2;0.1.0",
         [](RuleTest& t) {
             // Neither this row nor the next sets a date, so both lean on the fixture's. It must
             // lie from 1 to 31 March 2026: a month after 1 February has to be over, a month after
             // 1 March must not be.
             t.player->Perks.push_back(MakePerk(1, PerkStateType::Purchased, DateEntry(1, 1, 2026)));
             t.player->Perks.push_back(MakePerk(2, PerkStateType::Purchased, DateEntry(1, 2, 2026)));
         },
         true},
        {"after perks: one too recent", RuleName::PERIOD_AFTER_PERKS, "1,2;0.1.0",
         [](RuleTest& t) {
             // Each listed perk has to be old enough; the first one's age does not make up for the
             // second.
             t.player->Perks.push_back(MakePerk(1, PerkStateType::Purchased, DateEntry(1, 1, 2026)));
             t.player->Perks.push_back(MakePerk(2, PerkStateType::Purchased, DateEntry(1, 3, 2026)));
         },
         false},
        {"after perks: one not bought", RuleName::PERIOD_AFTER_PERKS, "1,2;0.0.0",
         [](RuleTest& t) {
             t.player->Perks.push_back(MakePerk(1, PerkStateType::Purchased, DateEntry(1, 1, 2026)));
             // A perk that is not bought fails the rule even with a period of zero.
             t.player->Perks.push_back(MakePerk(2, PerkStateType::Accessible));
         },
         false},
    });
}

TEST_F(RuleTest, EconomyConditions) {
    // Changes the wealth after Build(), so the fixture's starting value stays available for
    // comparison.
    auto wealth = [](float w) { return [w](RuleTest& t) { t.level.FindCountry(CountryId::US)->Wealth = w; }; };
    // US starts with wealth 180 in the fixture.
    RunCases({
        {"wealth at threshold", RuleName::WEALTH, "150", wealth(150.0f), true},
        {"wealth below", RuleName::WEALTH, "150.5", wealth(150.0f), false},
        {"wealth fell 9 %", RuleName::WEALTH_DECREASED_FROM_INITIAL, "10", wealth(163.8f), false},
        {"wealth fell 10 %", RuleName::WEALTH_DECREASED_FROM_INITIAL, "10", wealth(162.0f), true},
        {"wealth rose", RuleName::WEALTH_DECREASED_FROM_INITIAL, "0", wealth(200.0f), false},
        {"production fell 20 %", RuleName::PRODUCTION_DECREASED_FROM_INITIAL, "20",
         [](RuleTest& t) { t.player->ProductionFactor = 8.0f; }, true},
        {"production at start value", RuleName::PRODUCTION_DECREASED_FROM_INITIAL, "0",
         [](RuleTest& t) { t.player->ProductionFactor = 10.0f; }, false},
        // 3 %, 5 %, 4 % and now 2 %: the rise 3 -> 5 is found at the oldest month, three months.
        {"inflation fell for three months", RuleName::PERIOD_DECREASE_INFLATION, "3",
         [](RuleTest& t) {
             t.MonthInflations({0.03f, 0.05f, 0.04f});
             t.player->InflationCalculated = 0.02f;
         },
         true},
        {"no rise found counts 0", RuleName::PERIOD_DECREASE_INFLATION, "1",
         [](RuleTest& t) {
             // 6, 5, 4 and now 2 % fall without a break, yet the count starts from a rise, so a
             // steady fall gives 0 and misses even "1".
             t.MonthInflations({0.06f, 0.05f, 0.04f});
             t.player->InflationCalculated = 0.02f;
         },
         false},
        {"rise last month counts 1", RuleName::PERIOD_DECREASE_INFLATION, "2",
         [](RuleTest& t) {
             // The rise from 1 to 2 % is the latest step, which gives a count of 1, below the 2
             // asked for.
             t.MonthInflations({0.06f, 0.01f});
             t.player->InflationCalculated = 0.02f;
         },
         false},
        {"fewer logs than months", RuleName::PERIOD_DECREASE_INFLATION, "4",
         [](RuleTest& t) {
             // Three logs cannot cover four months, so the answer is false whatever the values
             // are.
             t.MonthInflations({0.03f, 0.05f, 0.04f});
         },
         false},
        {"probability 0 never", RuleName::PROBABILITY, "0", nullptr, false},
        {"probability 100 always", RuleName::PROBABILITY, "100", nullptr, true},
    });
}

TEST_F(RuleTest, TradeConcludedCountsCountriesAgreementsAndEmbargoes) {
    // C - 1 - A + E - P: the fixture has 45 countries; US starts with 2 agreements (CA, ME).
    const int countries = static_cast<int>(content->Countries.size());
    // Captures by reference, so each call sees the agreements and embargoes added in between.
    auto check = [&](int n) {
        return Rule::FindRule(RuleName::TRADE_CONCLUDED_EXEPT_VALUE).Check(Context(), *player, std::to_string(n));
    };
    // 45 - 1 - 2 = 42.
    EXPECT_TRUE(check(countries - 1 - 2));
    // The player's own list is taken off on top of the country's agreements, 42 - 3 = 39, although
    // CA and ME are in both.
    player->TradeAgreements = {CountryId::CA, CountryId::ME, CountryId::FR};
    EXPECT_TRUE(check(countries - 1 - 2 - 3));
    level.FindCountry(CountryId::US)->AddTradeEmbargo(CountryId::RU, 0.1f);
    // The embargo adds one back, giving 40. The old 39 fails, so the number must match exactly and
    // is not a minimum.
    EXPECT_TRUE(check(countries - 1 - 2 - 3 + 1));
    EXPECT_FALSE(check(countries - 1 - 2 - 3));
}

TEST_F(RuleTest, ProbabilityDrawsOnlyWhenReached) {
    // The seed makes the shared generator's sequence repeatable, so its position tells how many
    // numbers were drawn.
    engine::Random::SetGlobalSeed(77);
    std::vector<RuleParam> rules{{RuleName::PROBABILITY, WhileValueType::Empty, "0"},
                                 {RuleName::PROBABILITY, WhileValueType::Empty, "50"}};
    // The first condition cannot hold, so the second must be skipped without using up a random
    // number.
    EXPECT_FALSE(CheckRules(rules, Context(), *player));
    int after = engine::Random::Shared().Range(0, 1000000);
    // Replays the sequence with exactly one draw. If the second condition had drawn too, the
    // numbers would be one step apart.
    engine::Random::SetGlobalSeed(77);
    engine::Random::Shared().Range(0, 100);  // the one draw of the first condition
    EXPECT_EQ(engine::Random::Shared().Range(0, 1000000), after);
    engine::Random::ClearGlobalSeed();
    // An empty list of rules holds.
    EXPECT_TRUE(CheckRules({}, Context(), *player));
}

TEST_F(RuleTest, UnregisteredNameHolds) {
    // A number without a rule of its own, even a negative one, gets a rule that is true for any
    // text, so unknown conditions do not block content.
    EXPECT_TRUE(Rule::FindRule(static_cast<RuleName>(23)).Check(Context(), *player, "anything"));
    EXPECT_TRUE(Rule::FindRule(static_cast<RuleName>(-1)).Check(Context(), *player, ""));
}

// Malformed parameters: the content check names the problem, and at run time the condition fails
// with one log line per record and parameter.
TEST_F(RuleTest, MalformedParametersFailAndAreReportedOnce) {
    struct Bad {
        RuleName Rule;
        const char* Param;
    };
    // The texts cover missing parts, empty list items, decimal commas, fractions where a whole
    // number is needed, wrong separators, and numbers too large for a float ("1e99") or an int
    // ("99999999999"). Even the negated rules answer false here: a malformed list does not count
    // as nothing bought or nothing released.
    const std::vector<Bad> bad = {
        {RuleName::REQUARIED_PERKS, ""},
        {RuleName::REQUARIED_PERKS, "1,,2"},
        {RuleName::REQUARIED_PERKS_ANY, "a"},
        {RuleName::REQUARIED_NEWS, "1;2"},
        {RuleName::NOT_REQUARIED_PERKS, "1.5"},
        {RuleName::NOT_REQUAREID_NEWS, ","},
        {RuleName::INFLATION, "<"},
        {RuleName::INFLATION, "<0,1"},
        {RuleName::INFLATION, "nan"},
        {RuleName::PERIOD_DECREASE_INFLATION, "x"},
        {RuleName::MARKET_SHARE, ">4.5"},
        {RuleName::MARKET_SHARE, ""},
        {RuleName::UNEMPLOYMENT, ">five"},
        {RuleName::AMMOUNT_OF_PURCHASED_PERKS, "3,4,5"},
        {RuleName::AMMOUNT_OF_PURCHASED_PERKS, "3,4;"},
        {RuleName::WEALTH, "1e99"},
        {RuleName::WEALTH_DECREASED_FROM_INITIAL, "10%"},
        {RuleName::PRODUCTION_DECREASED_FROM_INITIAL, ""},
        {RuleName::CHECK_DATE, "1"},
        {RuleName::CHECK_DATE, "1.x"},
        {RuleName::PROBABILITY, "50.5"},
        {RuleName::PERIOD_AFTER_NEWS, ",0.1.0"},
        {RuleName::PERIOD_AFTER_START, ">5"},
        {RuleName::PERIOD_AFTER_START, "0.1"},
        {RuleName::EVERY_MONTHS, "99999999999"},
        {RuleName::PERIOD_AFTER_PERKS, "1,2"},
        {RuleName::PERIOD_AFTER_PERKS, "1;0.1"},
        {RuleName::PERIOD_AFTER_LAST_PURCHASED, "1.2.3.4"},
        {RuleName::PRODUCTION_FACTOR, "=x"},
        {RuleName::TRADE_CONCLUDED_EXEPT_VALUE, "1 2"},
    };
    // Well-formed at run time but reported by the content check.
    for (const RuleParam& r : std::vector<RuleParam>{{RuleName::PERIOD_AFTER_START, {}, "-1.0.0"},
                                                     {RuleName::PERIOD_AFTER_PERKS, {}, "1;0.-1.0"},
                                                     {RuleName::EVERY_MONTHS, {}, "13"}}) {
        SCOPED_TRACE(EnumName(r.RuleName) + " \"" + r.Params + "\"");
        // Negative periods and a thirteenth month can be read as numbers, so only their range is
        // at fault.
        EXPECT_FALSE(ValidateRuleParam(r).empty());
    }
    // Reset once before the loop and not inside it: rows that share a rule differ in their text,
    // and each must still get its own line.
    engine::Log::ResetOnce();
    for (const Bad& b : bad) {
        SCOPED_TRACE(EnumName(b.Rule) + " \"" + b.Param + "\"");
        RuleParam rule{b.Rule, WhileValueType::Empty, b.Param};
        EXPECT_FALSE(ValidateRuleParam(rule).empty());
        // A new capture for each row counts that row's lines alone.
        engine::LogCapture log;
        EXPECT_FALSE(Rule::FindRule(b.Rule).Check(Context(), *player, b.Param));
        // The second check must fail like the first but add no line, so a condition tested daily
        // does not flood the log.
        EXPECT_FALSE(Rule::FindRule(b.Rule).Check(Context(), *player, b.Param));
        EXPECT_EQ(log.Count("test record: condition " + EnumName(b.Rule)), 1u);
    }
    // The same slip in another record is that record's own line.
    engine::LogCapture log;
    // INFLATION with "<" was already reported for "test record" in the loop. A line for "news 99"
    // shows that the record's name is part of what makes a report new.
    RuleContext other{*content, level, "news 99"};
    EXPECT_FALSE(Rule::FindRule(RuleName::INFLATION).Check(other, *player, "<"));
    EXPECT_TRUE(log.Contains("news 99"));
}

TEST_F(RuleTest, WellFormedParametersPassValidation) {
    // Spaces around numbers and a leading plus are allowed, as are negative and exponent forms in
    // ">-1e-3". The period after a news may be absent or short, while PERIOD_AFTER_START rejects
    // "0.1". ALL_PERKS_ARE_PURCHASED takes no parameter and ignores the text.
    const std::vector<RuleParam> good = {
        {RuleName::REQUARIED_PERKS, {}, "1, 2 ,3"},
        {RuleName::INFLATION, {}, "<0.15"},
        {RuleName::INFLATION, {}, "0.1"},
        {RuleName::MARKET_SHARE, {}, ">49"},
        {RuleName::UNEMPLOYMENT, {}, "<5"},
        {RuleName::AMMOUNT_OF_PURCHASED_PERKS, {}, "3,4,5;2"},
        {RuleName::WEALTH, {}, "150.5"},
        {RuleName::CHECK_DATE, {}, "1.1"},
        {RuleName::PROBABILITY, {}, " +40 "},
        {RuleName::PERIOD_AFTER_NEWS, {}, "7"},
        {RuleName::PERIOD_AFTER_START, {}, "0.1.0"},
        {RuleName::EVERY_MONTHS, {}, "12"},
        {RuleName::PERIOD_AFTER_NEWS, {}, "7,0.1"},
        {RuleName::PERIOD_AFTER_PERKS, {}, "1,2;14.0.0"},
        {RuleName::PRODUCTION_FACTOR, {}, ">-1e-3"},
        {RuleName::ALL_PERKS_ARE_PURCHASED, {}, "whatever"},
    };
    for (const RuleParam& r : good) {
        SCOPED_TRACE(EnumName(r.RuleName) + " \"" + r.Params + "\"");
        // An empty message means valid; comparing with it prints the actual complaint when a row
        // fails.
        EXPECT_EQ(ValidateRuleParam(r), "");
    }
}

TEST(ParamTextTest, OneDecimalRoundingHalvesToEven) {
    EXPECT_FLOAT_EQ(param_text::RoundToOneDecimal(0.14f), 0.1f);
    EXPECT_FLOAT_EQ(param_text::RoundToOneDecimal(0.16f), 0.2f);
    // Ties go to the even digit: 2.5 tenths become 2, 3.5 tenths become 4.
    EXPECT_FLOAT_EQ(param_text::RoundToOneDecimal(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(param_text::RoundToOneDecimal(0.35f), 0.4f);
    // The cut is towards zero, so -1.9 % gives -1 and not -2.
    EXPECT_EQ(param_text::TruncatedPercent(-0.019f), -1);
    // Converting a float beyond the int range is undefined in C++, so a huge share has to be
    // limited to the largest int first.
    EXPECT_EQ(param_text::TruncatedPercent(1e30f), 2147483647);
}

}  // namespace
