#include "support/ShippedTerms.h"
#include "support/TempPath.h"
#include "tutorial/TutorialBaseView.h"
#include "tutorial/TutorialBehaviourBase.h"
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
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenStack.h"
#include "state/GameState.h"
#include "ui/ScreenSession.h"
#include "ui/UIModalWindow.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace engine::ui;
using engine::Rect;

namespace {

// A small screen of two buttons to teach: "Go" is the one the tutorial points at.
class PracticeScreen : public Screen {
public:
    PracticeScreen() : Screen("Practice", Kind::Full) {
        auto* row = Safe()->Add<Row>(Space::S3);
        row->name = "Row";
        row->Anchor(0.5f, 0.8f, 900, 120);
        go = row->Add<Button>("Go");
        go->name = "Go";
        other = row->Add<Button>("Other");
        other->name = "Other";
        go->Clicked.Add([this] { ++goTaps; });
        other->Clicked.Add([this] { ++otherTaps; });
    }
    Button* go = nullptr;
    Button* other = nullptr;
    int goTaps = 0, otherTaps = 0;
};

// Text window, then a tap on Go with the hand on it, then the end.
class PracticeTutorial : public tutorial::TutorialBehaviourBase {
public:
    PracticeTutorial(core::GameManager& m, core::LevelController* l, tutorial::TutorialBaseView* v, PracticeScreen* s)
        : TutorialBehaviourBase(m, l, v), _screen(s) {}
    int TutorialId() const override { return tutorial::TutorialNames::GOVERNMENT; }
    int step = 0;
    int starts = 0;

protected:
    engine::Routine Tutorial_Coroutine() override {
        ++starts;
        step = 1;
        OpenOverlay();
        co_await Await(TextWindow("Tutorial/Government/Window01/Desc"));
        CloseWindowStep(true);
        step = 2;
        _view->ChangeParentTransform(_screen->go);
        _view->ShowTapHand(_screen->go, {0, -20});
        co_await Await(WaitForTap(_screen->go->Clicked));
        step = 3;
        _view->ResetParentTransform(_screen->go);
        Finish();
    }

private:
    PracticeScreen* _screen;
};

struct Tutorials : ::testing::Test {
    static void SetUpTestSuite() { testing_support::LoadShippedFontsAndTerms(); }
    void SetUp() override {
        settingsFile = testing_support::OwnTempPath("mg-tutorial-test-settings.json").string();
        std::filesystem::remove(settingsFile);
        engine::SettingsStore::Main().Clear();
        engine::SettingsStore::Main().SetPath(settingsFile);
        std::string why;
        session = gameui::ScreenSession::NewGame("", &why);
        ASSERT_TRUE(session) << why;
        screens = canvas.Add<ScreenStack>("Screens");
        overlays = canvas.Add<ScreenStack>("Overlays");
        practice = screens->Open<PracticeScreen>();
        view = static_cast<tutorial::TutorialBaseView*>(
            overlays->AddChild(std::make_unique<tutorial::TutorialBaseView>()));
        view->SetMainRaycaster(screens);
        canvas.SetScreen({1920, 1080});
        Frames(30);
    }
    void TearDown() override {
        engine::RoutineScheduler::Main().StopAll();
        engine::RoutineScheduler::Main().Tick();
        engine::TweenManager::Main().KillAll();
        std::filesystem::remove(settingsFile);
    }
    core::GameManager& Manager() { return session->Game().Manager(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Clock::Main().Tick(1.0f / 60.0f);
            engine::RoutineScheduler::Main().Tick();
            engine::TweenManager::Main().Update(1.0f / 60.0f, 1.0f / 60.0f);
            canvas.UpdateNodes(1.0f / 60.0f);
        }
    }
    void Tap(glm::vec2 px) {
        engine::PointerEvent e;
        e.phase = engine::PointerPhase::Down;
        e.position = e.start = px;
        e.pressed = true;
        canvas.HandlePointer(e);
        e.phase = engine::PointerPhase::Up;
        e.pressed = false;
        canvas.HandlePointer(e);
        Frames(2);
    }
    void TapNode(Node* n) {
        canvas.LayoutNow();
        Rect r = n->CanvasRect();
        Tap(glm::vec2{r.x + r.w / 2, r.y + r.h / 2} * canvas.PixelScale());
    }
    // Taps the text window's accept button twice: the first only shows the whole text.
    void AcceptText() {
        TapNode(view->ModalWindow()->AcceptButton());
        Frames(2);
        if (view->ModalWindow()->TextAnimator() && view->ModalWindow()->AcceptButton()->ActiveInHierarchy())
            TapNode(view->ModalWindow()->AcceptButton());
        Frames(2);
    }

