/*
 * Plays seeded games without a screen and checks what sanctions, perks, reserves, policy rates and
 * the end of the game do to the level state. Most tests call Start, act through PlayerOperations,
 * and then run frames or days so that delayed answers and day passes take effect before the state
 * is read. Values such as budget or market share are often written straight into the level to
 * reach a case quickly. The end-of-game rules and the action script parser are also tested on
 * their own, without a running game. Random seed and game-over reporter are process-wide, so
 * whoever sets them has to clear them.
 */
#include "core/ActionScript.h"
#include "core/HeadlessGame.h"
#include "core/PlayerOperations.h"
#include "core/PolicySliders.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/GameOver.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace core;

namespace {

// The fixture is loaded on the first call and then shared by the games here, so a test must change
// the level's state and not the content.
std::shared_ptr<ContentSet> Fixture() {
    static auto content = ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content;
    return content;
}

// Stands in for the leaderboard and event service and records what it is sent. It also reads the
// stored settings at the moment a score arrives, which lets a test prove that saving came before
// reporting.
class RecordingReporter : public IGameOverReporter {
public:
    std::vector<std::int64_t> Scores;
    std::vector<std::string> Events;
    // What the stored settings held when the score was reported.
    std::shared_ptr<GameState> SavedAtReport;
    // Makes the score call fail, but only after the score and the saved state have been recorded.
    bool Throws = false;
    void AddScoreToLeaderboard(std::int64_t score) override {
        Scores.push_back(score);
        SavedAtReport = SaveDocument::Read(engine::SettingsStore::Main().GetString("GameState"));
        if (Throws) throw std::runtime_error("the leaderboard is broken");
    }
    void SendEvent(const std::string& id) override { Events.push_back(id); }
};

// The destructor resets the reporter and the seed because it also runs when a failed ASSERT leaves
// the test body early; otherwise the next test would inherit them.
class RulesScenario : public ::testing::Test {
public:
    RulesScenario() : game(Fixture()) {}
    ~RulesScenario() override {
        SetGameOverReporter(nullptr);
        engine::Random::ClearGlobalSeed();
    }
    // Kept out of the constructor so that a test can choose the set-up and install a reporter
    // first. Until it has run, ops is null and there is no level to work on.
    void Start(FractionId f = FractionId::US, IndustryId i = IndustryId::Cars, int rivals = 4) {
        // A set-up in which the player stays in the game past day 11 on the fixture.
        engine::Random::SetGlobalSeed(3);
        ASSERT_TRUE(game.NewGame(f, i, rivals));
        game.RunDays(1);
        ops = std::make_unique<PlayerOperations>(game.Controller(), game.Manager());
    }
    PlayerState& Player() { return *game.Level().Player; }
    EnemyState& Rival(size_t i) { return *game.Level().Enemies[i]; }
    // Frames of real time, paused or not (the fixed step is 1/60 s).
    void RunRealSeconds(float seconds) {
        // The two extra frames make sure the asked time has really passed: 2 seconds run 122
        // frames, not 120, so rounding in the summed steps can't leave a routine just short of its
        // end.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 2; ++i) game.RunFrame();
    }

