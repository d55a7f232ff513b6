// The desktop advertisement overlay and the local leaderboard screen, driven through their
// services and pointer clicks on the interface tree.
#include "app/ui/AdOverlayScreen.h"
#include "app/ui/LeaderboardScreen.h"
#include "app/ui/LoadingScreenView.h"
#include "app/ui/UiRoot.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

struct PlatformScreens : ::testing::Test {
    engine::ui::Canvas& canvas = app::UiRoot::Main().GetCanvas();
    void SetUp() override {
        engine::ResetEngineForTests();
        canvas.SetScreen({1920, 1080});
        auto& l10n = engine::Localization::Main();
        l10n.Clear();
        ASSERT_TRUE(
            l10n.LoadTable("Key\ten\nCommonUI/Ad/Countdown\tReward in {0} s\nCommonUI/Ad/RewardEarned\tReward earned!\n"
                           "CommonUI/Leaderboard/YouAre\tYou ({0})\n"));
        // One folder per test process: CTest runs the cases side by side.
        auto dir =
            std::filesystem::temp_directory_path() / ("mg_platform_screens-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::SettingsStore::SetMain(engine::SettingsStore((dir / "settings.json").string()));
    }
    void TearDown() override {
        engine::TweenManager::Main().KillAll();
        engine::ResetEngineForTests();
        app::UiRoot::Main().Reset();
        engine::Localization::Main().Clear();
    }
    void Click(engine::ui::Node* node) {
        canvas.LayoutNow();
        engine::PointerEvent e;
        e.position = e.start = node->CanvasRect().Center() * canvas.PixelScale();
        e.phase = engine::PointerPhase::Down;
        e.pressed = true;
        canvas.HandlePointer(e);
        e.phase = engine::PointerPhase::Up;
        e.pressed = false;
        canvas.HandlePointer(e);
    }
};

// Watching to the end earns the reward; closing early skips it. Both through the close button.
TEST_F(PlatformScreens, AdOverlayCountsDownAndItsCloseButtonEndsTheAd) {
    for (bool watchToEnd : {true, false}) {
        SCOPED_TRACE(watchToEnd ? "watched to the end" : "closed early");
        services::DesktopAdMediation::Options o;
        // With no load time and no automatic loading, nothing is loaded until LoadRewarded is
        // called, and the first Update after it makes the ad ready.
        o.LoadSeconds = 0.0f;
        o.AdSeconds = 3.0f;
        o.AutoLoad = false;
        services::DesktopAdMediation mediation(o);
        // The close button only calls back into the mediation, which then tells its presenter,
        // this screen, to hide. The mediation is declared first because the callback holds a
        // reference to it.
        app::AdOverlayScreen screen(app::UiRoot::Main().Overlays(), [&] { mediation.Close(); });
        mediation.SetPresenter(&screen);
        int completed = 0, closed = 0;
        mediation.OnRewardedCompleted.Add([&] { ++completed; });
        mediation.OnRewardedClosed.Add([&] { ++closed; });
        mediation.Initialize();
        mediation.LoadRewarded();
        mediation.Update(0.1f);
        ASSERT_TRUE(mediation.IsRewardedReady());

        mediation.ShowRewarded();
        EXPECT_TRUE(screen.IsShown());
        // The mediation's Update does not drive tweens, so the fade is advanced by hand. No ad
        // time passes here, and the countdown still reads 3.
        engine::TweenManager::Main().Update(0.3f, 0.3f);  // its fade-in
        EXPECT_EQ(screen.CountdownText()->Text(), "Reward in 3 s");
        mediation.Update(1.0f);
        EXPECT_EQ(screen.CountdownText()->Text(), "Reward in 2 s");
        // The overlay takes the pointer: a click in the middle of the screen reaches nothing else.
        canvas.LayoutNow();
        EXPECT_TRUE(canvas.IsPointerOverUi({960, 540}));
        if (watchToEnd) {
            // Together with the second above this makes 3.5 s, past the 3 s length. The reward
            // text appears, but the closing is reported only after the click.
            mediation.Update(2.5f);
            EXPECT_EQ(screen.CountdownText()->Text(), "Reward earned!");
            EXPECT_TRUE(screen.IsShown()) << "the overlay waits for its close button";
        }
        Click(screen.CloseButton());
        EXPECT_FALSE(screen.IsShown());
        EXPECT_EQ(completed, watchToEnd ? 1 : 0);
        EXPECT_EQ(closed, 1);
        // The presenter is cleared before the screen leaves scope, so the mediation is not left
        // with a pointer to a destroyed object. Destroying the nodes gives the next pass an empty
        // overlay layer.
        mediation.SetPresenter(nullptr);
        app::UiRoot::Main().Overlays()->DestroyChildren();
    }
}

TEST_F(PlatformScreens, LeaderboardShowsBestScoresFirstWithThePlayersRowMarked) {
    services::LocalPlayServicesClient client([] { return std::int64_t{1700000000}; });
    app::LeaderboardScreen screen(app::UiRoot::Main().Overlays());
    client.SetPresenter(&screen);

    // Before any score the screen says so.
    client.ShowLeaderboard("main");
    ASSERT_TRUE(screen.IsShown());
    EXPECT_TRUE(screen.EmptyText()->ActiveSelf());
    EXPECT_FALSE(screen.Rows()->ActiveSelf());
    Click(screen.CloseButton());
    EXPECT_FALSE(screen.IsShown());

    bool signedIn = false;
    client.SignInInteractively([&](bool ok) { signedIn = ok; });
    engine::RunFrame(1.0f / 60);
    engine::RunFrame(1.0f / 60);
    ASSERT_TRUE(signedIn);
    for (std::int64_t score : {1500, 98765, 42}) client.ReportScore(score, "main", nullptr);
    engine::RunFrame(1.0f / 60);

    client.ShowLeaderboard("main");
    ASSERT_TRUE(screen.IsShown());
    EXPECT_FALSE(screen.EmptyText()->ActiveSelf());
    // A header row, then one row of four cells a score.
    const auto& cells = screen.Rows()->Children();
    ASSERT_EQ(cells.size(), 4u * 4u);
    // Rank, player, score (N0 in sv-SE grouping), date.
    auto cell = [&](size_t row, size_t col) {
        return static_cast<engine::ui::Label*>(cells[(row + 1) * 4 + col].get())->Text();
    };
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 2), "98\u00A0700");
    EXPECT_EQ(cell(1, 2), "1\u00A0500");
    EXPECT_EQ(cell(2, 2), "42");
    EXPECT_EQ(cell(0, 3), "2023-11-14");
    for (size_t r = 0; r < 3; ++r) EXPECT_TRUE(screen.IsPlayerRow(r));  // every score is the local player's
    EXPECT_EQ(cell(0, 1), "You (" + client.UserId() + ")");

    // Tapping outside the window closes it too, once it has come in (a tap while it arrives is the
    // second of two fast taps, and keeps it).
    engine::TweenManager::Main().Update(0.3f, 0.3f);
    engine::PointerEvent e;
    e.position = e.start = {20, 20};
    e.phase = engine::PointerPhase::Down;
    e.pressed = true;
    canvas.HandlePointer(e);
    e.phase = engine::PointerPhase::Up;
    e.pressed = false;
    canvas.HandlePointer(e);
    EXPECT_FALSE(screen.IsShown());
    client.SetPresenter(nullptr);
}

}  // namespace

