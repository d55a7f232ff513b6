/*
 * Feeds a canvas hand-made pointer events and explicit time steps, then checks layout, hit
 * testing, widget behaviour and tooltips. Pointer events go through HandlePointer in screen
 * pixels, while nodes are placed in reference units, so on the 960x540 screen one pixel is two
 * units. Time passes only when a test calls UpdateNodes or the tween manager's Update, which makes
 * glides and delays repeatable. The tween manager, fonts and localization table are shared by the
 * whole process, so the fixtures kill tweens around each test and clear the table after the
 * tooltip suite.
 */
#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {
// A 960x540 screen: the canvas is the 1920x1080 reference at half scale.
struct Screen : ::testing::Test {
    // gtest builds a new fixture object for each test, so the canvas starts empty; only the Main()
    // singletons can carry state over.
    Canvas canvas;
    void SetUp() override {
        canvas.SetScreen({960, 540});
        TweenManager::Main().KillAll();
    }
    // TearDown runs before the canvas member is destroyed, so the tweens go while their target
    // nodes still exist.
    void TearDown() override { TweenManager::Main().KillAll(); }
    // Pointer events in screen pixels.
    bool Send(PointerPhase ph, glm::vec2 px, glm::vec2 start = {-1, -1}, glm::vec2 delta = {0, 0},
              std::int64_t id = 0) {
        // A negative start.x means "not given": the event then starts where it is, as a first
        // press does.
        PointerEvent e;
        e.phase = ph;
        e.pointerId = id;
        e.position = px;
        e.start = start.x < 0 ? px : start;
        e.delta = delta;
        return canvas.HandlePointer(e);
    }
    void Tap(glm::vec2 px) {
        Send(PointerPhase::Down, px);
        Send(PointerPhase::Up, px);
    }
    // The first tenth travels with DragBegin and the rest with Drag, so the deltas add up to b - a
    // once. From {150, 150} to {150, 50} that is -10 and then -90 pixels. DragEnd and Up carry no
    // delta, as the pointer is already at b.
    void DragFromTo(glm::vec2 a, glm::vec2 b) {
        Send(PointerPhase::Down, a);
        Send(PointerPhase::DragBegin, a + (b - a) * 0.1f, a, (b - a) * 0.1f);
        Send(PointerPhase::Drag, b, a, (b - a) * 0.9f);
        Send(PointerPhase::DragEnd, b, a);
        Send(PointerPhase::Up, b, a);
    }
};
}  // namespace

TEST_F(Screen, AnchorsPivotAndScaleMapToPixels) {
    EXPECT_FLOAT_EQ(canvas.PixelScale(), 0.5f);
    auto* n = canvas.Add<Node>();
    n->Anchor(1, 1, 200, 100, -40, -20);  // bottom-right corner, 40/20 in
    canvas.LayoutNow();
    Rect r = n->CanvasRect();
    // An anchor of (1, 1) also places the node by its own bottom-right corner, so x is 1680 and y
    // is 960.
    EXPECT_FLOAT_EQ(r.x, 1920 - 40 - 200);
    EXPECT_FLOAT_EQ(r.y, 1080 - 20 - 100);
    auto* s = canvas.Add<Node>();
    // The margins are left, top, right and bottom: 10 + 30 leaves 1880 across, 20 + 40 leaves 1020
    // down.
    s->Stretch(10, 20, 30, 40);
    canvas.LayoutNow();
    r = s->CanvasRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.w, 1920 - 40);
    EXPECT_FLOAT_EQ(r.h, 1080 - 60);
    // A wide phone keeps the reference height and gains width; a UI scale enlarges everything.
    canvas.SetScreen({2400, 1080});
    EXPECT_EQ(canvas.CanvasSize(), glm::vec2(2400, 1080));
    canvas.SetUiScale(1.25f);
    // 1080 / 1.25 = 864 units now span the same 1080 pixels, so each unit covers more of them.
    EXPECT_FLOAT_EQ(canvas.CanvasSize().y, 1080 / 1.25f);
}

TEST_F(Screen, RotatedAndHiddenNodesHitCorrectly) {
    auto* b = canvas.Add<Button>("OK");
    b->Anchor(0.5f, 0.5f, 400, 100);
    b->rotationDegrees = 90;  // now tall: 100 wide, 400 high about the centre
    canvas.LayoutNow();
    glm::vec2 c{480, 270};
    // 90 pixels are 180 units: within the turned button's half height of 200, beyond its half
    // width of 50. If hit testing ignored the rotation, both results would swap.
    EXPECT_EQ(canvas.HitTest(c + glm::vec2(0, 90)), b);  // 180 reference units below the centre
    EXPECT_EQ(canvas.HitTest(c + glm::vec2(90, 0)), nullptr);
    b->Hide();
    // Hiding and showing must count at once, with no layout pass between.
    EXPECT_FALSE(canvas.IsPointerOverUi(c));
    b->Show();
    EXPECT_TRUE(canvas.IsPointerOverUi(c));
}