    HeadlessGame game;
    // Must stay below the game, so that it goes first on destruction and never outlives the
    // controller it uses.
    std::unique_ptr<PlayerOperations> ops;
};

// The sanctions window's flow: frozen assets pay at once and are offered once per country; the
// answer comes after the feedback time in real seconds, also while the game is paused.
TEST_F(RulesScenario, SanctionIsAnsweredAfterRealTimeWhilePaused) {
    Start();
    const CountryId target = Rival(0).CountryId;
    int answers = 0;
    bool retaliated = false;
    bool sawRetaliation = false;
    // Whether the country retaliates is random, so seeds from 1 to 39 are tried until one does.
    // The rounds before that check the peaceful answer.
    for (int seed = 1; seed < 40 && !sawRetaliation; ++seed) {
        // Forgets the earlier freeze, since the same country would otherwise be refused from the
        // second round on.
        game.Level().Player->FreezeOfAssets.clear();
        engine::Random::SetGlobalSeed(static_cast<std::uint64_t>(seed));
        ops->SetGameSpeed(GameSpeedState::Paused);
        // The game is paused here, so no day pass mixes its income into the budget differences
        // measured below.
        const float before = Player().Budjet;
        ASSERT_TRUE(ops->ApplySanction(
            target, SanctionsType::FreezeAssets,
            [&](bool r) {
                ++answers;
                retaliated = r;
            },
            2.0f));
        // The payment is made inside the call, before any frame has run.
        const float paid = Player().Budjet - before;
        EXPECT_GE(paid, 50.0f);
        EXPECT_LE(paid, 299.0f);
        EXPECT_FALSE(ops->ApplySanction(target, SanctionsType::FreezeAssets)) << "offered once per country";
        const int answersBefore = answers;
        // About 1 second of the 2 second feedback time has passed after this; the next run adds
        // 1.5 and takes the total past it.
        RunRealSeconds(1.0f);
        EXPECT_EQ(answers, answersBefore) << "answered before the feedback time";
        const float beforeAnswer = Player().Budjet;
        RunRealSeconds(1.5f);
        ASSERT_EQ(answers, answersBefore + 1);
        EXPECT_TRUE(game.Controller().IsPaused());
        // Retaliation costs the player an amount from the same range as the payment; without it
        // the answer leaves the budget untouched.
        if (retaliated) {
            sawRetaliation = true;
            const float lost = beforeAnswer - Player().Budjet;
            EXPECT_GE(lost, 50.0f);
            EXPECT_LE(lost, 299.0f);
        } else {
            EXPECT_EQ(Player().Budjet, beforeAnswer);
        }
    }
    // Without this, a run in which no seed retaliated would pass with the loss never checked.
    EXPECT_TRUE(sawRetaliation);
}

// An import restriction against a rival the player holds no share with: retaliation shuts the
// player out of that market completely; ten restrictions shut the rival out of the player's.
TEST_F(RulesScenario, ImportRestrictionAndRetaliatingEmbargo) {
    Start();
    const CountryId target = Rival(1).CountryId;
    CountryState& targetMarket = *game.Level().FindCountry(target);
    // A market may have no entry for the player at all; with or without one, the player ends up
    // holding nothing there.
    if (MarketShare* mine = targetMarket.FindShare(Player().CountryId)) mine->Rate = 0.0f;
    // Three states are needed: empty means not answered yet, false means answered without
    // retaliation, true means retaliation.
    std::optional<bool> answer;
    int restrictions = 0;
    // Each round places one restriction and waits for its answer, so the count at the end is the
    // number of restrictions it took to provoke the country.
    while (!answer || !*answer) {
        ASSERT_LT(restrictions, 30) << "no retaliation in 30 restrictions";
        answer.reset();
        ASSERT_TRUE(ops->ApplySanction(
            target, SanctionsType::ImportRestrictions, [&](bool r) { answer = r; }, 0.5f));
        ++restrictions;
        EXPECT_TRUE(targetMarket.ImportIsLocked);
        EXPECT_FALSE(ops->ApplySanction(target, SanctionsType::ImportRestrictions)) << "locked until answered";
        RunRealSeconds(0.6f);
        ASSERT_TRUE(answer.has_value());
        // The lock is lifted with the answer, which is what allows the next round to restrict the
        // same country again.
        EXPECT_FALSE(targetMarket.ImportIsLocked);
    }
    EXPECT_FALSE(targetMarket.CanTrade(Player().CountryId));
    const EmbargoState* home = game.Level().FindCountry(Player().CountryId)->FindEmbargo(target);
    ASSERT_NE(home, nullptr);
    // Each restriction adds a tenth to the embargo on the target in the player's home market,
    // answered with retaliation or not: three of them give 0.3.
    EXPECT_NEAR(home->Rate, 0.1f * static_cast<float>(restrictions), 1e-4f);
    EXPECT_FALSE(game.Controller().CanShowTradeButton(targetMarket) && targetMarket.ImportIsLocked);

    // Against a target that already shuts the player out, an answer changes nothing more.
    int stats = 0;
    engine::Subscription s(game.Controller().OnStatsChanged, [&] { ++stats; });
    const auto embargoesBefore = targetMarket.TradeEmbargo->size();
    // Carries on from the count of the first loop up to ten, where ten steps of 0.1 make the
    // embargo complete and the rival can no longer trade in the player's market.
    while (restrictions < 10) {
        ASSERT_TRUE(ops->ApplySanction(target, SanctionsType::ImportRestrictions, nullptr, 0.1f));
        ++restrictions;
        RunRealSeconds(0.2f);
    }
    // The target's list must not grow: its embargo against the player is already in place, so
    // another retaliation has nothing to add.
    EXPECT_EQ(targetMarket.TradeEmbargo->size(), embargoesBefore);
    EXPECT_GE(stats, 10);
    EXPECT_FALSE(game.Level().FindCountry(Player().CountryId)->CanTrade(target));
}

// Leaving the level before the answer: the routine ends and onComplete is never called.
TEST(RulesScenarioLifetime, FeedbackEndsSilentlyWhenTheLevelGoes) {
    // Lives outside the block on purpose, so that a callback arriving after the level is gone
    // could still write to it and be noticed.
    bool called = false;
    {
        HeadlessGame game(Fixture());
        ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
        game.RunDays(1);
        PlayerOperations ops(game.Controller(), game.Manager());
        ASSERT_TRUE(ops.ApplySanction(
            game.Level().Enemies[0]->CountryId, SanctionsType::FundingBan, [&](bool) { called = true; }, 5.0f));
    }
    // With the game destroyed, the global clock and scheduler have to be ticked by hand. 400 ticks
    // of 1/60 s are about 6.7 seconds, well past the 5 second feedback time.
    for (int i = 0; i < 400; ++i) {
        engine::Clock::Main().Tick(1.0f / 60.0f);
        engine::RoutineScheduler::Main().Tick();
    }
    EXPECT_FALSE(called);
}

// The perk tree: Accessible perks can be bought; perk 1 lists perk 2 as its alternative, so
// buying 1 withdraws 2 and takes its effect back; buying 2 again withdraws 1 in turn.
TEST_F(RulesScenario, PerkExclusionWithdrawsTheAlternative) {
    Start();
    // Enough for both perks, so a refusal below can only come from the perk's state.
    Player().Budjet = 100000.0f;
    game.Controller().ForceUpdateStats();
    // Both pointers are used across the purchases, which relies on a purchase changing the states
    // in place and not rebuilding the perk list.
    PerkState* one = Player().FindPerk(1);
    PerkState* two = Player().FindPerk(2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->State, PerkStateType::Accessible);  // no rules
    EXPECT_EQ(two->State, PerkStateType::Accessible);  // inflation below 10

    const float price0 = Player().Price;
    ASSERT_TRUE(ops->BuyPerk(2));
    EXPECT_EQ(two->State, PerkStateType::Purchased);
    EXPECT_FLOAT_EQ(Player().Price, price0 * 0.95f);
    EXPECT_FALSE(ops->BuyPerk(2)) << "bought already";
    // PI grows by 0.2 with each purchase and raises the price of the next one. Withdrawing a perk
    // doesn't lower it, so it stands at 0.4 after the second purchase.
    EXPECT_FLOAT_EQ(Player().PI, 0.2f);

    const float budget = Player().Budjet;
    const float qc0 = Player().QC;
    ASSERT_TRUE(ops->BuyPerk(1));
    EXPECT_EQ(one->State, PerkStateType::Purchased);
    // The withdrawn perk goes back to Accessible, not Blocked, so the player may change over again
    // at a new price.
    EXPECT_EQ(two->State, PerkStateType::Accessible);
    // Price -5 % taken back at the price as it then was: p x 0.95 + 5 % of that.
    EXPECT_FLOAT_EQ(Player().Price, price0 * 0.95f * 1.05f);
    EXPECT_FLOAT_EQ(Player().QC, qc0 * 1.05f);
    // The second perk is charged at the PI from before its own purchase: 1 + 0.2 times the initial
    // price, so a perk of 1000 costs 1200.
    EXPECT_FLOAT_EQ(budget - Player().Budjet, one->InitialPrice * 1.2f);
    EXPECT_EQ(Player().LastPurchasedPerk, 1);
    EXPECT_EQ(one->PurchasedDate, *game.Level().CurrentDate);
    EXPECT_NEAR(Player().PI, 0.4f, 1e-6f);

    // Perk 2 is accessible again at this point, so the empty budget is the only thing in the way.
    Player().Budjet = 0.0f;
    EXPECT_FALSE(ops->BuyPerk(2)) << "cannot afford";
}

TEST_F(RulesScenario, ExclusionWithoutStateIsLoggedAndSkipped) {
    Start();
    // Perk 1 is also a Computers perk, whose tree in the fixture lacks perk 2.
    const PerkData* one = game.Manager().GetPerk(1);
    ASSERT_NE(one, nullptr);
    auto& perks = Rival(0).Perks;
    // Takes perk 2 from the rival's list, so that buying perk 1 names an alternative for which the
    // buyer has no state.
    perks.erase(std::remove_if(perks.begin(), perks.end(), [](const PerkState& p) { return p.PerkId == 2; }),
                perks.end());
    // Has to exist before the purchase, as it is there to catch the line the purchase logs.
    engine::LogCapture log;
    // Goes through the controller because the buyer is a rival, while PlayerOperations acts for
    // the player.
    game.Controller().BuyPerk(*one, Rival(0));
    // The error line is the missing perk's id.
    EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "2"), log.Lines().end());
    // The missing alternative must not stop the purchase itself.
    EXPECT_EQ(Rival(0).FindPerk(1)->State, PerkStateType::Purchased);
}