    std::string settingsFile;
    std::unique_ptr<gameui::ScreenSession> session;
    Canvas canvas;
    ScreenStack* screens = nullptr;
    ScreenStack* overlays = nullptr;
    PracticeScreen* practice = nullptr;
    tutorial::TutorialBaseView* view = nullptr;
};

}  // namespace

TEST(TutorialMask, ScaleFollowsTheTargetAndTheCameraSize) {
    const glm::vec2 s = tutorial::TutorialBaseView::MaskScale({200, 100}, 5.0f);
    EXPECT_NEAR(s.x, 47.83f, 0.01f);
    EXPECT_NEAR(s.y, 26.09f, 0.01f);
}

TEST_F(Tutorials, StepsGoOnOnlyOnTheRightTapAndTheFinishIsSavedOnce) {
    PracticeTutorial t(Manager(), &session->Game().Controller(), view, practice);
    Node* row = practice->go->Parent();
    t.OnEnable();
    Frames(5);
    ASSERT_EQ(t.step, 1);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FALSE(screens->acceptsPointers);
    // The game's buttons under the overlay take nothing.
    TapNode(practice->other);
    TapNode(practice->go);
    EXPECT_EQ(practice->otherTaps + practice->goTaps, 0);
    EXPECT_EQ(t.step, 1);
    AcceptText();
    ASSERT_EQ(t.step, 2);
    // Go is lifted above the overlay, where it stays usable; Other stays under it.
    EXPECT_EQ(practice->go->Parent(), view->Lifted() ? view->FindPath("LiftLayer") : nullptr);
    EXPECT_TRUE(view->TapHand()->ActiveSelf());
    TapNode(practice->other);
    EXPECT_EQ(practice->otherTaps, 0);
    EXPECT_EQ(t.step, 2);
    TapNode(practice->go);
    Frames(3);
    EXPECT_EQ(practice->goTaps, 1);
    EXPECT_EQ(t.step, 3);
    // Back home, in its own place, and the game takes input again.
    EXPECT_EQ(practice->go->Parent(), row);
    EXPECT_EQ(row->Children().front().get(), practice->go);
    EXPECT_TRUE(screens->acceptsPointers);
    EXPECT_FALSE(t.IsRunning());
    Frames(30);
    EXPECT_FALSE(view->IsOpen());
    // Saved in the document, and never started again.
    EXPECT_EQ(Manager().GameState().CompletedTutorials, std::vector<int>{tutorial::TutorialNames::GOVERNMENT});
    const std::string saved = engine::SettingsStore::Main().GetString(core::GameManager::GAME_STATE_KEY);
    EXPECT_NE(saved.find("\"CompletedTutorials\":[3]"), std::string::npos) << saved.substr(0, 200);
    t.OnDisable();
    t.OnEnable();
    Frames(3);
    EXPECT_EQ(t.starts, 1);
    EXPECT_FALSE(t.IsRunning());
}