TEST_F(Screen, ButtonClicksOnlyWhenReleasedOverItAndEnabled) {
    auto* b = canvas.Add<Button>("Buy");
    b->Place(100, 100, 300, 100);  // pixels 50..200 x 50..100
    int clicks = 0;
    b->Clicked.Add([&] { ++clicks; });
    Tap({100, 75});
    EXPECT_EQ(clicks, 1);
    // Pressed, then slid off and released outside: no click, look restored.
    Send(PointerPhase::Down, {100, 75});
    EXPECT_TRUE(b->IsPressed());
    // The event's start is still on the button, but the release point is what decides, and {400,
    // 300} lies outside it.
    Send(PointerPhase::Up, {400, 300}, {100, 75});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(false);
    Tap({100, 75});
    EXPECT_EQ(clicks, 1);
    // The press feedback is a tween on the button that runs on real time.
    b->SetInteractable(true);
    Send(PointerPhase::Down, {100, 75});
    EXPECT_TRUE(TweenManager::Main().IsTweening(b));
    // Game time stands still while real time moves 0.2 s, and the scale still reaches 0.96, so the
    // feedback also plays in a paused game.
    TweenManager::Main().Update(0.0f, 0.2f);
    EXPECT_NEAR(b->scale.x, 0.96f, 1e-4f);
}

