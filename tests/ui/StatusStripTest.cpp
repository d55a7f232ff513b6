/*
 * Runs the status strip and a pausing window on a real game session, and checks the strip's view
 * separately on a hand-built level. The fixture loads fonts and terms once for the suite and makes
 * a new session per test; the tests then open screens on a canvas of their own. Tweens and nodes
 * advance only inside Settle, so a test settles after opening or closing before it checks the
 * outcome. Language and tweens are process-wide, which is why the fixture resets them.
 */
#include "core/LevelController.h"
#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiCheck.h"
#include "state/GameState.h"
#include "ui/Figures.h"
#include "ui/PausingScreen.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenSession.h"
#include "ui/ScreenShapes.h"
#include "ui/StatusStrip.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace engine::ui;

namespace {
// The shipped content, terms and fonts, and a new game that has run its first day.
struct Strip : ::testing::Test {
    // The asset directory has to be set first, because the paths of the term and language files
    // are built from it. Fonts are loaded only if the shared library does not have them yet.
    static void SetUpTestSuite() {
        engine::Paths::SetAssetDir(MG_ASSET_DIR);
        ASSERT_TRUE(engine::FontLibrary::Main().Find("regular") >= 0 ||
                    engine::FontLibrary::Main().LoadStandardFonts());
        std::string why;
        ASSERT_TRUE(engine::Localization::Main().LoadFiles(engine::Paths::Asset("l10n/terms.tsv"),
                                                           engine::Paths::Asset("l10n/languages.json"), &why))
            << why;
    }
    void SetUp() override {
        std::string why;
        session = gameui::ScreenSession::NewGame("", &why);
        ASSERT_TRUE(session) << why;
        engine::Localization::Main().SetCurrentLanguage(0);
    }
    void TearDown() override {
        // The test's local canvas is already destroyed here, so tweens left running could still
        // refer to its nodes.
        engine::TweenManager::Main().KillAll();
        engine::Localization::Main().SetCurrentLanguage(0);
    }
    // Runs 30 frames of 1/60 s, half a second, of tweens and nodes. The game's own frame is not
    // run.
    void Settle(Canvas& canvas) {
        for (int i = 0; i < 30; ++i) {
            engine::TweenManager::Main().Update(0.0f, 1.0f / 60.0f);
            canvas.UpdateNodes(1.0f / 60.0f);
        }
    }
    // A member, so it outlives the canvas that a test declares locally and the screens on it that
    // use the session's level.
    std::unique_ptr<gameui::ScreenSession> session;
};
}  // namespace

TEST_F(Strip, ShowsThePlayersFiguresFollowsTheLevelAndTheLanguage) {
    Canvas canvas;
    auto* screens = canvas.Add<ScreenStack>("Screens");
    auto* overlays = canvas.Add<ScreenStack>("Overlays");
    auto ctx = session->Context(*screens, *overlays);
    ASSERT_NE(gameui::GameScreens().Find("status-strip"), nullptr);
    gameui::GameScreens().Find("status-strip")->open(ctx);
    Settle(canvas);
    // A missing node or one that is not a label gives "(none)", so the comparison fails with a
    // readable text instead of dereferencing null.
    auto text = [&](const char* path) {
        auto* l = dynamic_cast<Label*>(canvas.FindPath(path));
        return l ? l->Text() : std::string("(none)");
    };
    EXPECT_EQ(text("StatusStrip/Country"), "United States");
    auto& player = *ctx.level.Level().Player;
    player.Budjet = 3190.4f;
    // Writing the budget field alone tells nobody; this call makes the strip take the new figure,
    // with no frame in between.
    ctx.level.ForceUpdateStats();
    EXPECT_EQ(text("StatusStrip/Budget"), "Budget: 3\u00A0190");
    engine::Localization::Main().SetCurrentLanguage(1);
    EXPECT_EQ(text("StatusStrip/Country"), "США");
    // Finding the word at position 0 means that the text starts with it; the figure after it is
    // left unchecked.
    EXPECT_EQ(text("StatusStrip/Budget").rfind("Бюджет", 0), 0u);

    // Idle: nothing changes, nothing is drawn again.
    canvas.ClearDirty();
    Settle(canvas);
    EXPECT_FALSE(canvas.IsDirty());
    // Back is not the strip's to take.
    EXPECT_FALSE(screens->Back());
}