// The window leaves out what lies under the loading screen or the fader only while one of them
// hides the whole window: fully in and drawn with no transparency.
TEST(LoadingScreenCover, CoversOnlyWhileTheScreenOrTheFaderIsOpaque) {
    engine::ResetEngineForTests();
    app::UiRoot::Main().Reset();
    app::UiRoot::Main().GetCanvas().SetScreen({1920, 1080});
    app::LoadingScreenView view(app::UiRoot::Main().Loader());
    struct Case {
        bool loading, fader;
        float faderAlpha;
        bool covers;
    };
    const Case cases[] = {
        {false, false, 0.0f, false},  // the level shows
        {true, false, 0.0f, true},    // the loading screen and its bar
        {false, true, 1.0f, true},    // black between two scenes
        {false, true, 0.99f, false},  // the fade has begun: the level shows through
        {false, true, 0.0f, false},   // the fader's last frame
        {true, true, 0.5f, true},     // the loading screen under a fade
    };
    for (const Case& c : cases) {
        view.SetLoadingScreenVisible(c.loading);
        view.SetFaderActive(c.fader);
        view.SetFaderAlpha(c.faderAlpha);
        EXPECT_EQ(view.CoversScreen(), c.covers)
            << "loading " << c.loading << ", fader " << c.fader << " at " << c.faderAlpha;
    }
    // A screen that shows what is under it is no cover, whatever state it is in.
    view.SetLoadingScreenVisible(true);
    view.SetFaderActive(false);
    view.LoadingCanvas()->alpha = 0.5f;
    EXPECT_FALSE(view.CoversScreen());
    engine::TweenManager::Main().KillAll();
    engine::ResetEngineForTests();
    app::UiRoot::Main().Reset();
}