TEST_F(Screen, BlockerUnderModalSwallowsPointers) {
    auto* under = canvas.Add<Button>("Under");
    under->Place(0, 0, 600, 600);
    int underClicks = 0, blockerTaps = 0;
    under->Clicked.Add([&] { ++underClicks; });
    // Added after the button, so it lies in front of it, and it covers the tapped point without
    // being placed.
    auto* blocker = canvas.Add<InputBlocker>();
    blocker->Tapped.Add([&] { ++blockerTaps; });
    Tap({100, 100});
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(blockerTaps, 1);
    blocker->Hide();
    Tap({100, 100});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(Screen, DragInScrollViewScrollsAndCancelsTheButtonPress) {
    auto* sv = canvas.Add<ScrollView>();
    sv->Place(0, 0, 600, 400);
    // Without gaps the ten rows of 100 add up to exactly 1000, the figure the scroll limits below
    // rest on.
    sv->Content()->spacing = 0;
    Button* first = nullptr;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        auto* b = sv->Content()->Add<Button>("Row");
        b->size.y = 100;
        b->Clicked.Add([&] { ++clicks; });
        if (!first) first = b;
    }
    canvas.LayoutNow();
    EXPECT_FLOAT_EQ(sv->Content()->LocalRect().h, 1000);
    DragFromTo({150, 150}, {150, 50});  // up by 100 px = 200 reference units
    // A zero step refreshes the tree while no time passes, so a glide cannot add to the dragged
    // 200 units.
    canvas.UpdateNodes(0.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(first->IsPressed());
    EXPECT_NEAR(sv->Content()->CanvasRect().y, -200, 1.0f);
    // A fling glides on after release and comes to rest inside the bounds.
    Send(PointerPhase::Down, {150, 150});
    Send(PointerPhase::DragBegin, {150, 140}, {150, 150}, {0, -10});
    canvas.UpdateNodes(1.0f / 60);
    Send(PointerPhase::Drag, {150, 100}, {150, 150}, {0, -40});
    Send(PointerPhase::DragEnd, {150, 100}, {150, 150});
    Send(PointerPhase::Up, {150, 100}, {150, 150});
    // Scrolling on means a smaller y, so the two frames after this must go below it.
    float afterRelease = sv->Content()->CanvasRect().y;
    canvas.UpdateNodes(1.0f / 60);
    canvas.UpdateNodes(1.0f / 60);
    EXPECT_LT(sv->Content()->CanvasRect().y, afterRelease);
    // Ten seconds of frames let the glide die out to a velocity of exactly zero.
    for (int i = 0; i < 600; ++i) canvas.UpdateNodes(1.0f / 60);
    EXPECT_EQ(sv->Velocity(), 0.0f);
    EXPECT_GE(sv->Content()->CanvasRect().y, -600.5f);  // 1000 content - 400 view
    // The wheel scrolls back to the top.
    PointerEvent w;
    w.phase = PointerPhase::Wheel;
    w.position = {150, 150};
    // A positive y scrolls towards the top, where the normalized position is 0.
    w.delta = {0, 10};
    canvas.HandlePointer(w);
    canvas.UpdateNodes(0.0f);
    EXPECT_NEAR(sv->NormalizedPosition(), 0.0f, 1e-4f);
}

// Two fingers that pinch over a button and come up on it do not press it.
TEST_F(Screen, APinchOverAButtonIsNoClick) {
    auto* b = canvas.Add<Button>("Big");
    b->Place(0, 0, 800, 800);
    int clicks = 0;
    b->Clicked.Add([&] { ++clicks; });
    canvas.LayoutNow();
    // The ids 1 and 2 make these two separate fingers; both land on the button, which covers
    // 400x400 pixels.
    Send(PointerPhase::Down, {100, 200}, {-1, -1}, {0, 0}, 1);
    Send(PointerPhase::Down, {300, 200}, {-1, -1}, {0, 0}, 2);
    PointerEvent pinch;
    pinch.phase = PointerPhase::Pinch;
    pinch.pointerId = 2;
    pinch.position = {220, 200};
    pinch.pinchScale = 1.2f;
    canvas.HandlePointer(pinch);
    Send(PointerPhase::Up, {340, 200}, {300, 200}, {0, 0}, 2);
    // This finger comes up exactly where it went down, which alone would be a click; the pinch in
    // between rules it out.
    Send(PointerPhase::Up, {100, 200}, {100, 200}, {0, 0}, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->IsPressed());
    // One finger alone still taps.
    Tap({100, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Screen, ToggleGroupKeepsExactlyOneOn) {
    ToggleGroup group;
    auto* row = canvas.Add<LayoutGroup>(LayoutGroup::Kind::Horizontal, 0);
    row->Place(0, 0, 600, 100);
    std::vector<Toggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        auto* t = row->Add<Toggle>("Tab", Toggle::Style::Segment);
        t->size.x = 200;
        t->SetGroup(&group);
        tabs.push_back(t);
    }
    tabs[0]->SetOn(true);
    canvas.LayoutNow();
    EXPECT_FLOAT_EQ(tabs[2]->CanvasRect().x, 400);
    // Pixel 250 is unit 500, inside the third tab, which spans 400 to 600.
    Tap({250, 25});  // the third tab
    EXPECT_EQ(group.ActiveToggle(), tabs[2]);
    EXPECT_FALSE(tabs[0]->IsOn());
    Tap({250, 25});  // tapping the chosen tab keeps it
    EXPECT_TRUE(tabs[2]->IsOn());
    tabs[2]->SetOn(false);  // the last one on cannot be switched off
    EXPECT_TRUE(tabs[2]->IsOn());
    // Once switching off is allowed the group may have no toggle on, and its active toggle is then
    // null.
    group.allowSwitchOff = true;
    tabs[2]->SetOn(false);
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(Screen, SliderFollowsTapAndDragInWholeNumbers) {
    auto* s = canvas.Add<Slider>(0, 10, 0);
    s->Place(0, 0, 440, 96);  // handle travels 20..420 reference units
    s->wholeNumbers = true;
    std::vector<float> seen;
    s->ValueChanged.Add([&](float v) { seen.push_back(v); });
    canvas.LayoutNow();
    // (220 - 20) / 400 is half of the handle's travel, and half of the range 0 to 10 is 5.
    Tap({110, 24});  // 220 units: the middle
    EXPECT_FLOAT_EQ(s->Value(), 5);
    // 400 pixels are 800 units, beyond the travel's end at 420, so the value stops at the maximum
    // of 10.
    DragFromTo({110, 24}, {400, 24});  // far past the end
    EXPECT_FLOAT_EQ(s->Value(), 10);
    EXPECT_EQ(seen.front(), 5);
    EXPECT_EQ(seen.back(), 10);
}

TEST_F(Screen, NothingChangedMeansNothingToDraw) {
    auto* b = canvas.Add<Button>("Idle");
    b->Place(0, 0, 200, 100);
    canvas.LayoutNow();
    // Drops whatever building and layout marked, so that the flag checked below can only come from
    // the idle frame.
    canvas.ClearDirty();
    canvas.UpdateNodes(0.016f);
    EXPECT_FALSE(canvas.IsDirty());
    b->GetLabel()->SetText("Changed");
    EXPECT_TRUE(canvas.IsDirty());
}

TEST_F(Screen, TweensOfADestroyedNodeStop) {
    auto* n = canvas.Add<Node>();
    TweenHandle h = TweenFade(n, 0.0f, 1.0f);
    canvas.DestroyChildren();
    // Destroying the node ends its tween at once, and the handle may still be asked. From here on
    // n points to a destroyed node and must not be used.
    EXPECT_FALSE(h.IsActive());
    TweenManager::Main().Update(0.5f, 0.5f);  // would write into freed memory
}

namespace {
// Tooltips: the mouse resting on a node, or a finger holding it, for the canvas's delay.
struct Tooltips : Screen {
    // Runs once for the suite. Fonts stay loaded for the whole process, so they are looked up
    // first and loaded only if no earlier suite did so.
    static void SetUpTestSuite() {
        Paths::SetAssetDir(MG_ASSET_DIR);
        ASSERT_TRUE(FontLibrary::Main().Find("regular") >= 0 || FontLibrary::Main().LoadStandardFonts());
        ASSERT_TRUE(Localization::Main().LoadTable(
            "Key\ten\tru\nTip/Pause\tPause the game\tПауза\nTip/Rate\tRate {0} of 5\tОценить на {0} из 5\n"));
        // Languages are numbered by table column after the key: 0 is English, 1 is Russian. A test
        // that switches to 1 goes back to 0, as the setting outlives it.
        Localization::Main().SetCurrentLanguage(0);
    }
    static void TearDownTestSuite() { Localization::Main().Clear(); }
    Button* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        Screen::SetUp();
        canvas.SetSafeAreaInsets({48, 0, 0, 0});
        button = canvas.Add<Button>("", Button::Style::Secondary, ICON_PAUSE);
        button->Place(40, 900, 120, 120);  // the bottom left corner, partly in the notch
        button->SetTooltip("Tip/Pause");
        button->Clicked.Add([this] { ++clicks; });
        canvas.LayoutNow();
    }
    // Unlike Send, this sets the touch and pressed flags, which separate a hovering mouse from a
    // finger. Touches use id 7 and the mouse id 0.
    void Pointer(PointerPhase ph, glm::vec2 px, bool touch, bool pressed) {
        PointerEvent e;
        e.phase = ph;
        e.position = e.start = px;
        e.isTouch = touch;
        e.pressed = pressed;
        e.pointerId = touch ? 7 : 0;
        canvas.HandlePointer(e);
    }
    void Wait(float seconds) { canvas.UpdateNodes(seconds); }
    // The button's centre: units (40 + 60, 900 + 60) = (100, 960), halved into pixels.
    static constexpr glm::vec2 ON{50, 480};  // pixels over the button
    static constexpr glm::vec2 OFF{480, 200};
};
}  // namespace

TEST_F(Tooltips, TheMouseRestingShowsItAfterTheDelayInsideTheSafeAreaAndLeavingHidesIt) {
    Pointer(PointerPhase::Move, ON, false, false);
    // The two waits of 0.6 fall short of the delay one by one and pass it together at 1.2, so the
    // wait must add up over frames.
    Wait(Canvas::TOOLTIP_DELAY * 0.6f);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr) << "not before the delay";
    EXPECT_TRUE(canvas.NeedsFrame()) << "a waiting tooltip asks for frames to count them";
    Wait(Canvas::TOOLTIP_DELAY * 0.6f);
    ASSERT_EQ(canvas.TooltipOwner(), button);
    ASSERT_NE(canvas.TooltipLabel(), nullptr);
    EXPECT_EQ(canvas.TooltipLabel()->Text(), "Pause the game");
    canvas.LayoutNow();
    const Rect bubble = canvas.TooltipLabel()->Parent()->CanvasRect();
    const Rect safe = canvas.SafeArea();
    EXPECT_GE(bubble.x, safe.x);
    EXPECT_LE(bubble.Bottom(), safe.Bottom()) << "no room under the button: it shows over it";
    // The button spans 900 to 1020 of the 1080 units, so the bubble has to end above 900.
    EXPECT_LE(bubble.Bottom(), button->CanvasRect().y);
    // It follows the language while it shows.
    Localization::Main().SetCurrentLanguage(1);
    EXPECT_EQ(canvas.TooltipLabel()->Text(), "Пауза");
    Localization::Main().SetCurrentLanguage(0);
    // The bubble takes no pointer: a click goes to the button under it.
    Pointer(PointerPhase::Move, OFF, false, false);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr);
    // The bubble is switched off but kept, so its label can still be reached here.
    EXPECT_FALSE(canvas.TooltipLabel()->Parent()->ActiveSelf());
    Pointer(PointerPhase::Move, ON, false, false);
    Wait(Canvas::TOOLTIP_DELAY);
    ASSERT_EQ(canvas.TooltipOwner(), button);
    Pointer(PointerPhase::Down, ON, false, true);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr) << "a mouse button ends the tooltip";
    Pointer(PointerPhase::Up, ON, false, false);
    EXPECT_EQ(clicks, 1) << "and the click is a click";
}

