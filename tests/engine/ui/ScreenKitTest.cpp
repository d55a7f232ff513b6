#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanZoom.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Table.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {
// A 1920x1080 canvas with the real fonts (text is measured on the CPU, no GL).
struct Kit : ::testing::Test {
    static void SetUpTestSuite() {
        Paths::SetAssetDir(MG_ASSET_DIR);
        ASSERT_TRUE(FontLibrary::Main().Find("regular") >= 0 || FontLibrary::Main().LoadStandardFonts());
    }
    Canvas canvas;
    void SetUp() override {
        canvas.SetScreen({1920, 1080});
        TweenManager::Main().KillAll();
        Theme::SetCurrent(Theme::Default());
    }
    void TearDown() override {
        TweenManager::Main().KillAll();
        Theme::SetCurrent(Theme::Default());
    }
    // Frames of real time: tweens, then the tree.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += dt) {
            TweenManager::Main().Update(dt, dt);
            canvas.UpdateNodes(dt);
        }
    }
    void Send(PointerPhase ph, glm::vec2 px) {
        PointerEvent e;
        e.phase = ph;
        e.position = e.start = px;
        canvas.HandlePointer(e);
    }
    void Tap(glm::vec2 px) {
        Send(PointerPhase::Down, px);
        Send(PointerPhase::Up, px);
    }
    glm::vec2 Centre(Node* n) {
        canvas.LayoutNow();
        Rect r = n->CanvasRect();
        return glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) * canvas.PixelScale();
    }
};

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.Right() <= outer.Right() + 0.5f &&
           inner.Bottom() <= outer.Bottom() + 0.5f;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Right() - 0.5f && b.x < a.Right() - 0.5f && a.y < b.Bottom() - 0.5f && b.y < a.Bottom() - 0.5f;
}
}  // namespace

