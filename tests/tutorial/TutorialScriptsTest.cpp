/*
 * Runs the level's tutorials against a real game screen and checks when each one starts, what it
 * records as completed and how it hands the game back. A test calls Start with the ids already
 * done, moves through the game screen with Navigate, then lets Frames advance everything and
 * CloseWindows press through the text. The tutorials, the overlay view and the assertions all work
 * on the one game state owned by the session, so the completed list is both the input of a test
 * and its result.
 */
#include "support/ShippedTerms.h"
#include "support/TempPath.h"
#include "tutorial/LevelTutorials.h"
#include "tutorial/TutorialBaseView.h"
#include "tutorial/TutorialNames.h"
#include "tutorial/TutorialWidgets.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"
#include "state/GameState.h"
#include "ui/ScreenSession.h"
#include "ui/UIModalWindow.h"
#include "ui/game/UIGameScreen.h"
#include "ui/news/UINewsPopup.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace engine::ui;
using core::GameSpeedState;
using tutorial::TutorialNames;

namespace {

// The game screen of a new game with its tutorials, as the level runs them.
struct Scripts : ::testing::Test {
    static void SetUpTestSuite() { testing_support::LoadShippedFontsAndTerms(); }
    // The settings store is shared by the whole process, so it is emptied and pointed at this
    // process's own file before the new game is made. The tutorials are not created here: a test
    // may first change the game state and then call Start.
    void SetUp() override {
        settingsFile = testing_support::OwnTempPath("mg-tutorial-scripts-settings.json").string();
        std::filesystem::remove(settingsFile);
        engine::SettingsStore::Main().Clear();
        engine::SettingsStore::Main().SetPath(settingsFile);
        std::string why;
        session = gameui::ScreenSession::NewGame("", &why);
        ASSERT_TRUE(session) << why;
        canvas.SetScreen({1920, 1080});
        screens = canvas.Add<ScreenStack>("Screens");
        overlays = canvas.Add<ScreenStack>("Overlays");
        auto screen =
            std::make_unique<gameui::game::UIGameScreen>(Level(), Manager(), gameui::game::GameScreenServices{});
        // The plain pointer is taken before ownership moves into the stack; the canvas keeps the
        // screen alive for the rest of the test.
        game = screen.get();
        screens->Push(std::move(screen), false);
        view = static_cast<tutorial::TutorialBaseView*>(
            overlays->AddChild(std::make_unique<tutorial::TutorialBaseView>()));
        // Names the game's stack as the one the overlay blocks; tests read its acceptsPointers to
        // see that input came back.
        view->SetMainRaycaster(screens);
    }
    // The completed list is set before the tutorials are built, so they see it from their first
    // frame. If an earlier set still exists it is destroyed only after the new one is constructed,
    // so a test that starts twice resets tutorials first.
    void Start(std::vector<int> done) {
        Manager().GameState().CompletedTutorials = std::move(done);
        tutorials =
            std::make_unique<tutorial::LevelTutorials>(Manager(), Level(), *game, *view, tutorial::TutorialGlobe{});
    }
    void TearDown() override {
        // The tutorials go first because they were given references to the game screen and the
        // view, which the canvas owns. The schedulers are process-wide, so routines and tweens
        // left by this test are stopped before the next one.
        tutorials.reset();
        engine::RoutineScheduler::Main().StopAll();
        engine::RoutineScheduler::Main().Tick();
        engine::TweenManager::Main().KillAll();
        std::filesystem::remove(settingsFile);
    }
    core::GameManager& Manager() { return session->Game().Manager(); }
    core::LevelController& Level() { return session->Game().Controller(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Clock::Main().Tick(1.0f / 60.0f);
            // Null until Start and after a reset, when the frames still run without tutorials.
            if (tutorials) tutorials->Update();
            engine::RoutineScheduler::Main().Tick();
            engine::TweenManager::Main().Update(1.0f / 60.0f, 1.0f / 60.0f);
            canvas.UpdateNodes(1.0f / 60.0f);
        }
    }
    // Closes the text windows one by one with their shown button; returns how many there were.
    int CloseWindows(int most = 10) {
        // Counts the buttons pressed, not the windows seen: it stops when the overlay or window is
        // gone, or when neither button is shown. With a limit of 2 on a tour of five it returns 2
        // and leaves the third window up.
        int n = 0;
        for (; n < most; ++n) {
            Frames(3);
            auto* w = view->ModalWindow();
            if (!view->IsOpen() || !w->ActiveInHierarchy()) break;
            // While the text is still typing, a press on accept only shows the rest of it, so the
            // animation is ended first and one press closes one window.
            w->SkipTextAnimation();
            Button* b = w->AcceptButton()->ActiveSelf() ? w->AcceptButton() : w->CloseButton();
            if (!b->ActiveSelf()) break;
            b->Clicked.Raise();
        }
        Frames(3);
        return n;
    }
    bool Done(int id) { return tutorial::IsCompleted(Manager().GameState().CompletedTutorials, id); }