TEST_F(Tooltips, AFingerHeldShowsItAndTapsNothingWhileAQuickTapStillTaps) {
    Pointer(PointerPhase::Down, ON, true, true);
    Wait(Canvas::TOOLTIP_DELAY * 0.5f);
    Pointer(PointerPhase::Up, ON, true, false);
    EXPECT_EQ(clicks, 1) << "a quick tap";
    // If the lifted finger's half delay still counted, this wait would bring the tooltip up.
    Wait(Canvas::TOOLTIP_DELAY);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr) << "a lifted finger waits for nothing";

    Pointer(PointerPhase::Down, ON, true, true);
    Wait(Canvas::TOOLTIP_DELAY * 1.1f);
    EXPECT_EQ(canvas.TooltipOwner(), button);
    Pointer(PointerPhase::Up, ON, true, false);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr);
    EXPECT_EQ(clicks, 1) << "a press held for the tooltip is not a tap";

    // A finger that starts to drag is not holding still; a finger never hovers.
    Pointer(PointerPhase::Down, ON, true, true);
    Pointer(PointerPhase::DragBegin, ON + glm::vec2(30, 0), true, true);
    Wait(Canvas::TOOLTIP_DELAY * 2);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr);
    Pointer(PointerPhase::Up, ON, true, false);
    Pointer(PointerPhase::Move, ON, true, false);
    Wait(Canvas::TOOLTIP_DELAY * 2);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr);
}