// A strip like the game's status line: a caption, the flexible gap, two figures and a button.
// With the longer Russian caption the row reflows: everything stays inside the strip, nothing
// overlaps, the caption shrinks no lower than the caption size and ends cut only when it must.
TEST_F(Kit, RowReflowsForALongerTranslationInsteadOfOverflowing) {
    struct Case {
        const char* caption;
        float stripWidth;
    };
    const Case cases[] = {
        {"Budget", 1200},
        {"Бюджет государства на текущий финансовый год", 1200},
        {"Бюджет государства на текущий финансовый год и ещё немного слов сверх того", 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        canvas.DestroyChildren();
        auto* strip = canvas.Add<Panel>(PanelKind::Panel, "Strip");
        strip->Place(0, 0, c.stripWidth, 112);
        auto* row = strip->Add<Row>(Space::S2);
        row->Stretch();
        row->padding = Space::S1;
        auto* caption = row->Add<Label>(TextRole::Heading, c.caption, "Caption");
        caption->autoSize = true;
        caption->wrap = false;
        row->Add<Spacer>();
        auto* money = row->Add<Label>(TextRole::Number, "3 190 000", "Budget");
        auto* share = row->Add<Label>(TextRole::Number, "12.5 %", "Share");
        auto* more = row->Add<Button>("Details");
        canvas.LayoutNow();
        std::vector<Node*> items{caption, money, share, more};
        for (Node* n : items) EXPECT_TRUE(Inside(n->CanvasRect(), strip->CanvasRect())) << n->name;
        for (size_t i = 0; i < items.size(); ++i) {
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(Overlap(items[i]->CanvasRect(), items[j]->CanvasRect()))
                    << items[i]->name << " " << items[j]->name;
        }
        // The figures keep their full size and the button its touch size.
        EXPECT_FLOAT_EQ(money->ShownFontSize(), Theme::Current().heading);
        EXPECT_GE(more->CanvasRect().w, Theme::Current().minTouch - 0.5f);
        EXPECT_GE(caption->ShownFontSize(), Theme::Current().caption - 0.5f);
        EXPECT_TRUE(caption->Fits());
        // The figures sit at the right end: the spacer took the spare room.
        EXPECT_NEAR(more->CanvasRect().Right(), c.stripWidth - Theme::Current().space1, 1.0f);
    }
    // Only the longest caption in the narrowest strip needed the ellipsis.
    auto* caption = dynamic_cast<Label*>(canvas.FindPath("Strip/Caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->Truncated());
}

TEST_F(Kit, ColumnWrapsTextToItsWidthAndTableSizesColumnsFromCells) {
    auto* col = canvas.Add<Column>(Space::S1, "Col");
    col->Place(100, 100, 400, 0);  // height from content
    auto* title = col->Add<Label>(TextRole::Title, "Title");
    auto* body = col->Add<Label>(TextRole::Body, "Рынки открываются на рассвете и закрываются в сумерках, каждый день");
    canvas.LayoutNow();
    EXPECT_GT(body->LocalRect().h, Theme::Current().body * 1.5f);  // wrapped to two lines or more
    EXPECT_NEAR(col->LocalRect().h, title->LocalRect().h + Theme::Current().space1 + body->LocalRect().h, 1.0f);
    EXPECT_TRUE(body->Fits());

    // In a row too narrow for it, a text that wraps makes the row taller instead of spilling.
    auto* row = canvas.Add<Row>(Space::S2, "Narrow");
    row->Place(0, 600, 500, 0);
    row->fitWidth = false;
    auto* note = row->Add<Label>(TextRole::Body, "Импортные пошлины растут, а экспорт падает уже третий месяц подряд");
    row->Add<Button>("OK");
    canvas.LayoutNow();
    EXPECT_TRUE(note->Fits());
    EXPECT_FALSE(note->Truncated());
    EXPECT_GT(row->LocalRect().h, 2 * Theme::Current().body);
    EXPECT_NEAR(row->LocalRect().w, 500, 0.5f);

    // A window whose height comes from the column it holds.
    auto* window = canvas.Add<Panel>(PanelKind::Window, "Window");
    window->Anchor(0.5f, 0.5f, 1000, 0);
    window->fitHeight = true;
    auto* inner = window->Add<Column>(Space::S2);
    inner->Stretch();
    inner->padding = Space::Padding;
    inner->Add<Label>(TextRole::Title, "Заголовок");
    inner->Add<Button>("OK");
    canvas.LayoutNow();
    const Theme& t = Theme::Current();
    EXPECT_NEAR(window->LocalRect().h, 2 * t.panelPadding + inner->Children()[0]->LocalRect().h + t.space2 + t.minTouch,
                1.0f);
    EXPECT_NEAR(window->LocalRect().y + window->LocalRect().h * 0.5f, 540, 1.0f);

    auto* table = canvas.Add<Table>(3, Space::S3, Space::S1, "Ranks");
    table->Place(0, 0, 0, 0);
    for (const char* t : {"1.", "Россия", "12.5 %", "2.", "United States of America", "9.0 %"})
        table->Add<Label>(TextRole::Body, t);
    canvas.LayoutNow();
    ASSERT_EQ(table->ColumnWidths().size(), 3u);
    auto* longName = dynamic_cast<Label*>(table->Children()[4].get());
    EXPECT_NEAR(table->ColumnWidths()[1], longName->Measure({1e6f, 1e6f}).x, 1.0f);
    // Cells of a column share its left edge; rows do not overlap.
    EXPECT_FLOAT_EQ(table->Children()[1]->LocalRect().x, table->Children()[4]->LocalRect().x);
    EXPECT_GE(table->Children()[3]->LocalRect().y, table->Children()[0]->LocalRect().Bottom());
    EXPECT_NEAR(
        table->LocalRect().w,
        table->ColumnWidths()[0] + table->ColumnWidths()[1] + table->ColumnWidths()[2] + 2 * Theme::Current().space3,
        1.0f);
}

// A news list: labels of any length in a scroll view take the height their text needs.
TEST_F(Kit, AScrollViewsItemsTakeTheirMeasuredHeights) {
    auto* sv = canvas.Add<ScrollView>();
    sv->Place(0, 0, 600, 300);
    sv->Content()->spacing = Theme::Current().space1;
    auto* a = sv->Content()->Add<Label>(TextRole::Body, "Короткая новость");
    auto* b = sv->Content()->Add<Label>(TextRole::Body,
                                        "Правительство объявило о снижении налогов для производителей электромобилей "
                                        "и о новых торговых соглашениях с соседями");
    auto* row = sv->Content()->Add<Row>(Space::S2);
    row->Add<Label>(TextRole::Caption, "12 мая");
    row->Add<Spacer>();
    row->Add<Button>("Читать");
    canvas.LayoutNow();
    canvas.LayoutNow();  // the content's own size settles after its first arrangement
    EXPECT_GT(b->LocalRect().h, 2 * a->LocalRect().h - 1);
    EXPECT_TRUE(b->Fits());
    EXPECT_GE(row->LocalRect().h, Theme::Current().minTouch - 0.5f);
    EXPECT_NEAR(sv->Content()->size.y,
                a->LocalRect().h + b->LocalRect().h + row->LocalRect().h + 2 * Theme::Current().space1, 1.0f);
}

TEST_F(Kit, SwitchingTheThemeRestylesABuiltScreenAndRedraws) {
    auto* panel = canvas.Add<Panel>(PanelKind::Panel);
    auto* window = canvas.Add<Panel>(PanelKind::Window);
    auto* text = panel->Add<Label>(TextRole::Caption, "Hello");
    auto* good = panel->Add<Label>("Up");
    good->SetColorRole(ColorRole::Good);
    canvas.ClearDirty();
    EXPECT_FALSE(canvas.IsDirty());
    EXPECT_EQ(panel->ResolvedFill(Theme::Current()), Theme::Default().panel);
    EXPECT_EQ(text->ResolvedColor(Theme::Current()), Theme::Default().textSecondary);
    Theme::SetCurrent(Theme::HighContrast());
    EXPECT_TRUE(canvas.IsDirty());
    EXPECT_EQ(panel->ResolvedFill(Theme::Current()), Theme::HighContrast().panel);
    EXPECT_EQ(text->ResolvedColor(Theme::Current()), Theme::HighContrast().textSecondary);
    EXPECT_EQ(good->ResolvedColor(Theme::Current()), Theme::HighContrast().good);
    EXPECT_NE(Theme::HighContrast().panel, Theme::Default().panel);
    // Panels over the globe let it show; a window over a dimmed screen does not.
    EXPECT_LT(Theme::Default().panel.a, 1.0f);
    EXPECT_FLOAT_EQ(window->ResolvedFill(Theme::Default()).a, 1.0f);
    EXPECT_FLOAT_EQ(panel->ResolvedFill(Theme::Default()).a, Theme::Default().panel.a);
}

// Fields written directly, with no setter, still reach the screen.
TEST_F(Kit, PublicFieldsChangedAfterBuildingMarkTheCanvasDirty) {
    auto* label = canvas.Add<Label>("Budget");
    auto* image = canvas.Add<Image>();
    auto* toggle = canvas.Add<Toggle>("Sound");
    Run(0.5f);
    canvas.ClearDirty();
    EXPECT_FALSE(canvas.IsDirty());
    const std::function<void()> changes[] = {
        [&] { label->fontSize = 40; },
        [&] { label->hAlign = HAlign::Right; },
        [&] { image->color = Rgb(0xFF0000); },
        [&] { image->radius = 12; },
        [&] { image->position.x += 10; },
        [&] { toggle->GetLabel()->color = Rgb(0x00FF00); },
        [&] { image->Hide(); },
    };
    int i = 0;
    for (auto& change : changes) {
        SCOPED_TRACE(i++);
        change();
        EXPECT_TRUE(canvas.IsDirty());
        canvas.UpdateNodes(0);
        canvas.ClearDirty();
        EXPECT_FALSE(canvas.IsDirty());
    }
}

// A running game draws every frame, but lays the interface out again only when something shows
// differently: the placement a row or a button gives its children while laid out, and motion
// under a hidden screen, change nothing on screen.
TEST_F(Kit, OnlyAChangeThatShowsMarksTheCanvasDirty) {
    auto* row = canvas.Add<Row>(Space::S2);
    row->Place(0, 0, 800, 120);
    auto* button = row->Add<Button>("Save", Button::Style::Secondary, U'\ue161');
    button->size = {0, 100};
    auto* hidden = canvas.Add<Node>("Hidden");
    auto* drifting = hidden->Add<Image>();
    hidden->Hide();
    TweenPosition(drifting, {300, 0}, 10.0f).SetLoops(-1, true);
    Run(0.5f);
    canvas.ClearDirty();
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
        canvas.UpdateNodes(1.0f / 60);
        EXPECT_FALSE(canvas.IsDirty());
    }
    // Shown, its motion shows; its placement is laid out afresh.
    hidden->Show();
    EXPECT_TRUE(canvas.IsDirty());
    canvas.UpdateNodes(1.0f / 60);
    canvas.ClearDirty();
    const glm::vec2 before = drifting->position;
    TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
    EXPECT_NE(drifting->position, before);
    EXPECT_TRUE(canvas.IsDirty());
    // Hiding it is a change too.
    canvas.UpdateNodes(1.0f / 60);
    canvas.ClearDirty();
    hidden->Hide();
    EXPECT_TRUE(canvas.IsDirty());
}

TEST_F(Kit, BackClosesTheTopWindowThenTheScreenAndModalsBlockWhatIsBeneath) {
    auto* stack = canvas.Add<ScreenStack>();
    auto* base = stack->Open<Screen>("Globe");
    base->closeOnBack = false;  // the main view asks before leaving
    int baseTaps = 0;
    auto* baseButton = base->Body()->Add<Button>("Trade");
    baseButton->name = "Trade";
    baseButton->Anchor(0.5f, 0.5f, 300, 100);
    baseButton->Clicked.Add([&] { ++baseTaps; });
    int windowsOpened = 0;
    baseButton->Clicked.Add([&] {
        auto* w = stack->Open<Screen>("Window", Screen::Kind::Modal);
        if (w) ++windowsOpened;
        auto* panel = w->Body()->Add<Panel>(PanelKind::Window, "Panel");
        panel->Anchor(0.5f, 0.5f, 600, 400, 0, 300);
    });
    Run(0.3f);
    glm::vec2 at = Centre(baseButton);

    // Two fast taps: the first opens the window, the second lands on its backdrop and does not
    // close the window that is still arriving.
    Tap(at);
    Tap(at);
    EXPECT_EQ(baseTaps, 1);
    EXPECT_EQ(stack->OpenCount(), 2);
    Run(0.3f);
    EXPECT_EQ(stack->Top()->name, "Window");
    EXPECT_EQ(stack->Top()->GetState(), Screen::State::Open);
    // Open: beneath is blocked.
    Tap(at);
    EXPECT_EQ(baseTaps, 1);
    // Tapping the backdrop closed it (the tap above); open it again through the stack.
    Run(0.3f);
    EXPECT_EQ(stack->OpenCount(), 1);
    EXPECT_EQ(canvas.FindPath("Window"), nullptr);  // destroyed once out

    Screen* again = stack->Push(std::make_unique<Screen>("Window", Screen::Kind::Modal));
    Screen* twice = stack->Push(std::make_unique<Screen>("Window", Screen::Kind::Modal));
    EXPECT_EQ(again, twice);
    Run(0.3f);
    // Back: the window goes; while it is going a tap reaches the screen that is coming back
    // (whose button opens a fresh window).
    EXPECT_TRUE(stack->Back());
    EXPECT_EQ(again->GetState(), Screen::State::Closing);
    EXPECT_FALSE(again->ReceivesInput());
    Tap(at);
    EXPECT_EQ(baseTaps, 2);
    EXPECT_EQ(windowsOpened, 2);
    Run(0.3f);
    ASSERT_EQ(stack->Top()->name, "Window");
    EXPECT_TRUE(stack->Back());
    Run(0.3f);
    EXPECT_EQ(stack->Top(), base);
    // The base screen refuses: the caller asks whether to leave.
    EXPECT_FALSE(stack->Back());
    EXPECT_EQ(stack->Top(), base);
}

TEST_F(Kit, OpenAndCloseRunOnTheThemesTimesEvenWhileGameTimeIsStopped) {
    auto* stack = canvas.Add<ScreenStack>();
    auto* s = stack->Open<Screen>("Settings", Screen::Kind::Modal);
    s->destroyOnClose = false;
    int opened = 0, closed = 0;
    s->Opened.Add([&] { ++opened; });
    s->Closed.Add([&] { ++closed; });
    // Game time stopped (scaled delta 0): interface motion goes on.
    auto step = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) {
            TweenManager::Main().Update(0.0f, 0.01f);
            canvas.UpdateNodes(0.01f);
        }
    };
    step(0.2f);
    EXPECT_EQ(opened, 0);
    EXPECT_LT(s->alpha, 1.0f);
    step(0.07f);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(s->alpha, 1.0f);
    s->Close();
    step(0.15f);
    EXPECT_EQ(closed, 0);
    step(0.05f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(s->ActiveSelf());
    EXPECT_EQ(canvas.FindPath("Settings"), s);  // kept, to open again
}

// A full screen with its own background hides what is under it once it is in, and gives it
// back as soon as it starts to leave.
TEST_F(Kit, AnOpaqueScreenHidesTheScreensUnderIt) {
    auto* stack = canvas.Add<ScreenStack>();
    auto* globe = stack->Open<Screen>("Globe");
    auto* tab = globe->Body()->Add<Button>("Perks");
    tab->Place(100, 900, 300, 100);
    auto* perks = stack->Open<Screen>("Perks");
    perks->opaque = true;
    Run(0.1f);
    EXPECT_FALSE(globe->IsCovered());  // still arriving: the globe shows through
    Run(0.3f);
    EXPECT_TRUE(globe->IsCovered());
    EXPECT_EQ(canvas.HitTest(Centre(tab)), nullptr);
    perks->Close();
    Run(1.0f / 60.0f);
    EXPECT_FALSE(globe->IsCovered());
    Run(0.3f);
    EXPECT_EQ(canvas.HitTest(Centre(tab)), tab);
}

TEST_F(Kit, BindingsAndListenersEndWithTheirScreen) {
    auto& l10n = Localization::Main();
    l10n.Clear();
    ASSERT_TRUE(l10n.LoadTable("Key\ten\tru\nKit/Budget\tBudget {0}\tБюджет {0}\n"));
    l10n.SetCurrentLanguage(0);
    const size_t before = l10n.OnLanguageChanged.ListenerCount();
    Event<> statsChanged;
    auto* stack = canvas.Add<ScreenStack>();
    auto* s = stack->Open<Screen>("Stats");
    auto* label = s->Body()->Add<Label>(TextRole::Body, "", "Budget");
    label->SetTerm("Kit/Budget", {"100"});
    int refreshes = 0;
    s->Listen(statsChanged, [&] { ++refreshes; });
    EXPECT_EQ(label->Text(), "Budget 100");
    l10n.SetCurrentLanguage(1);
    EXPECT_EQ(label->Text(), "Бюджет 100");
    statsChanged.Raise();
    EXPECT_EQ(refreshes, 1);
    EXPECT_GT(l10n.OnLanguageChanged.ListenerCount(), before);

    s->Close();
    Run(0.5f);
    EXPECT_EQ(canvas.FindPath("Stats"), nullptr);
    EXPECT_EQ(l10n.OnLanguageChanged.ListenerCount(), before);
    EXPECT_EQ(statsChanged.ListenerCount(), 0u);
    statsChanged.Raise();
    l10n.SetCurrentLanguage(0);  // would write into a freed label
    EXPECT_EQ(refreshes, 1);
    l10n.Clear();
}

TEST_F(Kit, PathsFindNodesThroughUnnamedWrappers) {
    auto* stack = canvas.Add<ScreenStack>("Screens");
    auto* s = stack->Open<Screen>("Game");
    auto* footer = s->Body()->Add<Row>(Space::S1, "Footer");
    auto* gov = footer->Add<Toggle>("Government", Toggle::Style::Segment);
    gov->name = "Government";
    auto* other = s->Body()->Add<Node>("Panel")->Add<Node>("Government");
    EXPECT_EQ(canvas.FindPath("Footer/Government"), gov);
    EXPECT_EQ(canvas.FindPath("Game/Panel/Government"), other);
    EXPECT_EQ(canvas.FindPath("Footer/Production"), nullptr);
    EXPECT_EQ(gov->Path(), "Screens/Game/Body/Footer/Government");
    EXPECT_EQ(canvas.FindPath(gov->Path()), gov);
}

TEST_F(Kit, ToggleClickedAlsoWhenOnAndSliderPressAndRelease) {
    ToggleGroup group;
    auto* a = canvas.Add<Toggle>("Pause", Toggle::Style::Segment);
    a->Place(0, 0, 200, 100);
    a->SetGroup(&group);
    a->SetOn(true);
    int clicks = 0, changes = 0;
    a->Clicked.Add([&] { ++clicks; });
    a->ValueChanged.Add([&](bool) { ++changes; });
    Tap(Centre(a));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(a->IsSelected());

    auto* slider = canvas.Add<Slider>(0, 1, 0);
    slider->Place(0, 200, 480, 100);
    std::vector<std::string> seen;
    slider->Pressed.Add([&] { seen.push_back("press"); });
    slider->ValueChanged.Add([&](float) { seen.push_back("value"); });
    slider->Released.Add([&] { seen.push_back("release"); });
    Tap(Centre(slider));
    EXPECT_EQ(seen, (std::vector<std::string>{"press", "value", "release"}));
}

// A refused action greys the button by the same check, and the tap says why instead of acting.
TEST_F(Kit, ARefusedButtonTellsWhyInsteadOfActing) {
    auto* buy = canvas.Add<Button>("Buy");
    buy->Place(100, 100, 300, 100);
    int bought = 0;
    std::string why;
    buy->Clicked.Add([&] { ++bought; });
    buy->Refused.Add([&](const std::string& term) { why = term; });
    canvas.ClearDirty();
    buy->SetRefusal("GameScreen/Perks/NotEnoughBudget");
    EXPECT_TRUE(canvas.IsDirty());
    Tap(Centre(buy));
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(why, "GameScreen/Perks/NotEnoughBudget");
    buy->SetRefusal("");
    Tap(Centre(buy));
    EXPECT_EQ(bought, 1);
}

// The refusal's reason in a toast that lets taps through and goes by itself on real time.
TEST_F(Kit, AToastShowsAMessageLetsTapsThroughAndGoes) {
    auto& l10n = Localization::Main();
    l10n.Clear();
    ASSERT_TRUE(l10n.LoadTable("Key\ten\nKit/Poor\tNot enough budget: {0} more needed\n"));
    auto* stack = canvas.Add<ScreenStack>();
    auto* base = stack->Open<Screen>("Game");
    auto* button = base->Body()->Add<Button>("Buy");
    button->Anchor(0.5f, 1.0f, 300, 100, 0, -150);  // where the toast shows
    int taps = 0;
    button->Clicked.Add([&] { ++taps; });
    Run(0.3f);
    Toast* t = Toast::Show(*stack, "Kit/Poor", {"1 200"}, 1.0f);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Text()->Text(), "Not enough budget: 1 200 more needed");
    EXPECT_EQ(Toast::Show(*stack, "Kit/Poor", {"900"}, 1.0f), t);  // replaced, not stacked
    EXPECT_EQ(t->Text()->Text(), "Not enough budget: 900 more needed");
    Run(0.3f);
    Tap(Centre(button));
    EXPECT_EQ(taps, 1);
    canvas.LayoutNow();
    EXPECT_TRUE(Inside(t->Text()->CanvasRect(), canvas.SafeArea()));
    EXPECT_TRUE(t->Text()->Fits());
    Run(1.0f);
    // The toast may already be gone (and t freed) once its time is up: look it up again.
    auto* still = dynamic_cast<Toast*>(canvas.FindPath("Toast"));
    EXPECT_TRUE(still == nullptr || !still->IsOpen());
    Run(0.3f);
    EXPECT_EQ(canvas.FindPath("Toast"), nullptr);
    l10n.Clear();
}