TEST_F(Tutorials, BackEndsTheWaitingStepAndNothingTraps) {
    PracticeTutorial t(Manager(), &session->Game().Controller(), view, practice);
    t.OnEnable();
    Frames(3);
    ASSERT_EQ(t.step, 1);
    // Back on the text window ends it, even while it is typing.
    EXPECT_TRUE(overlays->Back());
    Frames(2);
    ASSERT_EQ(t.step, 2);
    // Back while it waits for the tap on Go ends that wait too: the script goes on to its end.
    EXPECT_TRUE(overlays->Back());
    Frames(2);
    EXPECT_EQ(t.step, 3);
    EXPECT_EQ(practice->goTaps, 0);
    EXPECT_EQ(practice->go->Parent()->name, "Row");
    EXPECT_TRUE(tutorial::IsCompleted(Manager().GameState().CompletedTutorials, t.TutorialId()));
    Frames(30);
    // The overlay is gone: back goes to the game's screens again.
    EXPECT_FALSE(overlays->Back());
}

TEST_F(Tutorials, TheSkipLayerShowsTheWholeTextWithoutClosingIt) {
    PracticeTutorial t(Manager(), &session->Game().Controller(), view, practice);
    t.OnEnable();
    Frames(2);
    auto* window = view->ModalWindow();
    ASSERT_TRUE(view->TransparentButtonSkipText()->ActiveSelf());
    ASSERT_FALSE(window->TextAnimator()->IsShowingAllCharacters());
    Tap({100, 100});  // anywhere but the window
    EXPECT_TRUE(window->TextAnimator()->IsShowingAllCharacters());
    EXPECT_EQ(t.step, 1);
    EXPECT_TRUE(window->ActiveSelf());
}

TEST_F(Tutorials, EnablingTwiceRunsOneScriptAndDisablingStartsItAfreshAndFreesTheGame) {
    PracticeTutorial t(Manager(), &session->Game().Controller(), view, practice);
    t.OnEnable();
    t.OnEnable();
    Frames(3);
    EXPECT_EQ(t.starts, 1);
    AcceptText();
    ASSERT_EQ(t.step, 2);
    // Left half way (the screen went): the element goes home, the overlay goes, input is back.
    t.OnDisable();
    Frames(30);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(practice->go->Parent()->name, "Row");
    EXPECT_TRUE(screens->acceptsPointers);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(Manager().GameState().CompletedTutorials.empty());
    TapNode(practice->go);
    EXPECT_EQ(practice->goTaps, 1);
    // Next time from its beginning.
    t.OnEnable();
    Frames(3);
    EXPECT_EQ(t.starts, 2);
    EXPECT_EQ(t.step, 1);
}

TEST_F(Tutorials, LiftingASecondElementPutsTheFirstBackAndTheMaskCoversItsTarget) {
    view->Activate();
    Frames(20);
    Node* row = practice->go->Parent();
    const Rect goAt = practice->go->CanvasRect();
    const Rect otherAt = practice->other->CanvasRect();
    view->ChangeParentTransform(practice->go);
    canvas.LayoutNow();
    // Its row keeps the room it took: nothing closes up under it.
    EXPECT_NEAR(practice->other->CanvasRect().x, otherAt.x, 0.5f);
    // Lifted where it was on the screen.
    const Rect lifted = practice->go->CanvasRect();
    EXPECT_NEAR(lifted.x, goAt.x, 0.5f);
    EXPECT_NEAR(lifted.y, goAt.y, 0.5f);
    EXPECT_NEAR(lifted.w, goAt.w, 0.5f);
    view->ChangeParentTransform(practice->other);
    EXPECT_EQ(practice->go->Parent(), row);
    EXPECT_EQ(row->Children()[0].get(), practice->go);
    EXPECT_NE(practice->other->Parent(), row);
    view->ResetParentTransform(practice->other);
    EXPECT_EQ(practice->other->Parent(), row);
    EXPECT_EQ(row->Children()[1].get(), practice->other);
    canvas.LayoutNow();
    EXPECT_NEAR(practice->go->CanvasRect().x, goAt.x, 0.5f);

    // The hole is the target and 10 units round it, centred on it (with an offset, moved).
    view->ShowMask(practice->go, {30, 0}, false);
    canvas.LayoutNow();
    auto* mask = view->Mask();
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_NEAR(mask->holeSize.x, goAt.w + 20, 0.5f);
    EXPECT_NEAR(mask->holeSize.y, goAt.h + 20, 0.5f);
    EXPECT_NEAR(mask->holeCenter.x, goAt.x + goAt.w / 2 + 30, 0.5f);
    EXPECT_NEAR(mask->holeCenter.y, goAt.y + goAt.h / 2, 0.5f);
    view->HideMask();
    EXPECT_FALSE(mask->ActiveSelf());
    view->Deactivate();
}