// Every shape, both languages: the strip's row reflows and the interface check finds nothing.
TEST_F(Strip, PassesTheInterfaceCheckAtEveryShape) {
    for (const auto& shape : gameui::StandardShapes()) {
        for (int lang : {0, 1}) {
            SCOPED_TRACE(shape.name + (lang ? " ru" : " en"));
            engine::Localization::Main().SetCurrentLanguage(lang);
            // A new canvas for each shape and language, built after the language is set, so no
            // layout carries over from the last pass.
            Canvas canvas;
            canvas.SetScreen(shape.size);
            canvas.SetSafeAreaInsets(shape.insets);
            auto* screens = canvas.Add<ScreenStack>("Screens");
            auto* overlays = canvas.Add<ScreenStack>("Overlays");
            auto ctx = session->Context(*screens, *overlays);
            gameui::GameScreens().Find("status-strip")->open(ctx);
            Settle(canvas);
            // Each finding is its own non-fatal failure, so one run reports them for all shapes
            // and languages.
            for (auto& p : CheckCanvas(canvas)) ADD_FAILURE() << p.path << ": " << p.what;
            // The strip sits inside the safe area.
            engine::Rect bar = canvas.FindPath("StatusStrip/TopBar")->CanvasRect();
            EXPECT_GE(bar.x, canvas.SafeArea().x);
        }
    }
}

// Bad values in a document show as readable, saturated figures.
TEST(StatusStripView, BadValuesShowAsReadableFigures) {
    gameui::ResetFigureLog();
    core::LevelState level;
    level.Player = std::make_shared<core::PlayerState>();
    struct Case {
        float budget, share;
        std::string budgetText, shareText;
    };
    // NaN shows as zero. The share is held to 100 % at the top, but -0.5 still shows as -50.0 %.
    // The limit is 999999986991104 as a float, which is cut to 999T when positive.
    const Case cases[] = {
        {3190.4f, 0.125f, "3\u00A0190", "12.5 %"},
        {std::nanf(""), std::nanf(""), "0", "0.0 %"},
        // The limit is the float nearest 10^15; negative budgets are written in full.
        {std::numeric_limits<float>::infinity(), 7.0f, "999T", "100.0 %"},
        {-std::numeric_limits<float>::infinity(), -0.5f, "\u2212999\u00A0999\u00A0986\u00A0991\u00A0104", "-50.0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budgetText);
        level.Player->Budjet = c.budget;
        level.Player->GlobalMarketShare = c.share;
        auto v = gameui::ViewStatusStrip(level);
        EXPECT_EQ(v.countryTerm, "Countries/US/Title");
        EXPECT_EQ(v.budget, c.budgetText);
        EXPECT_EQ(v.share, c.shareText);
    }
}

// A window that pauses the game gives back the speed the player chose when it has closed.
TEST_F(Strip, APausingWindowRestoresTheSelectedSpeed) {
    Canvas canvas;
    auto* screens = canvas.Add<ScreenStack>("Screens");
    auto& level = session->Game().Controller();
    // Two different speeds, so a window that simply went back to one fixed speed would fail.
    for (auto chosen : {core::GameSpeedState::Played, core::GameSpeedState::Fast}) {
        SCOPED_TRACE(static_cast<int>(chosen));
        // The chosen speed is stored as well as set, since opening the window changes the current
        // speed to Paused.
        level.SelectedGameSpeed = chosen;
        level.SetGameSpeed(chosen);
        auto* w = screens->Open<gameui::PausingScreen>("Perk", Screen::Kind::Modal, level);
        EXPECT_EQ(level.CurrentGameSpeed(), core::GameSpeedState::Paused);
        Settle(canvas);
        EXPECT_EQ(level.CurrentGameSpeed(), core::GameSpeedState::Paused);
        // Closing only starts the way out; the speed comes back once Settle has let it finish.
        w->Close();
        EXPECT_EQ(level.CurrentGameSpeed(), core::GameSpeedState::Paused);  // still going out
        Settle(canvas);
        EXPECT_EQ(level.CurrentGameSpeed(), chosen);
    }
}