TEST_F(Kit, ChangedFiguresCountUpAndEndOnTheNewValue) {
    auto* l = canvas.Add<Label>("100");
    auto fmt = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    CountUp(l, 100, 200, fmt, 0.4f, Ease::Linear);
    EXPECT_EQ(l->Text(), "100");
    TweenManager::Main().Update(0.0f, 0.2f);  // real time: goes on while the game is paused
    EXPECT_EQ(l->Text(), "150");
    TweenManager::Main().Update(0.0f, 0.3f);
    EXPECT_EQ(l->Text(), "200");
    // A second change replaces the one still counting.
    CountUp(l, 200, 50, fmt, 0.4f);
    TweenManager::Main().Update(0.0f, 1.0f);
    EXPECT_EQ(l->Text(), "50");
}

TEST_F(Kit, TweensPauseResumeRestartAndPunchEndsWhereItBegan) {
    float v = 0;
    auto h =
        TweenManager::Main().To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    TweenManager::Main().Update(0.5f, 0.5f);
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    h.Pause();
    EXPECT_TRUE(h.IsPaused());
    EXPECT_EQ(TweenManager::Main().ActiveCount(), 0);  // a paused tween does not keep frames coming
    TweenManager::Main().Update(5.0f, 5.0f);
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    h.Resume();
    TweenManager::Main().Update(0.25f, 0.25f);
    EXPECT_NEAR(v, 7.5f, 1e-4f);
    h.Restart();
    EXPECT_NEAR(v, 0.0f, 1e-4f);  // from where it began, not from where it was
    TweenManager::Main().Update(0.5f, 0.5f);
    EXPECT_NEAR(v, 5.0f, 1e-4f);

    // Kept after its end, a tween can be replayed.
    int done = 0;
    auto kept = TweenManager::Main()
                    .To<float>([&] { return v; }, [&](float x) { v = x; }, 20.0f, 0.5f)
                    .SetAutoKill(false)
                    .OnComplete([&] { ++done; });
    h.Kill();
    TweenManager::Main().Update(1.0f, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(v, 20.0f, 1e-4f);
    EXPECT_TRUE(kept.IsActive());
    kept.Restart();
    TweenManager::Main().Update(1.0f, 1.0f);
    EXPECT_EQ(done, 2);
    kept.Kill();

    auto* n = canvas.Add<Node>();
    float maxScale = 1.0f, minScale = 1.0f;
    PunchScale(n, {0.5f, 0.5f}, 1.0f, 1, 1.0f);
    for (int i = 0; i < 70; ++i) {
        TweenManager::Main().Update(0, 1.0f / 60.0f);
        maxScale = std::max(maxScale, n->scale.x);
        minScale = std::min(minScale, n->scale.x);
    }
    EXPECT_GT(maxScale, 1.25f);
    EXPECT_LT(minScale, 0.99f);  // the elastic swing past the start
    EXPECT_FLOAT_EQ(n->scale.x, 1.0f);
}

TEST_F(Kit, RichTextBreaksLinesAtBr) {
    auto* l = canvas.Add<Label>("1. Russia 12.5 %<br>2. Kazakhstan 9.0 %<br/>3. France 4.0 %");
    l->Place(0, 0, 1200, 400);
    canvas.LayoutNow();
    l->TextSize();
    EXPECT_EQ(l->CharacterCount(),
              static_cast<int>(std::u32string(U"1. Russia 12.5 %\n2. Kazakhstan 9.0 %\n3. France 4.0 %").size()));
    EXPECT_GT(l->TextSize().y, 2.5f * 26);
}

TEST_F(Kit, PanZoomKeepsThePointUnderTheFingersAndTheContentCoveringTheView) {
    auto* pz = canvas.Add<PanZoom>();
    pz->Place(100, 100, 800, 600);
    pz->Content()->size = {1600, 1200};
    pz->minZoom = 0.5f;
    pz->maxZoom = 2.0f;
    canvas.LayoutNow();
    // Zoom about a point: the content point under it stays under it.
    glm::vec2 v{400, 300};
    glm::vec2 before = (v - pz->Offset()) / pz->Zoom();
    pz->ZoomAbout(v, 1.5f);
    glm::vec2 after = (v - pz->Offset()) / pz->Zoom();
    EXPECT_NEAR(before.x, after.x, 1e-3f);
    EXPECT_NEAR(before.y, after.y, 1e-3f);
    // Never past its edges, never beyond its zoom range.
    pz->ZoomAbout(v, 100.0f);
    EXPECT_FLOAT_EQ(pz->Zoom(), 2.0f);
    pz->CenterOn({0, 0});
    EXPECT_FLOAT_EQ(pz->Offset().x, 0.0f);
    EXPECT_FLOAT_EQ(pz->Offset().y, 0.0f);
    pz->ZoomAbout(v, 0.01f);
    EXPECT_FLOAT_EQ(pz->Zoom(), 0.5f);
    EXPECT_FLOAT_EQ(pz->Offset().x, 0.0f);  // 800 wide at 0.5 fills 800 exactly
    // A child outside the view is clipped away from hits.
    auto* inside = pz->Content()->Add<Button>("x");
    inside->Place(1500, 1100, 96, 96);
    pz->SetZoom(1.0f);
    pz->CenterOn({0, 0});
    canvas.LayoutNow();
    EXPECT_EQ(canvas.HitTest({950, 650}), nullptr);
}