TEST_F(RulesScenario, ReserveStepsMoveBudgetReservesAndInflation) {
    Start();
    // Pays for exactly two steps of 500 and leaves 499, one short of a third.
    Player().Budjet = 1499.0f;
    const float bonus = Player().InflationBonus;
    EXPECT_TRUE(ops->BuyReserve(CurrencyType::Euros));
    EXPECT_TRUE(ops->BuyReserve(CurrencyType::Euros));
    EXPECT_FALSE(ops->BuyReserve(CurrencyType::Euros)) << "499 left";
    EXPECT_FLOAT_EQ(Player().Budjet, 499.0f);
    // One entry is kept per purchase until the day pass, which moves them into the day log and
    // empties the list.
    EXPECT_EQ(Player().CurrencyPurchasing.size(), 2u);
    // Today's purchases are not in a day log yet: no inflation change from them.
    EXPECT_FLOAT_EQ(Player().InflationBonus, bonus);
    EXPECT_FALSE(ops->SellReserve(CurrencyType::Yens));
    EXPECT_EQ(Player().Reserves.size(), 2u) << "a sale of a currency never bought adds an empty reserve";
    EXPECT_TRUE(ops->BuyReserve(CurrencyType::DollarsUS) || Player().Budjet < 500.0f);
    game.RunDays(1);
    EXPECT_TRUE(Player().CurrencyPurchasing.empty());
    // Set again because the day pass has changed the budget, and the next purchase must not fail
    // for lack of it.
    Player().Budjet = 5000.0f;
    const float before = Player().InflationBonus;
    ASSERT_TRUE(ops->BuyReserve(CurrencyType::Euros));  // n = 2 in the logs: 1.73 x 2 x 0.01
    // Only the two purchases already logged count. If the one just made were included, the change
    // would be 1.73 x 3 x 0.01 = 0.0519.
    EXPECT_NEAR(Player().InflationBonus - before, 0.0346f, 1e-5f);
}

