/*
 * Plays rewarded ads through AdsManager and the desktop mediation, and checks the reward callback,
 * the limit on ads and the block that follows it. Two kinds of time are involved: frames of one
 * second drive the ad and the running countdown, while _now is the device time from which a block
 * is worked out. A test launches a manager, shows an ad, runs frames and closes the overlay, then
 * looks at the manager, the log and the stored settings. Restart repeats the launch from the
 * settings file, so only saved values carry over. Fixture flags and stored values have to be set
 * before Launch, which is when they are read.
 */
#include "services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/net/LocalHttpServer.h"
#include "services/DesktopAdMediation.h"

#include <gtest/gtest.h>

using namespace testing_support;
using services::AdsManager;
using services::DesktopAdMediation;
using services::DesktopAdState;

namespace {

constexpr std::int64_t T0 = 1'800'000'000;  // some day in 2027, device clock
constexpr float AD_SECONDS = 5.0f;

// Stands in for the overlay, so the tests can press its close button.
struct OverlaySpy : services::IAdOverlayPresenter {
    std::vector<int> countdown;
    int shown = 0, earned = 0, hidden = 0;
    void ShowAdOverlay(int) override { ++shown; }
    void SetCountdown(int left) override { countdown.push_back(left); }
    void ShowRewardEarned() override { ++earned; }
    void HideAdOverlay() override { ++hidden; }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineForTests();
        // One frame is one second, so Frames(n) can be read as n seconds of countdown or of ad.
        engine::Clock::Main().SetFixedStep(1.0f);
    }
    void TearDown() override { engine::ResetEngineForTests(); }

    // One start of the program: a fresh mediation service and manager, started by a frame.
    AdsManager* Launch(services::AdsConfig config = {}, bool withOverlay = true) {
        DesktopAdMediation::Options options;
        // With no loading time, the single frame at the end of Launch is enough to have an ad
        // ready.
        options.LoadSeconds = 0.0f;
        options.AdSeconds = AD_SECONDS;
        options.HasFill = _hasFill;
        options.AutoLoad = _autoLoad;
        _mediation = std::make_shared<DesktopAdMediation>(options);
        if (withOverlay) _mediation->SetPresenter(&_overlay);
        auto* object = engine::SceneManager::Main().PersistentScene().CreateObject("AdsManager");
        // The clock is a lambda that reads _now on each call, so a test moves the device time by
        // assigning _now. Running frames does not change it.
        auto* manager = object->AddComponent<AdsManager>(_mediation, config, [this] { return _now; });
        Frames(1);
        return manager;
    }
    // What a restart does: everything goes, the stored settings are read back from the file.
    AdsManager* Restart(std::int64_t secondsLater, services::AdsConfig config = {}) {
        // Takes the old manager with it: a pointer from an earlier Launch must be replaced by the
        // one returned here.
        engine::ResetEngineForTests();
        engine::Clock::Main().SetFixedStep(1.0f);
        // Reads the file again, so a value that was set but not saved is lost here, as it would be
        // in a real restart.
        _settings.Reopen();
        // Has to move before Launch, because the manager works out the remaining block when it
        // starts.
        _now += secondsLater;
        return Launch(config);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::RunFrame(1.0f);
    }
    // Shows an ad and watches it to the end, then closes the overlay.
    void WatchToEnd(AdsManager* manager, std::vector<bool>& calls) {
        // The callback keeps a reference to calls, so the vector must outlive the ad.
        manager->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
        // Five seconds of ad at one second a frame: five frames bring it exactly to its end before
        // Close.
        Frames(static_cast<int>(AD_SECONDS));
        _mediation->Close();
    }
    // The default of -1 tells "nothing was stored" apart from a stored count of 0.
    int StoredCount() const { return engine::SettingsStore::Main().GetInt(services::SETTING_REWARDED_ADS_COUNT, -1); }
    std::string StoredStart() const {
        return engine::SettingsStore::Main().GetString(services::SETTING_REWARDED_ADS_START_TIME, "absent");
    }

    TempSettings _settings;
    std::int64_t _now = T0;
    bool _hasFill = true;
    bool _autoLoad = true;
    std::shared_ptr<DesktopAdMediation> _mediation;
    OverlaySpy _overlay;
    engine::LogCapture _log;
};

