/*
 * Checks the rules of the in-memory game state: embargo and conquest limits of a country, values
 * derived from a user's fields, and the logs a level keeps. The cases build small states by hand
 * and write fields directly where an exact value matters. Several of them fix what is shared and
 * what is copied: a cloned country keeps the same embargo list, while a log is a snapshot of the
 * users at the time it was made.
 */
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

TEST(CountryState, EmbargoRatesStayWithinZeroAndOne) {
    CountryState c(CountryId::FR, 10.0f, {CountryId::US, CountryId::JP});
    // Nine steps of 0.1 give about 0.9 with float rounding, hence the tolerance. That is still
    // under the 0.99 limit, so trade goes on until the tenth step.
    for (int i = 0; i < 9; ++i) c.AddTradeEmbargo(CountryId::US, 0.1f);
    EXPECT_NEAR(c.FindEmbargo(CountryId::US)->Rate, 0.9f, 1e-5f);
    EXPECT_TRUE(c.CanTrade(CountryId::US));
    c.AddTradeEmbargo(CountryId::US, 0.1f);
    EXPECT_FLOAT_EQ(c.FindEmbargo(CountryId::US)->Rate, 1.0f);
    EXPECT_FALSE(c.CanTrade(CountryId::US));
    c.AddTradeEmbargo(CountryId::US, 0.5f);
    EXPECT_FLOAT_EQ(c.FindEmbargo(CountryId::US)->Rate, 1.0f);
    c.AddTradeEmbargo(CountryId::JP, -3.0f);
    EXPECT_FLOAT_EQ(c.FindEmbargo(CountryId::JP)->Rate, 0.0f);
    // Comparisons with NaN are false, so it can pass through a plain clamp and stick in the rate.
    // It has to leave 0 here.
    c.AddTradeEmbargo(CountryId::JP, NAN);
    EXPECT_FLOAT_EQ(c.FindEmbargo(CountryId::JP)->Rate, 0.0f);
    // Repeated calls for one country change its single record, so two countries make two entries.
    EXPECT_EQ(c.TradeEmbargo->size(), 2u);
}

TEST(CountryState, ConquestAndTradeThresholdsAreStrict) {
    // MarketShare follows the order of this list, so index 0 is JP and index 1 is US.
    CountryState c(CountryId::FR, 10.0f, {CountryId::JP, CountryId::US});
    c.MarketShare[1].Rate = 0.99f;
    EXPECT_FALSE(c.IsConquered(CountryId::US));
    // The next float above 0.99 is the smallest share that counts as conquered, so this pins the
    // comparison to "greater than".
    c.MarketShare[1].Rate = std::nextafter(0.99f, 1.0f);
    EXPECT_TRUE(c.IsConquered(CountryId::US));
    EXPECT_FALSE(c.IsConquered(CountryId::JP));
    // Added to the list directly so that the rate is exactly 0.99f, with no arithmetic in between.
    c.TradeEmbargo->emplace_back(CountryId::JP, 0.99f);
    EXPECT_TRUE(c.CanTrade(CountryId::JP));
    (*c.TradeEmbargo)[0].Rate = std::nextafter(0.99f, 1.0f);
    EXPECT_FALSE(c.CanTrade(CountryId::JP));
}

TEST(CountryState, CloneSharesEmbargoesButNotShares) {
    CountryState c(CountryId::FR, 10.0f, {CountryId::JP, CountryId::US});
    c.WasConquered = true;
    CountryState clone = c.Clone();
    // The embargo is added to the original after cloning and still shows up in the clone, because
    // both point to one list. Market shares are separate, as the write through the clone below
    // shows.
    c.AddTradeEmbargo(CountryId::JP, 0.3f);
    ASSERT_NE(clone.FindEmbargo(CountryId::JP), nullptr);
    EXPECT_FLOAT_EQ(clone.FindEmbargo(CountryId::JP)->Rate, 0.3f);
    clone.MarketShare[0].Rate = 0.7f;
    EXPECT_FLOAT_EQ(c.MarketShare[0].Rate, 0.0f);
    EXPECT_TRUE(clone.WasConquered);
    EXPECT_FLOAT_EQ(clone.Wealth, 10.0f);
}