// The policy operations keep every rate within its slider's range and on its steps.
TEST_F(RulesScenario, PolicyRatesStayOnTheirSliders) {
    Start();
    // Pairs each setter with the field it writes and the slider that limits it, so one loop puts
    // all three rates through the same checks.
    struct Case {
        bool (PlayerOperations::*set)(float);
        float PlayerState::*field;
        SliderRange slider;
    };
    const Case cases[] = {
        {&PlayerOperations::SetKeyRate, &PlayerState::KeyRate, PolicySliders::KEY_RATE},
        {&PlayerOperations::SetIndividualTaxRate, &PlayerState::IndividualTaxRate, PolicySliders::INDIVIDUAL_TAX},
        {&PlayerOperations::SetCorporateTaxRate, &PlayerState::CorporateTaxRate, PolicySliders::CORPORATE_TAX},
    };
    for (const Case& c : cases) {
        // A value outside the range is accepted and moved to the nearest end; the call still
        // reports success.
        ASSERT_TRUE(((*ops).*c.set)(c.slider.Max + 0.3f));
        EXPECT_FLOAT_EQ(Player().*c.field, c.slider.Max);
        ASSERT_TRUE(((*ops).*c.set)(-0.2f));
        EXPECT_FLOAT_EQ(Player().*c.field, c.slider.Min);
        // Between two steps the nearer one is taken.
        ASSERT_TRUE(((*ops).*c.set)(c.slider.Min + 3.4f * c.slider.Step));
        EXPECT_NEAR(Player().*c.field, c.slider.Min + 3.0f * c.slider.Step, 1e-6f);
        // NaN has no nearest step and can't be clamped, so it is the one input here that is
        // refused.
        EXPECT_FALSE(((*ops).*c.set)(std::nanf("")));
    }
    // 0.1234 lies 0.0009 above the step at 0.1225 and comes down to it.
    EXPECT_FLOAT_EQ(PolicySliders::KEY_RATE.Snap(0.1234f), 0.1225f);
    // The standard: on its steps, and never above the best quality on offer nor above the window's maximum.
    float best = 0.0f;
    for (const UserState* u : game.Level().AllUsers()) best = std::max(best, u->QC);
    // Makes sure the best quality isn't what limits the next value, so that 0.54 becoming 0.5
    // shows the slider's steps at work.
    ASSERT_GT(best, 0.6f);
    ASSERT_TRUE(ops->SetNationalStandard(0.54f));
    EXPECT_NEAR(Player().QCMin, 0.5f, 1e-6f);
    ASSERT_TRUE(ops->SetNationalStandard(9.0f));
    // Of the two limits the lower one wins, whichever it is on this fixture.
    EXPECT_FLOAT_EQ(Player().QCMin, std::min(best, PolicySliders::NATIONAL_STANDARD.Max));
}