TEST_F(AdsTest, WatchedAdEarnsTheRewardAndBlocksForThePeriod) {
    auto* ads = Launch();
    ASSERT_TRUE(ads->RewardedAdsIsReady());
    std::vector<bool> calls;
    WatchToEnd(ads, calls);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_TRUE(ads->UserRewardEarned());
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(StoredStart(), std::to_string(T0));
    // The default settings allow one ad and then block for 14400 seconds. The five frames of the
    // ad did not move _now, so the full period is left.
    EXPECT_EQ(ads->RemainingSec, 14400);
    EXPECT_FALSE(ads->RewardedAdsIsReady());
    EXPECT_EQ(_overlay.earned, 1);
    EXPECT_EQ(_log.Count("Rewarded ad was skipped"), 0u);

    // The file on disk holds the same, not just the store in memory.
    engine::SettingsStore disk(_settings.Path());
    ASSERT_TRUE(disk.Load());
    EXPECT_EQ(disk.GetInt(services::SETTING_REWARDED_ADS_COUNT), 1);

    // The countdown runs on frames while _now stands still: 14400 - 14399 leaves 1, and the next
    // frame ends the block and resets the stored count.
    Frames(14399);
    EXPECT_EQ(ads->RemainingSec, 1);
    EXPECT_FALSE(ads->RewardedAdsIsReady());
    Frames(1);
    EXPECT_EQ(ads->RemainingSec, 0);
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_TRUE(ads->RewardedAdsIsReady());
}

TEST_F(AdsTest, BlockSurvivesARestart) {
    struct Case {
        std::int64_t restartAfter;
        int remaining;  // 0: open again at start
    };
    // The expected value is 14400 minus the time since the ad, but not below 0: 14400 - 3600 =
    // 10800, 14400 - 14399 = 1, and 14400 - (-100) = 14500.
    const Case cases[] = {
        {3600, 10800},                 // one hour later: three hours left
        {14399, 1},    {14400, 0},     // the period is over
        {20000, 0},    {-100, 14500},  // the device clock was set back: the block is longer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restartAfter);
        // The cleared store must also be saved. Restart reads the file again, and the count of the
        // previous case would otherwise come back and block the new ad.
        engine::SettingsStore::Main().Clear();
        engine::SettingsStore::Main().Save();
        _now = T0;
        auto* ads = Restart(0);
        std::vector<bool> calls;
        WatchToEnd(ads, calls);
        ASSERT_EQ(StoredCount(), 1);

        ads = Restart(c.restartAfter);
        EXPECT_EQ(ads->RemainingSec, c.remaining);
        EXPECT_EQ(ads->RewardedAdsIsReady(), c.remaining == 0);
        // A block that ended while the program was closed is cleared at start, so the stored count
        // is already 0 before any countdown.
        EXPECT_EQ(StoredCount(), c.remaining == 0 ? 0 : 1);
        if (c.remaining > 0) {
            // Stops one second short of the end to show that the block holds until the very last
            // frame.
            Frames(c.remaining - 1);
            EXPECT_FALSE(ads->RewardedAdsIsReady());
            Frames(1);
            EXPECT_TRUE(ads->RewardedAdsIsReady());
            EXPECT_EQ(StoredCount(), 0);
        }
    }
}

TEST_F(AdsTest, ClosingEarlySkipsTheRewardAndBlocksUntilTheNextStart) {
    auto* ads = Launch();
    std::vector<bool> calls;
    ads->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
    // Two of the five seconds, so the ad is still playing when it is closed.
    Frames(2);
    ASSERT_EQ(_mediation->State(), DesktopAdState::Playing);
    _mediation->Close();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ads->UserRewardEarned());
    EXPECT_EQ(_log.Count("Rewarded ad was skipped. The user should NOT be rewarded."), 1u);
    // The skipped ad uses up the limit of one in memory only. RemainingSec stays at 0, so a zero
    // there does not by itself mean that an ad may be shown.
    EXPECT_EQ(ads->RewardedAdsCount(), 1);
    EXPECT_EQ(StoredCount(), -1);  // the skip is not stored
    EXPECT_EQ(ads->RemainingSec, 0);

    // Longer than the whole 14400-second period, so a countdown started by mistake would have
    // ended by now.
    Frames(20000);  // no countdown runs
    EXPECT_FALSE(ads->RewardedAdsIsReady());
    ads->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
    // A skip gives no answer at all, but asking again at the limit answers false; this is the only
    // entry in calls.
    EXPECT_EQ(calls, std::vector<bool>{false});

    // The skip was not stored, so the new start begins from a count of zero.
    ads = Restart(60);
    EXPECT_TRUE(ads->RewardedAdsIsReady());
}