    std::string settingsFile;
    std::unique_ptr<gameui::ScreenSession> session;
    Canvas canvas;
    ScreenStack* screens = nullptr;
    ScreenStack* overlays = nullptr;
    gameui::game::UIGameScreen* game = nullptr;
    tutorial::TutorialBaseView* view = nullptr;
    std::unique_ptr<tutorial::LevelTutorials> tutorials;
};

}  // namespace

TEST_F(Scripts, EachPerkTreeAndTheGovernmentTeachOnceAndTheEndComesAfterAllThree) {
    // With the first launch walk marked as done, nothing holds the overlay before the test opens a
    // perk tree.
    Start({TutorialNames::FIRST_ENTER});
    Frames(5);
    EXPECT_FALSE(view->IsOpen());
    // Science: one window; the game stays as its screen left it.
    game->Navigate([](auto& n) { n.UpgradeButton(); });
    Frames(5);
    ASSERT_TRUE(view->IsOpen());
    EXPECT_EQ(Level().CurrentGameSpeed(), GameSpeedState::Paused);
    EXPECT_EQ(CloseWindows(), 1);
    EXPECT_TRUE(Done(TutorialNames::SCIENCE));
    // With science and government not yet both done, the globe view shows no closing word.
    game->Navigate([](auto& n) { n.Back(); });
    Frames(5);
    EXPECT_FALSE(view->IsOpen());
    // The government tour: five windows.
    game->Navigate([](auto& n) { n.GovernmentMainButton(); });
    Frames(5);
    ASSERT_TRUE(view->IsOpen());
    EXPECT_EQ(CloseWindows(), 5);
    EXPECT_TRUE(Done(TutorialNames::GOVERNMENT));
    EXPECT_FALSE(view->IsOpen());
    game->Navigate([](auto& n) { n.Back(); });
    Frames(5);
    EXPECT_FALSE(view->IsOpen()) << "the end tutorial started with production not done";
    game->Navigate([](auto& n) {
        n.GovernmentMainButton();
        n.ProductionTab();
    });
    Frames(5);
    EXPECT_EQ(CloseWindows(), 1);
    EXPECT_TRUE(Done(TutorialNames::PRODUCTION));
    game->Navigate([](auto& n) { n.Back(); });
    Frames(5);
    ASSERT_TRUE(view->IsOpen());
    EXPECT_EQ(CloseWindows(), 1);
    // Compares the whole list, so it also proves the order of finishing and that no id was saved
    // twice.
    EXPECT_EQ(Manager().GameState().CompletedTutorials,
              (std::vector<int>{TutorialNames::FIRST_ENTER, TutorialNames::SCIENCE, TutorialNames::GOVERNMENT,
                                TutorialNames::PRODUCTION, TutorialNames::END_TUTORIAL}));
    // Never again.
    game->Navigate([](auto& n) { n.UpgradeButton(); });
    Frames(5);
    EXPECT_FALSE(view->IsOpen());
}

TEST_F(Scripts, LeavingTheGovernmentScreenHalfWayStartsTheTourAgainNextTime) {
    Start({TutorialNames::FIRST_ENTER});
    game->Navigate([](auto& n) { n.GovernmentMainButton(); });
    Frames(5);
    ASSERT_TRUE(view->IsOpen());
    // Two of the five windows are closed, so the tour is still running when the screen is left.
    EXPECT_EQ(CloseWindows(2), 2);
    game->Navigate([](auto& n) { n.Back(); });
    Frames(30);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(screens->acceptsPointers);
    EXPECT_FALSE(Done(TutorialNames::GOVERNMENT));
    game->Navigate([](auto& n) { n.GovernmentMainButton(); });
    Frames(5);
    // Five again, not the remaining three: an abandoned tour starts from its first window.
    EXPECT_EQ(CloseWindows(), 5);
    EXPECT_TRUE(Done(TutorialNames::GOVERNMENT));
}

