/*
 * Plays whole games without a display through HeadlessGame and checks what LevelController does
 * frame by frame and day by day. A game is created, started or run for some days, and then its
 * state is read or altered directly between frames. Two sets of market shares matter throughout:
 * the computed targets held by the controller and the shown shares in the level, which ease
 * towards them. Random numbers come from a process-wide seed, so tests that compare documents set
 * it before they construct a game and clear it at the end.
 */
#include "core/HeadlessGame.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

namespace {
// Loaded once and shared by the tests of this process, so games must leave the content as they
// found it.
std::shared_ptr<ContentSet> Fixture() {
    static auto content = ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content;
    return content;
}
}  // namespace

TEST(LevelController, DayCycleRunsTwelveStepsAtLeastATenthApart) {
    HeadlessGame game(Fixture());
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    game.StartLevel();
    LevelController& lc = game.Controller();
    int stats = 0;
    engine::Subscription s(lc.OnStatsChanged, [&] { ++stats; });
    // One pending purchase, to be followed through the cycle: the day log copies it on the first
    // frame, and the finished cycle has emptied the list.
    game.Level().Player->CurrencyPurchasing = {CurrencyType::Euros};

    game.RunFrame();  // the first frame raises a day and a month event
    EXPECT_EQ(game.Level().DaysFromStart, 1);
    EXPECT_TRUE(lc.DayIsChanged());
    EXPECT_EQ(lc.CalcOperationsCompleted(), 0);
    ASSERT_EQ(game.Level().DayLogs.size(), 1u);
    EXPECT_EQ(game.Level().MonthLogs.size(), 1u);
    EXPECT_EQ(game.Level().DayLogs[0].Player.CurrencyPurchasing.size(), 1u);
    EXPECT_EQ(stats, 1);  // the month event's refresh

    std::vector<float> stepTimes;
    int last = 0;
    // The limit of 200 frames ends the loop if the cycle never finishes; the count of steps below
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 200 && lc.DayIsChanged(); ++frame) {
        game.RunFrame();
        int done = lc.CalcOperationsCompleted();
        // The counter falls back to 0 when the cycle ends, so the last step is seen through
        // DayIsChanged. Counts 1 to 11 give eleven entries and the end of the cycle gives the
        // twelfth.
        if (done != last || !lc.DayIsChanged()) {
            EXPECT_TRUE(done == last + 1 || (!lc.DayIsChanged() && done == 0)) << "one step per frame at most";
            stepTimes.push_back(engine::Clock::Main().Time());
            last = done;
        }
    }
    ASSERT_EQ(stepTimes.size(), 12u);
    // The margin of 1e-4 takes up float rounding in the difference of two clock times.
    for (size_t i = 1; i < stepTimes.size(); ++i) EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 0.1f - 1e-4f);
    EXPECT_LT(stepTimes.back() - stepTimes.front(), 2.0f);  // done well inside the day
    EXPECT_EQ(stats, 2);
    EXPECT_TRUE(game.Level().Player->CurrencyPurchasing.empty());
    EXPECT_EQ(game.Level().DaysFromStart, 1);
    // The cycle computed the economies.
    EXPECT_GT(game.Level().Player->TB, 0.0f);
}