TEST_F(RulesScenario, GameOverPausesSavesReportsAndTellsTheScreens) {
    RecordingReporter reporter;
    SetGameOverReporter(&reporter);
    // Electrocars is needed here because the tracking event is sent for that industry only.
    Start(FractionId::US, IndustryId::Electrocars, 4);
    std::vector<std::string> order;
    // Subscribed after Start, so the order list holds only what happens from here on and no speed
    // change from setting up the game.
    engine::Subscription speed(game.Controller().OnGameSpeedChanged, [&](GameSpeedState s) {
        order.push_back(s == GameSpeedState::Paused ? "paused" : "speed");
    });
    std::optional<GameResultType> result;
    engine::Subscription over(game.Controller().OnGameOver, [&](GameResultType r) {
        order.push_back("over");
        result = r;
    });
    // Start has already run one day, so GRACE_DAYS - 2 more end on the last day on which nobody
    // can win.
    game.RunDays(GRACE_DAYS - 2);
    ASSERT_EQ(game.Calendar().DaysFromStart(), GRACE_DAYS - 1);
    Player().GlobalMarketShare = 1.0f;
    Player().IsAlive = true;
    game.RunFrame();
    EXPECT_FALSE(result) << "nobody wins in the grace days";
    game.RunDays(1);
    // Share and life are written again after the day pass, so the frame that follows decides on
    // these values and not on what the day left behind.
    Player().GlobalMarketShare = 1.0f;
    Player().IsAlive = true;
    game.RunFrame();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, GameResultType::Victory);
    // The game is paused before the screens hear of the result, and each of the two happens once.
    EXPECT_EQ(order, (std::vector<std::string>{"paused", "over"}));
    EXPECT_TRUE(game.Controller().IsStopped());
    EXPECT_EQ(reporter.Scores, std::vector<std::int64_t>{Player().AllTimeIncome});
    EXPECT_EQ(reporter.Events, std::vector<std::string>{"kq3vtm"});
    // The finished game was saved before anything was reported, as one not to be resumed.
    ASSERT_TRUE(reporter.SavedAtReport);
    EXPECT_TRUE(reporter.SavedAtReport->FirstGameCompleted);
    EXPECT_FALSE(reporter.SavedAtReport->ResumeGame);
    EXPECT_TRUE(game.Manager().GameState().IsFirstVictory);
    EXPECT_TRUE(game.Manager().GameState().FirstGameCompleted);
    const int day = game.Calendar().DaysFromStart();
    // Asking for more days must return without advancing the calendar.
    game.RunDays(5);
    EXPECT_EQ(game.Calendar().DaysFromStart(), day) << "the level stops for good";
}