TEST_F(AdsTest, ShowAtTheLimitAnswersFalseAtOnce) {
    auto* ads = Launch();
    std::vector<bool> calls;
    WatchToEnd(ads, calls);
    calls.clear();
    // Taken after the first ad, so an unchanged number proves that the refused request never
    // reached the mediation.
    const int shows = _mediation->ShowCount();
    ads->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(_mediation->ShowCount(), shows);
}

TEST_F(AdsTest, LaterAdClosedEarlyIsSkippedEvenAfterAReward) {
    // The two settings are the number of ads allowed and the length of the block in seconds.
    auto* ads = Launch({2, 14400});
    std::vector<bool> calls;
    WatchToEnd(ads, calls);
    ASSERT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(ads->RemainingSec, 0);  // one of two: no block yet
    Frames(1);                        // the next ad loads
    ASSERT_TRUE(ads->RewardedAdsIsReady());

    ads->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
    // Starting the second ad clears the reward flag left by the first. If it stayed set, closing
    // this ad early would pass for a watched one.
    EXPECT_FALSE(ads->UserRewardEarned());
    Frames(1);
    _mediation->Close();
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(_log.Count("Rewarded ad was skipped"), 1u);
    // The skip raises the count in memory to the limit of 2, while the store keeps only the one
    // rewarded ad.
    EXPECT_EQ(ads->RewardedAdsCount(), 2);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_FALSE(ads->RewardedAdsIsReady());
}

TEST_F(AdsTest, SkipBelowTheLimitAsksForTheNextAd) {
    auto* ads = Launch({3, 600});
    std::vector<bool> calls;
    ads->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
    _mediation->Close();
    // Checked before any frame runs: with one of three ads used, closing leads straight to loading
    // the next.
    EXPECT_EQ(_mediation->State(), DesktopAdState::Loading);
    Frames(1);
    EXPECT_TRUE(ads->RewardedAdsIsReady());
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdsTest, LimitOfTwoBlocksFromTheFirstAdOfTheCycle) {
    auto* ads = Launch({2, 1000});
    std::vector<bool> calls;
    WatchToEnd(ads, calls);
    EXPECT_EQ(StoredStart(), std::to_string(T0));
    // The second ad is watched 300 seconds after the first. The block still counts from the first
    // one, so 1000 - 300 = 700 seconds remain.
    _now = T0 + 300;
    Frames(1);
    WatchToEnd(ads, calls);
    EXPECT_EQ(calls, (std::vector<bool>{true, true}));
    EXPECT_EQ(StoredStart(), std::to_string(T0));  // the second ad does not move the start
    EXPECT_EQ(ads->RemainingSec, 700);
}