TEST_F(Scripts, TheKeyRateHintRestoresTheSpeedTheGameHad) {
    Start({0, 1, 2, 3, 5});
    for (GameSpeedState before : {GameSpeedState::Paused, GameSpeedState::Played, GameSpeedState::Fast}) {
        SCOPED_TRACE(static_cast<int>(before));
        // A player who has not seen the hint yet, back on the government screen.
        std::erase(Manager().GameState().CompletedTutorials, TutorialNames::FIRST_KEYRATE);
        game->Navigate([](auto& n) { n.Back(); });
        Frames(3);
        game->Navigate([](auto& n) { n.GovernmentMainButton(); });
        Frames(3);
        // Set once the government screen is open, so the speed to be restored is this one and not
        // one left by the navigation.
        Level().SetGameSpeed(before);
        Frames(3);
        EXPECT_FALSE(view->IsOpen());
        // Stands in for the player changing the rate. The check just before shows that opening the
        // screen alone does not bring up the hint.
        tutorials->KeyRate().KeyRateChanged = true;
        Frames(3);
        ASSERT_TRUE(view->IsOpen());
        // Only the Played and Fast rounds show that the hint pauses the game; the Paused round
        // shows that its end does not set a paused game running.
        EXPECT_EQ(Level().CurrentGameSpeed(), GameSpeedState::Paused);
        EXPECT_FALSE(view->ModalWindow()->AcceptButton()->ActiveSelf());
        // The window stays up with its close button only; the date is lit next, and a tap
        // anywhere ends the hint.
        view->ModalWindow()->SkipTextAnimation();
        view->ModalWindow()->CloseButton()->Clicked.Raise();
        Frames(3);
        EXPECT_TRUE(view->ModalWindow()->ActiveSelf());
        ASSERT_TRUE(view->TransparentButton()->ActiveSelf());
        view->TransparentButton()->Clicked.Raise();
        Frames(3);
        EXPECT_TRUE(Done(TutorialNames::FIRST_KEYRATE));
        EXPECT_EQ(Level().CurrentGameSpeed(), before);
        Frames(30);
        EXPECT_FALSE(view->IsOpen());
    }
}

// Both halves start with an empty completed list and differ only in the fraction of the level.
TEST_F(Scripts, TheFirstLaunchWalkIsForTheUnitedStatesOnly) {
    Manager().GameState().Level->FractionId = core::FractionId::CH;
    Start({});
    Frames(5);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(tutorials->FirstEnter().IsRunning());
    tutorials.reset();
    Manager().GameState().Level->FractionId = core::FractionId::US;
    Start({});
    Frames(5);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_TRUE(tutorials->FirstEnter().IsRunning());
}

// A news popup never waits hidden under a tutorial's overlay: one open when a tutorial takes the
// screen goes, those released meanwhile wait, and the newest shows once the tutorial is over.
TEST_F(Scripts, NewsPopupsWaitForTheTutorialAndTheNewestShowsAfterIt) {
    // Pointers into the manager's own news, so the popup's data can be compared by address at the
    // end. Jokes and items without a category are passed over.
    std::vector<const core::NewsData*> items;
    for (const auto& d : Manager().News()) {
        if (d.NewsCategory() && d.NewsCategory()->Category() != core::NewsCategory::Joke) items.push_back(&d);
        if (items.size() == 2) break;
    }
    ASSERT_EQ(items.size(), 2u);
    // Raises the level's event directly, so a news item arrives at a chosen moment without running
    // the game up to it.
    auto release = [this](const core::NewsData* d) {
        core::NewsState s;
        s.Id = d->Id();
        Level().OnNewsAdded.Raise(*d, s);
    };
    // A popup that is still in the stack but already closing counts as none.
    auto popup = [this]() -> gameui::UINewsPopup* {
        auto* p = dynamic_cast<gameui::UINewsPopup*>(screens->FindScreen("NewsPopup"));
        return p && p->IsOpen() ? p : nullptr;
    };
    Start({TutorialNames::FIRST_ENTER});
    Frames(3);
    release(items[0]);
    Frames(3);
    ASSERT_NE(popup(), nullptr) << "with no tutorial up, news open at once";

    game->Navigate([](auto& n) { n.GovernmentMainButton(); });
    Frames(5);
    ASSERT_TRUE(view->IsOpen());
    EXPECT_EQ(popup(), nullptr) << "the open popup stayed under the overlay";
    // Leaves three windows of the tour, so the second item is released while the tutorial still
    // holds the screen.
    EXPECT_EQ(CloseWindows(2), 2);
    release(items[1]);
    Frames(3);
    EXPECT_EQ(popup(), nullptr) << "a popup opened under the overlay";
    EXPECT_TRUE(game->NewsPopups.HasPending());

    EXPECT_EQ(CloseWindows(), 3);
    ASSERT_TRUE(Done(TutorialNames::GOVERNMENT));
    Frames(3);
    auto* shown = popup();
    ASSERT_NE(shown, nullptr) << "the held news did not show after the tutorial";
    // The second item is shown and nothing is left pending, so the first popup, closed by the
    // tutorial, does not come back.
    EXPECT_EQ(shown->Data(), items[1]);
    EXPECT_FALSE(game->NewsPopups.HasPending());
}