TEST(UserState, DerivedValues) {
    PlayerState p;
    p.InflationCalculated = 1.5f;
    p.InflationBonus = 0.8f;
    // 1.5 + 0.8 would be 2.3, but the result stops at 2. With a bonus of 0.1 the sum of 1.6 passes
    // unchanged.
    EXPECT_FLOAT_EQ(p.CurrentInflation(), 2.0f);
    p.InflationBonus = 0.1f;
    EXPECT_FLOAT_EQ(p.CurrentInflation(), 1.6f);
    p.TB = 1;
    p.TP = 2;
    p.TradeIncome = 4;
    p.ProductionFactor = 2;
    EXPECT_FLOAT_EQ(p.TaxIncome(), 3);
    // Tax income of 1 + 2 plus trade income of 4.
    EXPECT_FLOAT_EQ(p.Income(), 7);
    EXPECT_FLOAT_EQ(p.CompanyWelfare(), 88);
    p.Reserves = {{CurrencyType::Euros, 500}, {CurrencyType::Yens, 1500}};
    // Amounts are added as they are, without converting between currencies.
    EXPECT_EQ(p.ReservesTotal(), 2000);
    EXPECT_TRUE(p.IsAlive);
    EXPECT_TRUE(EnemyState().IsAlive);

    PerkState perk(4, 200.0f);
    p.PI = 0.25f;
    // The user's PI raises the initial price by that fraction: 200 * (1 + 0.25) = 250.
    EXPECT_FLOAT_EQ(perk.GetPrice(p), 250.0f);
    EXPECT_EQ(perk.State, PerkStateType::Blocked);
    EXPECT_FALSE(perk.PurchasedDate.IsSet());
}

// An alpha of 0 marks the remembered colour as not yet set, so each call takes CountryColor again
// until an opaque one arrives.
TEST(UserState, TransparentColourIsRefilledEveryCall) {
    EnemyState e;
    e.CountryColor = ColorData(0.2f, 0.3f, 0.4f, 0.0f);
    EXPECT_EQ(e.Color(), e.CountryColor);
    e.CountryColor = ColorData(0.5f, 0.5f, 0.5f, 0.0f);
    EXPECT_EQ(e.Color(), e.CountryColor);
    e.CountryColor = ColorData(0.1f, 0.1f, 0.1f, 1.0f);
    EXPECT_EQ(e.Color(), e.CountryColor);
    // Once an opaque colour is cached it stays.
    e.CountryColor = ColorData(0.9f, 0.9f, 0.9f, 1.0f);
    EXPECT_EQ(e.Color(), ColorData(0.1f, 0.1f, 0.1f, 1.0f));
}

TEST(LevelState, LogsQueriesAndTransactionCounts) {
    LevelState level;
    level.Player = std::make_shared<PlayerState>();
    level.Enemies.push_back(std::make_shared<EnemyState>());
    ASSERT_EQ(level.AllUsers().size(), 2u);
    // Enemies come first and the player last; the logs keep the same order.
    EXPECT_EQ(level.AllUsers()[1], level.Player.get());
    EXPECT_EQ(level.LastDayLog(), nullptr);
    EXPECT_EQ(level.GetTransactionsCount(true, 7, -1), 0);

    // Purchases per day are 1, 2 and 1, with Yens among them on day 2 only. Each day has one sale,
    // in Yens.
    for (int day = 1; day <= 3; ++day) {
        level.Player->CurrencyPurchasing = {CurrencyType::Euros};
        if (day == 2) level.Player->CurrencyPurchasing.push_back(CurrencyType::Yens);
        level.Player->CurrencySales = {CurrencyType::Yens};
        level.DayLogs.push_back(level.MakeLog(DateEntry(day, 1, 2030)));
        if (day == 1) {
            // LastDayLog gives the entry before the newest one, so a single log is not enough, and
            // after three days it returns day 2.
            EXPECT_EQ(level.LastDayLog(), nullptr);
        }
    }
    EXPECT_EQ(level.LastDayLog()->Date.Day, 2);
    // The arguments are purchases or sales, how many of the newest days to count, and a currency,
    // where -1 means all of them. Asking for 7 days when 3 exist counts 1 + 2 + 1 = 4.
    EXPECT_EQ(level.GetTransactionsCount(true, 7, -1), 4);
    EXPECT_EQ(level.GetTransactionsCount(true, 0, -1), 0);
    EXPECT_EQ(level.GetTransactionsCount(true, 1, -1), 1);
    EXPECT_EQ(level.GetTransactionsCount(true, 7, static_cast<int>(CurrencyType::Yens)), 1);
    EXPECT_EQ(level.GetTransactionsCount(false, 2, static_cast<int>(CurrencyType::Yens)), 2);
    // A snapshot does not follow later changes of the player's lists.
    level.Player->CurrencyPurchasing.clear();
    EXPECT_EQ(level.DayLogs.back().Player.CurrencyPurchasing.size(), 1u);

    const LogData& log = level.DayLogs.back();
    ASSERT_EQ(log.AllUsers().size(), 2u);
    EXPECT_EQ(log.AllUsers()[1], &log.Player);
    LogData copy = log;
    // The user pointers of a copy must lead into the copy. Pointers kept from the original would
    // dangle once that log is gone.
    EXPECT_EQ(copy.AllUsers()[1], &copy.Player);

    EXPECT_EQ(level.LastMonthLog(), nullptr);
    level.MonthLogs.push_back(level.MakeLog(DateEntry(1, 2, 2030)));
    // Unlike LastDayLog, LastMonthLog returns the newest entry, so one month log is enough for it
    // but not for PrevMonthLog.
    EXPECT_EQ(level.PrevMonthLog(), nullptr);
    EXPECT_EQ(level.LastMonthLog()->Date.Month, 2);
}