TEST_F(Tooltips, ANodeHiddenOrRemovedTakesItsTooltipWith) {
    Pointer(PointerPhase::Move, ON, false, false);
    Wait(Canvas::TOOLTIP_DELAY);
    ASSERT_EQ(canvas.TooltipOwner(), button);
    button->Hide();
    EXPECT_EQ(canvas.TooltipOwner(), nullptr);
    button->Show();
    Pointer(PointerPhase::Move, OFF, false, false);
    Pointer(PointerPhase::Move, ON, false, false);
    Wait(Canvas::TOOLTIP_DELAY * 0.5f);
    // RemoveChild hands over ownership and reset destroys the button halfway through its wait. The
    // next wait takes the total to 1.5 delays, so the canvas must have forgotten the node by then.
    // The button pointer is invalid from here on, hence the new label below.
    canvas.RemoveChild(button).reset();
    Wait(Canvas::TOOLTIP_DELAY);
    EXPECT_EQ(canvas.TooltipOwner(), nullptr);
    // The canvas emptied (a scene change) also takes the bubble; the next tooltip makes a new one.
    canvas.DestroyChildren();
    EXPECT_EQ(canvas.TooltipLabel(), nullptr);
    auto* again = canvas.Add<Label>(TextRole::None, EncodeUtf8(ICON_INFO), "Status");
    again->font = "icons";
    again->Place(800, 400, 48, 48);
    again->SetTooltip("Tip/Pause");
    canvas.LayoutNow();
    // Pixel (412, 212) is unit (824, 424), the centre of the 48 unit label placed at (800, 400).
    Pointer(PointerPhase::Move, {412, 212}, false, false);
    Wait(Canvas::TOOLTIP_DELAY);
    EXPECT_EQ(canvas.TooltipOwner(), again) << "a label with a tooltip is a pointer target";
    ASSERT_NE(canvas.TooltipLabel(), nullptr);
}

// A tooltip's term takes arguments (the star a rating button gives), in every language.
TEST_F(Tooltips, ATooltipFillsItsArgumentsInTheCurrentLanguage) {
    // The argument is kept beside the term and put in for {0} again after a language change, so
    // the same "4" appears in both texts.
    button->SetTooltip("Tip/Rate", {"4"});
    Pointer(PointerPhase::Move, ON, false, false);
    Wait(Canvas::TOOLTIP_DELAY * 1.1f);
    ASSERT_EQ(canvas.TooltipOwner(), button);
    EXPECT_EQ(canvas.TooltipLabel()->Text(), "Rate 4 of 5");
    Localization::Main().SetCurrentLanguage(1);
    EXPECT_EQ(canvas.TooltipLabel()->Text(), "Оценить на 4 из 5");
    Localization::Main().SetCurrentLanguage(0);
}