TEST_F(RulesScenario, AFailingLeaderboardDoesNotStopTheEndOfTheGame) {
    RecordingReporter reporter;
    reporter.Throws = true;
    SetGameOverReporter(&reporter);
    Start(FractionId::US, IndustryId::Electrocars, 4);
    std::optional<GameResultType> result;
    engine::Subscription over(game.Controller().OnGameOver, [&](GameResultType r) { result = r; });
    // Together with the day run by Start this reaches GRACE_DAYS + 1, where a win counts.
    game.RunDays(GRACE_DAYS);
    Player().GlobalMarketShare = 1.0f;
    Player().IsAlive = true;
    engine::LogCapture log;
    // The reporter throws within this frame. The exception must be caught and logged on the way,
    // or it would come out here and fail the test.
    game.RunFrame();
    EXPECT_EQ(result, GameResultType::Victory);
    EXPECT_TRUE(log.Contains("the leaderboard is broken"));
    // The finished game is recorded even though the report failed.
    EXPECT_TRUE(game.Manager().GameState().FirstGameCompleted);
}

TEST(GameOverRules, AliveTestAndResults) {
    LevelState level;
    level.Player = std::make_shared<PlayerState>();
    level.Player->CountryId = CountryId::US;
    for (auto id : {CountryId::RU, CountryId::KZ}) {
        auto e = std::make_shared<EnemyState>();
        e->CountryId = id;
        e->GlobalMarketShare = 0.3f;
        level.Enemies.push_back(e);
    }
    level.Player->GlobalMarketShare = 0.4f;
    // Income is the sum of TB and TP. Exactly 0 is the edge case: it counts as having none, so a
    // share of 0.4 doesn't save the player once the grace days are over.
    level.Player->TB = 1.0f;
    level.Player->TP = -1.0f;  // income exactly 0
    level.DaysFromStart = GRACE_DAYS;
    AliveTest(level);
    EXPECT_TRUE(level.Player->IsAlive) << "nobody leaves in the grace days";
    level.DaysFromStart = GRACE_DAYS + 1;
    // The second rival loses its whole share and must leave, while the first one stays with 0.3.
    level.Enemies[1]->GlobalMarketShare = 0.0f;
    AliveTest(level);
    EXPECT_FALSE(level.Player->IsAlive);
    EXPECT_TRUE(level.Enemies[0]->IsAlive);
    EXPECT_FALSE(level.Enemies[1]->IsAlive);
    // The player is already out here, yet no result is given while the grace days last.
    EXPECT_EQ(DecideGameOver(level, GRACE_DAYS - 1), std::nullopt);
    level.Enemies[0]->GlobalMarketShare = 1.0f;
    EXPECT_EQ(DecideGameOver(level, GRACE_DAYS - 1), std::nullopt) << "nobody wins in the grace days";
    EXPECT_EQ(DecideGameOver(level, GRACE_DAYS + 1), GameResultType::Default)
        << "a dead player defaults even when a rival wins";
    // With the player alive again, a rival holding the whole market means defeat; at half the
    // market the game goes on.
    level.Player->IsAlive = true;
    EXPECT_EQ(DecideGameOver(level, GRACE_DAYS + 1), GameResultType::Defeat);
    level.Enemies[0]->GlobalMarketShare = 0.5f;
    EXPECT_EQ(DecideGameOver(level, GRACE_DAYS + 1), std::nullopt);

    // Hyperinflation: at the cap now and at the end of each of the last months, the player is
    // bankrupt; one month below the cap among them, and the player stays.
    level.Player->TP = 5.0f;
    level.Player->InflationCalculated = INFLATION_MAX;
    LogData hot;
    // Stays above the cap on purpose: a month counts when it is at the cap or over it.
    hot.Player.InflationCalculated = INFLATION_MAX + 0.5f;
    // One month fewer than the rule asks for, so today's value at the cap isn't enough yet.
    level.MonthLogs.assign(HYPERINFLATION_MONTHS - 1, hot);
    AliveTest(level);
    EXPECT_TRUE(level.Player->IsAlive) << "not yet for long enough";
    level.MonthLogs.push_back(hot);
    EXPECT_TRUE(InHyperinflation(level));
    // Cools one month inside the run. The months must all be hot, so a single gap breaks the
    // streak even with the right number of logs.
    level.MonthLogs[1].Player.InflationCalculated = 1.2f;
    EXPECT_FALSE(InHyperinflation(level));
    level.MonthLogs[1] = hot;
    level.Player->InflationCalculated = 1.9f;
    EXPECT_FALSE(InHyperinflation(level)) << "back under the cap today";
    level.Player->InflationCalculated = INFLATION_MAX;
    AliveTest(level);
    EXPECT_FALSE(level.Player->IsAlive);

    GameState state;
    RecordingReporter reporter;
    SetGameOverReporter(&reporter);
    level.IndustryId = IndustryId::Cars;
    // The two results are recorded in the same state one after the other: the later defeat must
    // not take back the first victory, and it adds no second score.
    RecordGameOver(state, GameResultType::Victory);
    ReportGameOver(level, GameResultType::Victory);
    RecordGameOver(state, GameResultType::Defeat);
    ReportGameOver(level, GameResultType::Defeat);
    EXPECT_TRUE(state.IsFirstVictory);
    EXPECT_FALSE(state.ResumeGame);
    EXPECT_EQ(reporter.Scores.size(), 1u);
    EXPECT_TRUE(reporter.Events.empty()) << "the tracking event is for Electrocars only";
    // The reporter is a local of this test, and a plain TEST has no fixture to clear it, so it
    // must be unset before it goes out of scope.
    SetGameOverReporter(nullptr);
}