TEST_F(Tutorials, AWindowLiftedWhileItClosesGoesBackToItsStack) {
    auto* window = screens->Open<Screen>("Window", Screen::Kind::Modal);
    window->Body()->Add<Panel>(PanelKind::Window, "Panel")->Anchor(0.5f, 0.5f, 600, 400);
    Frames(20);
    view->Activate();
    view->ChangeParentTransform(window);
    EXPECT_NE(window->Parent(), screens);
    window->Close(false);
    EXPECT_EQ(view->Lifted(), nullptr);
    Frames(2);
    // Gone from the stack as a closed window goes; nothing left lifted.
    EXPECT_EQ(screens->FindScreen("Window"), nullptr);
    EXPECT_EQ(view->FindPath("LiftLayer")->Children().size(), 0u);
    view->Deactivate();
}

// The scripts' window positions are made for a 16:9 screen; on any shape the window must not
// cover the thing the step lights up, and stays on the screen.
TEST_F(Tutorials, TheTextWindowKeepsClearOfTheSpotlightAtEveryShape) {
    const glm::ivec2 shapes[] = {{1920, 1080}, {2400, 1080}, {1600, 720}, {2048, 1536}, {1280, 720}};
    for (glm::ivec2 shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        canvas.SetScreen(shape);
        view->Activate();
        Frames(20);
        view->ShowMask(practice->go, false);
        canvas.LayoutNow();
        const Rect screen = view->ModalWindow()->Parent()->CanvasRect();
        const glm::vec2 centre = screen.Center();
        const Rect go = practice->go->CanvasRect();
        // Asked right on top of the lit button.
        const glm::vec2 asked = go.Center() - centre;
        const glm::vec2 placed = view->WindowPlace(asked);
        const glm::vec2 size = view->ModalWindow()->size;
        const Rect w{centre.x + placed.x - size.x / 2, centre.y + placed.y - size.y / 2, size.x, size.y};
        const Rect hole{go.x - 10, go.y - 10, go.w + 20, go.h + 20};
        const bool apart = w.Right() <= hole.x || w.x >= hole.Right() || w.Bottom() <= hole.y || w.y >= hole.Bottom();
        EXPECT_TRUE(apart) << "window " << w.x << "," << w.y << " over the hole " << hole.x << "," << hole.y;
        EXPECT_GE(w.x, screen.x);
        EXPECT_GE(w.y, screen.y);
        EXPECT_LE(w.Right(), screen.Right());
        EXPECT_LE(w.Bottom(), screen.Bottom());
        // Where nothing is in the way, the script's own position holds.
        const glm::vec2 clearOf = view->WindowPlace({0, -screen.h * 0.2f});
        EXPECT_EQ(clearOf, glm::vec2(0, -screen.h * 0.2f));
        view->Deactivate();
    }
}

// An element lifted above the overlay whose screen is destroyed meanwhile goes with its screen:
// it is not put back into a parent that is gone, and the overlay holds nothing of it.
TEST_F(Tutorials, AnElementLiftedWhenItsScreenGoesGoesWithIt) {
    view->Activate();
    Frames(20);
    view->ChangeParentTransform(practice->go);
    ASSERT_EQ(view->Lifted(), practice->go);
    std::unique_ptr<Node> gone = screens->RemoveChild(practice);
    gone.reset();
    practice = nullptr;
    view->Deactivate();
    EXPECT_EQ(view->Lifted(), nullptr);
    EXPECT_EQ(view->FindPath("LiftLayer")->Children().size(), 0u);
    Frames(2);
}
