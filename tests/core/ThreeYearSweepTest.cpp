// Every faction, industry and rival count 4 and 8 of the shipped content plays three game years
// without a NaN or infinity, with full log lists and a calendar that counted every day.

#include "content/ContentLoader.h"
#include "core/HeadlessGame.h"
#include "state/SaveDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace core;

namespace {
std::shared_ptr<ContentSet> Shipped() {
    static auto content = ContentLoader::LoadDirectory(std::string(MG_SOURCE_DIR) + "/data/content").Content;
    return content;
}

std::vector<std::tuple<FractionId, IndustryId, int>> Combinations() {
    std::vector<std::tuple<FractionId, IndustryId, int>> all;
    for (const FractionData& f : Shipped()->Fractions)
        for (IndustryId i : f.Industries())
            for (int rivals : {4, 8}) all.emplace_back(f.Id(), i, rivals);
    return all;
}

DateEntry AddDays(DateEntry d, int days) {
    for (int i = 0; i < days; ++i) {
        if (++d.Day > TimeManager::GetLastDayOfMonth(d.Month)) {
            d.Day = 1;
            if (++d.Month > 12) {
                d.Month = 1;
                ++d.Year;
            }
        }
    }
    return d;
}

class ThreeYearSweep : public ::testing::TestWithParam<std::tuple<FractionId, IndustryId, int>> {};
}  // namespace

TEST_P(ThreeYearSweep, PlaysThreeYearsSoundly) {
    auto [fraction, industry, rivals] = GetParam();
    HeadlessGame game(Shipped());
    ASSERT_TRUE(game.NewGame(fraction, industry, rivals));
    const DateEntry start = *game.Level().CurrentDate;
    int cycles = 0;
    game.OnDayCycleDone = [&] { ++cycles; };
    game.RunDays(3 * 365);
    const LevelState& level = game.Level();
    int nonFinite = -1;
    std::string doc = SaveDocument::Write(game.Manager().GameState(), &nonFinite);
    EXPECT_EQ(nonFinite, 0);
    // Shown shares settle on their targets instead of creeping into subnormal floats, which
    // would slow every later frame down many times over.
    int subnormal = 0;
    for (const CountryState& c : level.Countries)
        for (const MarketShare& m : c.MarketShare) subnormal += std::fpclassify(m.Rate) == FP_SUBNORMAL ? 1 : 0;
    EXPECT_EQ(subnormal, 0);
    // A game may end before three years are out (someone wins, or the player leaves the game);
    // it stops at its end, which comes no earlier than day 10 and is saved as it stood.
    if (game.Controller().IsStopped()) {
        EXPECT_GE(game.Calendar().DaysFromStart(), 10);
        EXPECT_LE(level.DaysFromStart, 1095);
        EXPECT_TRUE(game.Manager().GameState().FirstGameCompleted);
        auto back = SaveDocument::Read(doc);
        ASSERT_TRUE(back);
        EXPECT_EQ(SaveDocument::Write(*back), doc);
        return;
    }
    EXPECT_EQ(level.DaysFromStart, 1095);
    EXPECT_EQ(cycles, 1095);
    EXPECT_EQ(level.DayLogs.size(), 31u);
    EXPECT_EQ(level.MonthLogs.size(), 25u);
    // Day k of the game is the start date plus k - 1 days; the last log closes the day before.
    EXPECT_EQ(*level.CurrentDate, AddDays(start, 1094));
    EXPECT_EQ(level.DayLogs.back().Date, AddDays(start, 1093));
    EXPECT_EQ(level.DayLogs.front().Date, AddDays(start, 1063));
    ASSERT_TRUE(level.StartStateLog);
    EXPECT_EQ(level.StartStateLog->Date, start);
    EXPECT_GT(level.Player->AllTimeIncome, 0);
    EXPECT_EQ(level.SecondsFromStart, game.Calendar().SecondsFromStart());
    EXPECT_NEAR(level.SecondsFromStart, 1095 * 2, 4);
    // The document reads back to the same bytes.
    auto back = SaveDocument::Read(doc);
    ASSERT_TRUE(back);
    EXPECT_EQ(SaveDocument::Write(*back), doc);
}

INSTANTIATE_TEST_SUITE_P(AllGames, ThreeYearSweep, ::testing::ValuesIn(Combinations()), [](const auto& info) {
    return EnumName(std::get<0>(info.param)) + "_" + EnumName(std::get<1>(info.param)) + "_" +
           std::to_string(std::get<2>(info.param));
});