TEST(ActionScriptTest, ParsesTimedOperationsAndReportsBadLines) {
    // Twelve lines in all: five valid operations, five bad ones, and a comment and an empty line
    // that are skipped without an error.
    auto script = ActionScript::Parse(
        "# a comment\n"
        "day 50: buy perk 12\n"
        "day 30: key rate 0.08\n"
        "\n"
        "day 40: sanction FreezeAssets RU   # trailing comment\n"
        "day 40: sanction ImportRestrictions rival2\n"
        "day 45: buy reserve Euros\n"
        "day x: key rate 1\n"
        "day 5 key rate 1\n"
        "day 6: sanction Embargo RU\n"
        "day 7: speed Paused\n"
        "day 8: trade ZZ\n");
    ASSERT_EQ(script.Actions.size(), 5u);
    // Actions are sorted by day, so day 30 comes first although day 50 is written above it. The
    // two of day 40 keep the order of the text.
    EXPECT_EQ(script.Actions[0].Day, 30);
    EXPECT_EQ(script.Actions[0].What, ScriptedAction::Kind::KeyRate);
    EXPECT_FLOAT_EQ(script.Actions[0].Value, 0.08f);
    EXPECT_EQ(script.Actions[1].Country, CountryId::RU);
    EXPECT_EQ(script.Actions[1].Sanction, SanctionsType::FreezeAssets);
    // A target can be given by its place among the rivals; the number is then kept in Rival
    // instead of a country.
    EXPECT_EQ(script.Actions[2].Rival, 2);
    EXPECT_EQ(script.Actions[3].Currency, CurrencyType::Euros);
    EXPECT_EQ(script.Actions[4].Id, 12);
    ASSERT_EQ(script.Errors.size(), 5u);
    // Errors carry the line's place in the text with comments and empty lines counted, so the
    // first bad line is 8. The other four are a missing colon, an unknown sanction, an unknown
    // operation and an unknown country.
    EXPECT_EQ(script.Errors[0].rfind("line 8:", 0), 0u);
    EXPECT_EQ(script.Errors[4].rfind("line 12:", 0), 0u);
}

}  // namespace
