// The shared interface pieces: the progress bar, the safe-area panel, the modal window's
// routine with its typewriter, and texts bound to terms when the language changes.
#include "app/ui/UIProgressBarSimple.h"
#include "app/ui/UiRoot.h"
#include "engine/core/Clock.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Routine.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "ui/TextTypewriter.h"
#include "ui/UIModalWindow.h"

#include <gtest/gtest.h>

namespace {

using engine::PointerEvent;
using engine::PointerPhase;

struct ShellUi : ::testing::Test {
    engine::ui::Canvas& canvas = app::UiRoot::Main().GetCanvas();
    void SetUp() override {
        engine::ResetEngineForTests();
        engine::TweenManager::Main().KillAll();
        // The tree is fresh: the previous test's TearDown reset it before this fixture was made.
        canvas.SetScreen({1920, 1080});
        auto& l10n = engine::Localization::Main();
        l10n.Clear();
        ASSERT_TRUE(
            l10n.LoadTable("Key\ten\tru\nGreeting\tHello\tПривет\nCommonUI/ModalWindow/Accept\tOK\tОК\n"
                           "Tip/Long\tA text long enough to be typed out for a while.\tДлинный текст.\n"));
        l10n.SetCurrentLanguage(0);
    }
    void TearDown() override {
        engine::TweenManager::Main().KillAll();
        engine::ResetEngineForTests();
        app::UiRoot::Main().Reset();
        engine::Localization::Main().Clear();
    }
    // One frame of 1/60 s: routines, tweens and the tree's layout.
    void Frame() {
        engine::RunFrame(1.0f / 60);
        engine::TweenManager::Main().Update(engine::Clock::Main());
        canvas.UpdateNodes(1.0f / 60);
        canvas.LayoutNow();
    }
    // A mouse click in canvas pixels, as the pointer layer reports it.
    void Click(engine::ui::Node* node) {
        canvas.LayoutNow();
        glm::vec2 p = node->CanvasRect().Center() * canvas.PixelScale();
        PointerEvent e;
        e.position = e.start = p;
        e.phase = PointerPhase::Down;
        e.pressed = true;
        canvas.HandlePointer(e);
        e.phase = PointerPhase::Up;
        e.pressed = false;
        canvas.HandlePointer(e);
    }
};

TEST_F(ShellUi, ProgressBarFillIsClampedBetweenMinimumAndFrameWidth) {
    auto* bar = app::UiRoot::Main().Screens()->Add<app::UIProgressBarSimple>(40.0f);
    bar->Place(100, 100, 840, 24);
    struct Case {
        float percent, width;
    } cases[] = {{-0.5f, 40}, {0.0f, 40}, {0.25f, 40 + 0.25f * 800}, {0.5f, 440}, {1.0f, 840}, {2.0f, 840}};
    for (auto c : cases) {
        SCOPED_TRACE(c.percent);
        bar->SetFill(c.percent);
        canvas.LayoutNow();
        EXPECT_FLOAT_EQ(bar->FillImage()->LocalRect().w, c.width);
        EXPECT_FLOAT_EQ(bar->FillImage()->LocalRect().h, 24);   // the height does not change
        EXPECT_FLOAT_EQ(bar->FillImage()->LocalRect().x, 100);  // anchored at the frame's left edge
    }
    // The fill follows a wider frame at the next layout.
    bar->SetFill(0.5f);
    bar->size.x = 1040;
    bar->MarkDirty();
    canvas.LayoutNow();
    EXPECT_FLOAT_EQ(bar->FillImage()->LocalRect().w, 40 + 0.5f * 1000);
}

// The one safe-area node: wherever it sits (here inside a screen's body), its rectangle is the
// canvas's safe area, and it follows a later change of the insets (a turned device).
TEST_F(ShellUi, SafeAreaNodeFitsTheSafeAreaInsideAScreenAndFollowsChanges) {
    canvas.SetSafeAreaInsets({96, 0, 48, 30});
    auto* screen = app::UiRoot::Main().Screens()->Push(std::make_unique<engine::ui::Screen>("Game"), false);
    auto* panel = screen->Body()->Add<engine::ui::SafeAreaNode>();
    auto* child = panel->Add<engine::ui::Node>("Child");
    child->Stretch();
    canvas.LayoutNow();
    EXPECT_NEAR(panel->LocalRect().x, 96, 0.01);
    EXPECT_NEAR(panel->LocalRect().w, 1920 - 96 - 48, 0.01);
    EXPECT_NEAR(panel->LocalRect().h, 1080 - 30, 0.01);
    EXPECT_NEAR(child->LocalRect().x, 96, 0.01) << "its children fill the safe area";
    canvas.SetSafeAreaInsets({0, 0, 0, 0});
    canvas.LayoutNow();
    EXPECT_NEAR(panel->LocalRect().x, 0, 0.01);
    EXPECT_NEAR(child->LocalRect().w, 1920, 0.01);
}

TEST(TextTypewriter, CountsLettersNotTagsOrLineBreaks) {
    EXPECT_EQ(gameui::TextTypewriter::CountLetters("Hello"), 5);
    EXPECT_EQ(gameui::TextTypewriter::CountLetters("<b>Hi</b> you"), 6);
    EXPECT_EQ(gameui::TextTypewriter::CountLetters("Привет\nмир"), 9);
    EXPECT_EQ(gameui::TextTypewriter::CountLetters(""), 0);
}

// How many presses end the routine of a window shown with only the accept button.
TEST_F(ShellUi, ModalRoutineEndsAfterOnePressOnceTypedAndAfterTwoWhileTyping) {
    for (bool waitForTyping : {true, false}) {
        SCOPED_TRACE(waitForTyping ? "typewriter finished" : "still typing");
        auto* window = app::UiRoot::Main().Overlays()->Add<gameui::UIModalWindow>(true);
        auto routine = engine::RoutineScheduler::Main().Start(window->Show("Tip/Long", false, true));
        Frame();
        EXPECT_FALSE(window->CloseButton()->ActiveSelf());
        EXPECT_TRUE(window->AcceptButton()->ActiveSelf());
        EXPECT_EQ(window->DescText()->Text(), "A text long enough to be typed out for a while.");
        if (waitForTyping) {
            for (int i = 0; i < 120 && !window->TextAnimator()->IsShowingAllCharacters(); ++i) Frame();
            ASSERT_TRUE(window->TextAnimator()->IsShowingAllCharacters());
        } else {
            ASSERT_FALSE(window->TextAnimator()->IsShowingAllCharacters());
            Click(window->AcceptButton());
            Frame();
            EXPECT_TRUE(window->TextAnimator()->IsShowingAllCharacters()) << "the first press completes the text";
            EXPECT_FALSE(routine.Done());
        }
        Click(window->AcceptButton());
        Frame();
        EXPECT_TRUE(routine.Done());
        EXPECT_TRUE(window->ActiveSelf()) << "the routine never hides the window";
        app::UiRoot::Main().Overlays()->DestroyChildren();
    }
}

TEST_F(ShellUi, ModalRoutineWithNoButtonsEndsAtOnceAndShowsTheTranslation) {
    auto* window = app::UiRoot::Main().Overlays()->Add<gameui::UIModalWindow>(false);
    engine::Localization::Main().SetCurrentLanguage(1);
    auto routine = engine::RoutineScheduler::Main().Start(window->Show("Greeting", glm::vec2{40, -20}, false, false));
    EXPECT_TRUE(routine.Done());
    EXPECT_EQ(window->DescText()->Text(), "Привет");
    EXPECT_EQ(window->position, glm::vec2(40, -20));
    EXPECT_FALSE(window->CloseButton()->ActiveSelf());
    EXPECT_FALSE(window->AcceptButton()->ActiveSelf());
}

TEST_F(ShellUi, ModalShowWithCallbacksReplacesOldListenersAndHidesButtonsWithoutOne) {
    auto* window = app::UiRoot::Main().Overlays()->Add<gameui::UIModalWindow>(false);
    int closed = 0, accepted = 0, oldAccept = 0;
    window->Init(nullptr, [&] { ++oldAccept; });
    window->Show(
        "plain text, not a term", [&] { ++closed; }, [&] { ++accepted; });
    EXPECT_EQ(window->DescText()->Text(), "plain text, not a term");
    Click(window->AcceptButton());
    Click(window->CloseButton());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(oldAccept, 0);
    window->Show("only accept", nullptr, [&] { ++accepted; });
    EXPECT_FALSE(window->CloseButton()->ActiveSelf());
    EXPECT_TRUE(window->AcceptButton()->ActiveSelf());
    window->Hide();
    EXPECT_FALSE(window->ActiveSelf());
}

TEST_F(ShellUi, SwitchingLanguageRewritesBoundLabelsAtOnce) {
    auto* label = app::UiRoot::Main().Screens()->Add<engine::ui::Label>();
    // The binding writes the text once when it is made and again at each language switch. It holds
    // a plain pointer to the label, and as a local it is gone before TearDown resets the tree.
    engine::TextBinding binding("Greeting", [label](const std::string& t) { label->SetText(t); });
    EXPECT_EQ(label->Text(), "Hello");
    canvas.LayoutNow();
    // The flag is cleared after the layout, so a dirty canvas further down can only come from the
    // language switch.
    canvas.ClearDirty();
    engine::Localization::Main().SetCurrentLanguage(1);
    // No frame in between: the text and the redraw request are there at once.
    EXPECT_EQ(label->Text(), "Привет");
    EXPECT_TRUE(canvas.IsDirty());
    engine::Localization::Main().SetCurrentLanguage(0);
    EXPECT_EQ(label->Text(), "Hello");
}

}  // namespace
