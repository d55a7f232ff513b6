/*
 * Steps the desktop ad mediation by hand through loading, playing, finishing and closing, without
 * an engine loop. Harness subscribes to the service's events and can attach a recording overlay,
 * and Run feeds time in through Update. Events and overlay calls land in two separate lists, so
 * the tests fix the order within each list but not between them.
 */
#include "services/DesktopAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services::DesktopAdMediation;
using services::DesktopAdState;

namespace {

struct Recorder : services::IAdOverlayPresenter {
    std::vector<std::string> calls;
    void ShowAdOverlay(int total) override { calls.push_back("show " + std::to_string(total)); }
    void SetCountdown(int left) override { calls.push_back(std::to_string(left)); }
    void ShowRewardEarned() override { calls.push_back("earned"); }
    void HideAdOverlay() override { calls.push_back("hide"); }
};

// Records the service's events in the order they were raised, next to the overlay's calls.
struct Harness {
    DesktopAdMediation ads;
    Recorder overlay;
    std::vector<std::string> events;
    // Declared after ads and events, so they are destroyed first, while the events they came from
    // still exist. Their lambdas hold this, so a Harness must stay where it was built.
    engine::Subscription a, b, c, d;

    explicit Harness(DesktopAdMediation::Options options, bool withOverlay = true) : ads(options) {
        if (withOverlay) ads.SetPresenter(&overlay);
        a = engine::Subscription(ads.OnRewardedLoaded, [this] { events.push_back("loaded"); });
        b = engine::Subscription(ads.OnRewardedFailedToLoad,
                                 [this](std::string e) { events.push_back("failed: " + e); });
        c = engine::Subscription(ads.OnRewardedCompleted, [this] { events.push_back("completed"); });
        d = engine::Subscription(ads.OnRewardedClosed, [this] { events.push_back("closed"); });
    }
    void Run(float seconds, float dt = 0.25f) {
        // Run(0.75f) makes exactly three default updates. The small margin keeps rounding in t
        // from adding one more step.
        for (float t = 0; t < seconds - 1e-4f; t += dt) ads.Update(dt);
    }
};

DesktopAdMediation::Options Quick() {
    DesktopAdMediation::Options o;
    o.LoadSeconds = 1.0f;
    o.AdSeconds = 3.0f;
    return o;
}

TEST(DesktopAdMediation, LoadsAfterItsDelay) {
    Harness h(Quick());
    h.ads.Initialize();
    EXPECT_EQ(h.ads.State(), DesktopAdState::Loading);
    h.Run(0.75f);
    EXPECT_FALSE(h.ads.IsRewardedReady());
    h.Run(0.25f);
    EXPECT_TRUE(h.ads.IsRewardedReady());
    EXPECT_EQ(h.events, std::vector<std::string>{"loaded"});
}

TEST(DesktopAdMediation, WatchedToTheEndThenClosed) {
    Harness h(Quick());
    h.ads.Initialize();
    h.Run(1.0f);
    h.ads.ShowRewarded();
    EXPECT_EQ(h.ads.State(), DesktopAdState::Playing);
    // Eleven updates of 0.25 reach 2.75 of the 3 seconds, so the ad must still be playing; the
    // twelfth ends it.
    h.Run(2.75f);
    EXPECT_EQ(h.ads.State(), DesktopAdState::Playing);
    h.Run(0.25f);
    EXPECT_EQ(h.ads.State(), DesktopAdState::Finished);
    h.Run(5.0f);  // the overlay waits for its close button
    EXPECT_EQ(h.ads.State(), DesktopAdState::Finished);
    h.ads.Close();
    // Twelve updates give only three countdown calls, one for each new whole second. The full
    // length arrives with the show call and is not repeated as a countdown.
    EXPECT_EQ(h.overlay.calls, (std::vector<std::string>{"show 3", "2", "1", "0", "earned", "hide"}));
    EXPECT_EQ(h.events, (std::vector<std::string>{"loaded", "completed", "closed"}));
    // It loads the next one by itself after a watched ad.
    EXPECT_EQ(h.ads.State(), DesktopAdState::Loading);
}

TEST(DesktopAdMediation, ClosedEarlyIsNotCompletedAndNotReloaded) {
    Harness h(Quick());
    h.ads.Initialize();
    h.Run(1.0f);
    h.ads.ShowRewarded();
    h.Run(1.0f);
    h.ads.Close();
    // Ten times the load delay, so Empty afterwards proves that no load was started. The next ad
    // needs an explicit LoadRewarded.
    h.Run(10.0f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_EQ(h.ads.State(), DesktopAdState::Empty);
    EXPECT_EQ(h.overlay.calls.back(), "hide");
    h.ads.LoadRewarded();
    h.Run(1.0f);
    EXPECT_TRUE(h.ads.IsRewardedReady());
}

TEST(DesktopAdMediation, WithoutAnOverlayTheAdClosesItselfAtTheEnd) {
    Harness h(Quick(), false);
    h.ads.Initialize();
    h.Run(1.0f);
    h.ads.ShowRewarded();
    h.Run(3.0f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"loaded", "completed", "closed"}));
}

TEST(DesktopAdMediation, CallsOutOfTurnChangeNothing) {
    Harness h(Quick());
    h.ads.ShowRewarded();  // nothing loaded
    h.ads.Close();         // nothing shown
    EXPECT_EQ(h.ads.State(), DesktopAdState::Empty);
    h.ads.LoadRewarded();
    h.ads.LoadRewarded();  // a second load while loading does not restart it
    // Half the delay, a repeated request, then the other half: if that request restarted the load,
    // the ad would not be ready until 1.5 seconds.
    h.Run(0.5f);
    h.ads.LoadRewarded();
    h.Run(0.5f);
    EXPECT_TRUE(h.ads.IsRewardedReady());
    h.ads.ShowRewarded();
    h.ads.ShowRewarded();  // already playing
    EXPECT_EQ(h.ads.ShowCount(), 1);
    // The early Close raised no closed event, so listeners hear of a close only for an ad that was
    // shown.
    EXPECT_TRUE(h.events == std::vector<std::string>{"loaded"});
    EXPECT_EQ(h.overlay.calls, std::vector<std::string>{"show 3"});
}

TEST(DesktopAdMediation, NoFillFailsTheLoad) {
    auto options = Quick();
    options.HasFill = false;
    Harness h(options);
    h.ads.Initialize();
    h.Run(1.0f);
    ASSERT_EQ(h.events.size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the wording of the reason open.
    EXPECT_EQ(h.events[0].rfind("failed: ", 0), 0u);
    EXPECT_EQ(h.ads.State(), DesktopAdState::Empty);
}

}  // namespace