TEST(LevelController, PauseStopsTheGameButNotTheShownShares) {
    HeadlessGame game(Fixture());
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    game.RunDays(3);
    LevelController& lc = game.Controller();
    int conquered = 0;
    engine::Subscription s(lc.OnCountryConquered, [&](CountryId) { ++conquered; });
    std::vector<GameSpeedState> speeds;
    engine::Subscription sp(lc.OnGameSpeedChanged, [&](GameSpeedState st) { speeds.push_back(st); });

    // This is the speed RestoreGameSpeed returns to. Setting it raises no event, as the list of
    // speeds checked below holds only the pause and the return.
    lc.SelectedGameSpeed = GameSpeedState::Fast;
    lc.SetGameSpeed(GameSpeedState::Paused);
    EXPECT_EQ(engine::Clock::Main().TimeScale(), 0.0f);
    const DateEntry date = *game.Level().CurrentDate;
    const int days = game.Level().DaysFromStart;
    const int seconds = game.Level().SecondsFromStart;

    // The player's home market: computed share 1 for the player.
    const size_t home =
        static_cast<size_t>(&*game.Level().FindCountry(game.Level().Player->CountryId) - &game.Level().Countries[0]);
    // The index found by pointer difference serves both lists, since the computed markets stand in
    // the same order as the level's countries.
    CountryState& shown = game.Level().Countries[home];
    // Cleared so that reaching a full share counts as a new conquest; the counter must then stay
    // at 1 however many frames follow.
    shown.WasConquered = false;
    auto& target = lc.TargetCountriesStates()[home];
    for (auto& m : target.MarketShare) m.Rate = m.CountryId == game.Level().Player->CountryId ? 1.0f : 0.0f;
    for (auto& m : shown.MarketShare) m.Rate = 0.0f;
    // The player's entry is last; a full share before it does not hold it back.
    shown.MarketShare[0].Rate = 1.0f;
    target.MarketShare[0].Rate = 1.0f;
    game.RunFrame();
    EXPECT_EQ(shown.MarketShare.back().Rate, 1.0f) << "a target of 1 is reached at once";
    target.MarketShare[0].Rate = 0.0f;
    // Frames ease only the shares known to be moving, so a target changed through an old reference
    // would go unnoticed without this call.
    lc.MarkSharesChanged();  // written through a reference held since before the last frame
    for (int i = 0; i < 120; ++i) game.RunFrame();
    EXPECT_EQ(shown.MarketShare.back().Rate, 1.0f);
    // The clock's scale is 0 here, so a share eased on game time would still stand at 1. The two
    // bounds show that it moves, and that it moves gradually.
    EXPECT_LT(shown.MarketShare[0].Rate, 0.2f);  // the others ease down on real time
    EXPECT_GT(shown.MarketShare[0].Rate, 0.05f);
    EXPECT_EQ(conquered, 1);
    EXPECT_TRUE(shown.WasConquered);
    EXPECT_EQ(*game.Level().CurrentDate, date);
    EXPECT_EQ(game.Level().DaysFromStart, days);
    EXPECT_EQ(game.Level().SecondsFromStart, seconds);

    lc.RestoreGameSpeed();
    EXPECT_EQ(lc.CurrentGameSpeed(), GameSpeedState::Fast);
    EXPECT_EQ(engine::Clock::Main().TimeScale(), 2.0f);
    EXPECT_EQ(speeds, (std::vector<GameSpeedState>{GameSpeedState::Paused, GameSpeedState::Fast}));
    // At double speed a day takes half the frames.
    const int d0 = game.Level().DaysFromStart;
    int frames = 0;
    while (game.Level().DaysFromStart < d0 + 2) {
        game.RunFrame();
        ++frames;
    }
    // Two days at about 60 frames each, with two frames to spare.
    EXPECT_LE(frames, 122);
    EXPECT_EQ(conquered, 1);
}

// The weekly erosion hands the player's loss to every other entry, so a market can show more
// than 1 in total. A share behind such entries must still follow the computed market, or a beaten
// player keeps selling there.
TEST(LevelController, AShareBehindAFullMarketStillFollowsTheComputedOne) {
    HeadlessGame game(Fixture());
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    game.RunDays(3);
    // The day does not advance while paused, so no cycle recomputes the targets written by hand
    // below, while the shown shares go on easing.
    game.Controller().SetGameSpeed(GameSpeedState::Paused);
    LevelState& level = game.Level();
    CountryState* abroad = nullptr;
    size_t index = 0;
    for (size_t i = 0; i < level.Countries.size(); ++i)
        if (level.Countries[i].CountryId != level.Player->CountryId) {
            abroad = &level.Countries[i];
            index = i;
            break;
        }
    ASSERT_NE(abroad, nullptr);
    auto& target = game.Controller().TargetCountriesStates()[index];
    for (auto& m : target.MarketShare) m.Rate = 0.0f;
    for (auto& m : abroad->MarketShare) m.Rate = 0.05f;
    target.MarketShare[0].Rate = 1.0f;
    abroad->MarketShare[0].Rate = 1.0f;
    // The shown market now adds up to 1 + 3 * 0.05 + 0.3 = 1.45, with the full entry in front of
    // the player's.
    abroad->MarketShare.back().Rate = 0.3f;  // the player's entry, last, beaten there
    ASSERT_EQ(abroad->MarketShare.back().CountryId, level.Player->CountryId);
    for (int i = 0; i < 600; ++i) game.RunFrame();
    // Entry 0 is left out because its target is 1; the others have a target of 0 and must come
    // down to it although a full share stands before them.
    for (size_t j = 1; j < abroad->MarketShare.size(); ++j) EXPECT_LT(abroad->MarketShare[j].Rate, 1e-4f) << j;
    EXPECT_EQ(abroad->MarketShare[0].Rate, 1.0f);
}

TEST(LevelController, ResumedGameStartsWithADayAndAMonth) {
    engine::Random::SetGlobalSeed(3);
    std::string saved;
    {
        // The block ends the first game before the second is built, so only the saved text passes
        // between them.
        HeadlessGame game(Fixture());
        ASSERT_TRUE(game.NewGame(FractionId::CH, IndustryId::Computers, 5));
        game.RunDays(40);
        EXPECT_EQ(game.Level().DaysFromStart, 40);
        saved = SaveDocument::Write(game.Manager().GameState());
    }
    HeadlessGame game(Fixture());
    std::string why;
    ASSERT_TRUE(game.Resume(SaveDocument::Read(saved), &why)) << why;
    const size_t months = game.Level().MonthLogs.size();
    const DateEntry date = *game.Level().CurrentDate;
    game.RunFrame();
    EXPECT_EQ(game.Level().DaysFromStart, 41);
    // The log carries the date from before the frame, so the day just begun is logged under the
    // date the save stopped at.
    EXPECT_EQ(game.Level().DayLogs.back().Date, date);
    EXPECT_EQ(game.Level().MonthLogs.size(), months + 1);
    EXPECT_TRUE(game.Controller().DayIsChanged());
    EXPECT_TRUE(game.Manager().GameState().ResumeGame);
    engine::Random::ClearGlobalSeed();
}