TEST_F(AdsTest, PeriodOverWhenTheLimitIsReachedEndsTheBlockAtOnce) {
    auto* ads = Launch({2, 100});
    std::vector<bool> calls;
    WatchToEnd(ads, calls);
    Frames(1);
    // The first ad was at T0 and the period is 100 seconds, so it ended at T0 + 100. Reaching the
    // limit at T0 + 500 finds it already over, and the count goes back to 0 with no block.
    _now = T0 + 500;
    WatchToEnd(ads, calls);
    EXPECT_EQ(ads->RemainingSec, 0);
    EXPECT_EQ(ads->RewardedAdsCount(), 0);
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(AdsTest, StoredStartTimeThatIsNotANumberCountsAsZero) {
    // Written before Launch, since the manager reads the stored count and start time when it
    // starts.
    engine::SettingsStore::Main().SetInt(services::SETTING_REWARDED_ADS_COUNT, 1);
    engine::SettingsStore::Main().SetString(services::SETTING_REWARDED_ADS_START_TIME, "12 hours ago");
    auto* ads = Launch();
    // The leading 12 is not taken as a number: text that is not a number as a whole gives 0.
    EXPECT_EQ(ads->RewardedAdsStartTime(), 0);
    EXPECT_EQ(ads->RemainingSec, 0);  // 1970 plus four hours is long past
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_TRUE(ads->RewardedAdsIsReady());
}

// A stored start time at either end of the range must neither wrap around (which ended the
// block at once) nor block for decades: one far ahead counts as now.
TEST_F(AdsTest, AnExtremeStoredStartTimeBlocksForOnePeriodAtMost) {
    struct Case {
        std::string stored;
        int remaining;
    };
    // A start three periods ahead is treated as now, which leaves 14400, while one only 100
    // seconds ahead is kept and gives 100 + 14400 = 14500. The smallest 64-bit value lies far in
    // the past, so no block is left.
    const Case cases[] = {
        {"9223372036854775807", 14400},
        {std::to_string(T0 + 14400 * 3), 14400},
        {"-9223372036854775808", 0},
        {std::to_string(T0 + 100), 14500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::ResetEngineForTests();
        engine::Clock::Main().SetFixedStep(1.0f);
        // A stored count above the limit of one must block just like a count equal to it.
        engine::SettingsStore::Main().SetInt(services::SETTING_REWARDED_ADS_COUNT, 3);
        engine::SettingsStore::Main().SetString(services::SETTING_REWARDED_ADS_START_TIME, c.stored);
        auto* ads = Launch();
        EXPECT_EQ(ads->RemainingSec, c.remaining);
        EXPECT_EQ(ads->RewardedAdsIsReady(), c.remaining == 0);
    }
}

TEST_F(AdsTest, NoAdReadyDoesNothing) {
    _hasFill = false;
    auto* ads = Launch();
    EXPECT_TRUE(_log.Contains("no fill"));
    EXPECT_FALSE(ads->RewardedAdsIsReady());
    std::vector<bool> calls;
    ads->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
    Frames(10);
    // With no ad to show, the callback is not called at all. That differs from a request at the
    // limit, which is answered with false.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(_mediation->ShowCount(), 0);
}

TEST_F(AdsTest, EndOfTheBlockAsksForAnAd) {
    _autoLoad = false;  // the mediation loads only when asked
    engine::SettingsStore::Main().SetInt(services::SETTING_REWARDED_ADS_COUNT, 1);
    // The period began 14398 seconds ago, so 14400 - 14398 = 2 seconds are left.
    engine::SettingsStore::Main().SetString(services::SETTING_REWARDED_ADS_START_TIME, std::to_string(T0 - 14398));
    auto* ads = Launch();
    ASSERT_EQ(ads->RemainingSec, 2);
    // Nothing is loaded during the block, because the manager has not asked and the mediation does
    // not load by itself here.
    EXPECT_EQ(_mediation->State(), DesktopAdState::Empty);
    Frames(2);
    EXPECT_EQ(ads->RemainingSec, 0);
    // The end of the block makes the manager ask for an ad, and one more frame lets it load.
    Frames(1);
    EXPECT_TRUE(ads->RewardedAdsIsReady());
}

TEST_F(AdsTest, SecondManagerDestroysItself) {
    auto* first = Launch();
    auto* object = engine::SceneManager::Main().PersistentScene().CreateObject("AdsManager2");
    object->AddComponent<AdsManager>(std::make_shared<DesktopAdMediation>());
    // Already true before a frame has run: the second manager gives way while it is being added.
    EXPECT_TRUE(object->IsDestroyed());
    Frames(1);
    EXPECT_EQ(AdsManager::Instance(), first);
}

TEST_F(AdsTest, HeadlessAdWithNoOverlayPlaysToItsEnd) {
    auto* ads = Launch({}, false);
    std::vector<bool> calls;
    ads->ShowRewardedAds([&calls](bool earned) { calls.push_back(earned); });
    // Nobody calls Close here. Without an overlay the ad must finish by itself, report the reward
    // and not stay in Finished waiting for a button.
    Frames(static_cast<int>(AD_SECONDS));
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_NE(_mediation->State(), DesktopAdState::Finished);
    EXPECT_EQ(_log.Count("Rewarded ad was skipped"), 0u);
}

}  // namespace