TEST(LevelController, SeededGamesAreReproducible) {
    std::string docs[2];
    for (auto& doc : docs) {
        // Seeded again for each game; with one seed for both, the second game would go on with the
        // numbers the first left over.
        engine::Random::SetGlobalSeed(11);
        HeadlessGame game(Fixture());
        ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Electrocars, 8));
        game.RunDays(60);
        doc = SaveDocument::Write(game.Manager().GameState());
    }
    EXPECT_EQ(docs[0], docs[1]);
    engine::Random::ClearGlobalSeed();
}

TEST(LevelController, DeadRivalsKeepTheirFiguresButStillErode) {
    HeadlessGame game(Fixture());
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    game.RunDays(2);
    EnemyState& dead = *game.Level().Enemies[0];
    dead.IsAlive = false;
    dead.KeyRate = 0.4f;
    // Taken after the death, so any later change comes from the days that follow.
    const float tb = dead.TB, budget = dead.Budjet, pf = dead.ProductionFactor;
    // Fourteen days hold two weekly steps, enough for the key rate of 0.4 to press the production
    // factor down.
    game.RunDays(14);
    EXPECT_EQ(dead.TB, tb);
    EXPECT_EQ(dead.Budjet, budget);
    EXPECT_LT(dead.ProductionFactor, pf);  // the weekly key-rate step still applies
    for (const CountryState& c : game.Controller().TargetCountriesStates())
        EXPECT_LE(c.FindShare(dead.CountryId)->Rate, 1e-6f) << EnumName(c.CountryId);
}

TEST(LevelController, AllTimeIncomeAddsTruncatedDailyIncome) {
    HeadlessGame game(Fixture());
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    long long expected = 0;
    game.OnDayCycleDone = [&] {
        const PlayerState& p = *game.Level().Player;
        // The sum is truncated, not its parts: 1.6 + 1.6 + 0 gives 3, where truncating each first
        // would give 2.
        expected += static_cast<long long>(std::trunc(p.TB + p.TP + p.TradeIncome));
        EXPECT_EQ(p.AllTimeIncome, expected);
    };
    game.RunDays(10);
    // Without this, a game with no income at all would pass on zeros.
    EXPECT_GT(expected, 0);
}

// Between the day cycle's steps the frames ease only the shares still moving; a game whose every
// frame eases all markets again must end in the very same document, conquests included. Games
// of the real content with a player who keeps taxes low, so they run for years.
TEST(LevelController, EasingOnlyTheMovingSharesGivesTheGameOfEasingThemAll) {
    static auto content = ContentLoader::LoadDirectory(std::string(MG_SOURCE_DIR) + "/data/content").Content;
    ASSERT_TRUE(content);
    for (std::uint64_t seed : {1u, 3u}) {
        SCOPED_TRACE(seed);
        // Plays one game from the seed and returns its document and number of conquests. The flag
        // changes only whether the shares are marked as changed before each frame, so any
        // difference in the result comes from the easing.
        auto play = [&](bool everyMarketEveryFrame) {
            engine::Random::SetGlobalSeed(seed);
            HeadlessGame game(content);
            EXPECT_TRUE(game.NewGame(FractionId::KR, IndustryId::Smartphones, 8));
            game.StartLevel();
            game.Level().Player->CorporateTaxRate = 0.15f;
            game.Level().Player->IndividualTaxRate = 0.2f;
            int conquests = 0;
            engine::Subscription s(game.Controller().OnCountryConquered, [&](CountryId) { ++conquests; });
            // 72000 frames, or 600 days at 120 frames a day; a game that ends sooner leaves the
            // loop early.
            for (int frame = 0; frame < 120 * 600 && !game.Controller().IsStopped(); ++frame) {
                if (everyMarketEveryFrame) game.Controller().MarkSharesChanged();
                game.RunFrame();
            }
            // Guards the comparison: two games that ended after a few days would match without
            // having tested much.
            EXPECT_GT(game.Calendar().DaysFromStart(), 300);
            return std::make_pair(SaveDocument::Write(game.Manager().GameState()), conquests);
        };
        auto [flat, flatConquests] = play(false);
        auto [full, fullConquests] = play(true);
        EXPECT_EQ(flatConquests, fullConquests);
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
        // documents.
        EXPECT_TRUE(flat == full) << "the documents differ";
    }
}
