/*
 * Builds small screens in code, runs CheckCanvas over them and compares the problems it reports
 * with those each case expects. The fixture holds a canvas with one ScreenStack; a table case
 * empties the stack, pushes a new Screen, lets the case fill its Body and then asks Problems() for
 * "path: what" strings. The first two tables look for a fragment of a report, while the icon-only
 * table compares the whole list in order. The localization table and the tweens are global, so
 * they are cleaned up between tests.
 */
#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCheck.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {
struct Check : ::testing::Test {
    static void SetUpTestSuite() {
        // The asset folder has to be set before the fonts are loaded. Find gives 0 or more when
        // "regular" is already there, and then the load is skipped.
        Paths::SetAssetDir(MG_ASSET_DIR);
        ASSERT_TRUE(FontLibrary::Main().Find("regular") >= 0 || FontLibrary::Main().LoadStandardFonts());
    }
    Canvas canvas;
    // Points at the node made by canvas.Add in SetUp. Each test gets a new fixture, so a new
    // canvas and stack too.
    ScreenStack* stack = nullptr;
    void SetUp() override {
        TweenManager::Main().KillAll();
        canvas.SetScreen({2400, 1080});
        // The first component is the left inset: the "notch" case puts a button at x 20, inside
        // these 96.
        canvas.SetSafeAreaInsets({96, 0, 0, 0});
        stack = canvas.Add<ScreenStack>();
    }
    // Runs before the canvas member is destroyed, so no tween is left that could still refer to
    // its nodes.
    void TearDown() override { TweenManager::Main().KillAll(); }
    // "path: what" lines.
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        // Keeps the order in which CheckCanvas reports, which the icon-only test relies on when it
        // compares whole lists.
        for (auto& p : CheckCanvas(canvas)) out.push_back(p.path + ": " + p.what);
        return out;
    }
    // Matches a part of a string, so a case may leave out the front of the path. Other problems in
    // the list do not make it fail.
    static bool Has(const std::vector<std::string>& list, const std::string& part) {
        for (auto& s : list) {
            if (s.find(part) != std::string::npos) return true;
        }
        return false;
    }
};
}  // namespace

// Each fault a screen can have, alone on an otherwise sound screen, is found and named by path.
TEST_F(Check, FindsEachKindOfProblemByPath) {
    struct Case {
        const char* name;
        // Gets the Body of a newly pushed screen, so a case adds only the nodes it is about.
        std::function<void(Node*)> build;
        const char* expected;  // empty: no problem
    };
    const Case cases[] = {
        {"sound",
         [](Node* n) {
             auto* row = n->Add<Row>(Space::S2);
             row->Place(200, 200, 0, 0);
             // Reports name a node by `name`, not by the text on it, so the cases set it wherever
             // they expect to find it in a path.
             row->Add<Button>("OK")->name = "Ok";
             row->Add<Button>("Отмена")->name = "Cancel";
         },
         ""},
        {"small", [](Node* n) { n->Add<Button>("x")->Place(400, 400, 64, 64)->name = "Tiny"; },
         "Tiny: tappable 64x64 is under 96x96"},
        {"overlap",
         [](Node* n) {
             n->Add<Button>("A")->Place(400, 400, 200, 100)->name = "A";
             // A spans x 400 to 600 and y 400 to 500, B x 500 to 700 and y 420 to 520: they share
             // 100x80. The report is expected under B, the one added later.
             n->Add<Button>("B")->Place(500, 420, 200, 100)->name = "B";
         },
         "B: overlaps"},
        {"notch", [](Node* n) { n->Add<Button>("Back")->Place(20, 400, 200, 100)->name = "Back"; },
         "Back: tappable outside the safe area"},
        {"overflow",
         [](Node* n) {
             auto* l = n->Add<Label>(TextRole::Body, "Государственный бюджет и внешняя торговля", "Caption");
             l->Place(400, 400, 160, 40);
             // With wrapping and the ellipsis both off, the text stays on one line and runs past
             // the 160 units of its box.
             l->wrap = false;
             l->ellipsis = false;
         },
         "Caption: text leaves its box"},
        {"cut",
         [](Node* n) {
             auto* l = n->Add<Label>(TextRole::Body, "Государственный бюджет и внешняя торговля", "Caption");
             l->Place(400, 400, 160, 40);
             // The same text and box as in "overflow", but the ellipsis keeps its default, so the
             // expected report is a cut text instead of one that leaves its box.
             l->wrap = false;
         },
         "Caption: text cut with an ellipsis"},
        {"tiny text",
         [](Node* n) {
             auto* l = n->Add<Label>("Small print", "Fine");
             l->Place(400, 400, 400, 40);
             l->fontSize = 16;
         },
         "Fine: text at 16, under the caption size"},
        {"leaves panel",
         [](Node* n) {
             auto* p = n->Add<Panel>(PanelKind::Panel, "Card");
             p->Place(400, 400, 300, 100);
             // Placed relative to the card: x 250 to 450 in a card 300 wide, so 150 units stick
             // out on the right.
             p->Add<Label>("Hi", "Title")->Place(250, 0, 200, 40);
         },
         "Title: text box leaves Card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the screen of the case before, whose faults would otherwise be reported along with
        // this one's.
        stack->Clear();
        auto* s = stack->Push(std::make_unique<Screen>("Screen"), false);
        c.build(s->Body());
        auto found = Problems();
        if (std::string(c.expected).empty()) {
            // The message after << is built only when the check fails, so front() is never called
            // on an empty list here.
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            // Here a failure can come with an empty list, hence the test before front().
            EXPECT_TRUE(Has(found, c.expected)) << (found.empty() ? "nothing found" : found.front());
        }
    }
}

// Every icon that shows a state is named: by a tooltip of a known term, or by a text beside it.
// The face of an icon-only control and an icon that only illustrates a text are not asked.
TEST_F(Check, AStatusIconIsNamedByATooltipOrATextBesideIt) {
    // Tab-separated: a header with the key column and one language, then one term. Tip/Warm is
    // therefore known and Tip/Cold is not.
    ASSERT_TRUE(Localization::Main().LoadTable("Key\ten\nTip/Warm\tWarm climate\n"));
    // An icon is a Label whose text is the icon's code point in UTF-8, drawn in the "icons" font.
    // It is returned so that a case can add a tooltip or mark it decorative.
    auto icon = [](Node* parent, const char* name) {
        auto* l = parent->Add<Label>(TextRole::None, EncodeUtf8(ICON_INFO), name);
        l->font = "icons";
        l->fontSize = 40;
        l->size = {48, 48};
        return l;
    };
    auto row = [](Node* n) {
        auto* r = n->Add<Row>(Space::S2, "Statuses");
        r->Place(400, 400, 0, 0);
        return r;
    };
    struct Case {
        const char* name;
        std::function<void(Node*)> build;
        const char* expected;  // empty: no problem
    };
    const Case cases[] = {
        {"alone", [&](Node* n) { icon(row(n), "Climate"); }, "Statuses/Climate: status icon with no label or tooltip"},
        {"tooltip", [&](Node* n) { icon(row(n), "Climate")->SetTooltip("Tip/Warm"); }, ""},
        {"tooltip on its row",
         [&](Node* n) {
             auto* r = row(n);
             icon(r, "Climate");
             // The tooltip sits on the parent, not on the icon, and still counts as naming it.
             r->SetTooltip("Tip/Warm");
         },
         ""},
        {"tooltip not a term", [&](Node* n) { icon(row(n), "Climate")->SetTooltip("Tip/Cold"); },
         "Statuses/Climate: tooltip Tip/Cold is not a term"},
        {"beside a text",
         [&](Node* n) {
             auto* r = row(n);
             icon(r, "Budget");
             r->Add<Label>(TextRole::Caption, "Budget", "Caption")->fitWidth = true;
         },
         ""},
        {"icon-only button",
         [](Node* n) {
             auto* b = n->Add<Button>("", Button::Style::Ghost, ICON_CLOSE);
             b->Place(400, 400, 120, 120);
             // An empty expectation allows no problem of any kind, so the button needs a known
             // term here to satisfy the rule for icon-only controls as well.
             b->SetTooltip("Tip/Warm");
         },
         ""},
        {"on a labelled card",
         [&](Node* n) {
             // The card's own text does not name the icon: it sits in a row inside the card with
             // no text beside it, so the report is still expected.
             auto* card = n->Add<Button>("Germany", Button::Style::Secondary);
             card->Place(400, 400, 400, 200);
             auto* r = card->Add<Row>(Space::S2, "Statuses");
             r->Place(8, 8, 0, 0);
             icon(r, "Climate");
         },
         "Statuses/Climate: status icon with no label or tooltip"},
        {"decorative", [&](Node* n) { icon(row(n), "Hand")->decorative = true; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->Clear();
        auto* s = stack->Push(std::make_unique<Screen>("Screen"), false);
        c.build(s->Body());
        auto found = Problems();
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            EXPECT_TRUE(Has(found, c.expected)) << (found.empty() ? "nothing found" : found.front());
        }
    }
    // The table is global and would stay loaded for later tests. The loop uses EXPECT, which
    // carries on after a failure, so this line is still reached.
    Localization::Main().Clear();
}

// A control that shows only an icon says what it does in a tooltip: its own, its holder's or
// its icon's, of a known term. Its icon is not also asked as a state; text on the control, or a
// control that is not shown, asks nothing.
TEST_F(Check, AnIconOnlyControlSaysWhatItDoesInATooltip) {
    ASSERT_TRUE(Localization::Main().LoadTable("Key\ten\nTip/Close\tClose\n"));
    auto close = [](Node* parent) {
        auto* b = parent->Add<Button>("", Button::Style::Ghost, ICON_CLOSE);
        b->name = "Close";
        // 120x120 is above the 96x96 minimum for tappable nodes, so no size report gets into the
        // exact lists below.
        b->Place(400, 400, 120, 120);
        return b;
    };
    // A round tappable face with an icon and nothing else (a perk of a tree).
    struct Slot : Image {
        Slot() : Image("Slot") {
            // Together with HandlesPress this makes a plain Image tappable, which shows that the
            // rule is not limited to Button and Toggle.
            raycastTarget = true;
            auto* icon = Add<Label>(EncodeUtf8(ICON_STAR), "Icon");
            icon->font = "icons";
            icon->Stretch();
        }
        bool HandlesPress() const override { return true; }
    };
    struct Case {
        const char* name;
        std::function<void(Node*)> build;
        std::vector<std::string> expected;  // every problem, in order, by path under the body
    };
    const std::string untold = "Close: icon-only control with no tooltip";
    // A disabled or refused control still has to explain itself, and the term given to SetRefusal
    // does not stand in for a tooltip.
    const Case cases[] = {
        {"no tooltip", [&](Node* n) { close(n); }, {untold}},
        {"its tooltip", [&](Node* n) { close(n)->SetTooltip("Tip/Close"); }, {}},
        {"its holder's tooltip",
         [&](Node* n) {
             auto* holder = n->Add<Node>("Head");
             close(holder);
             // Set on the parent after the button was added; the button is expected to be covered
             // by it all the same.
             holder->SetTooltip("Tip/Close");
         },
         {}},
        {"its icon's tooltip", [&](Node* n) { close(n)->GetIcon()->SetTooltip("Tip/Close"); }, {}},
        {"tooltip not a term",
         [&](Node* n) { close(n)->SetTooltip("Tip/Shut"); },
         {"Close: tooltip Tip/Shut is not a term"}},
        {"icon and text",
         [&](Node* n) {
             auto* b = close(n);
             b->GetLabel()->SetText("Close");
             // Widens the button from 120 to make room for the word, as a text that leaves its box
             // or is cut would be a problem of its own.
             b->size.x = 320;
         },
         {}},
        {"disabled", [&](Node* n) { close(n)->SetInteractable(false); }, {untold}},
        {"refused", [&](Node* n) { close(n)->SetRefusal("Tip/Close"); }, {untold}},
        {"hidden", [&](Node* n) { close(n)->Hide(); }, {}},
        {"icon toggle",
         [](Node* n) {
             auto* t = n->Add<Toggle>(EncodeUtf8(ICON_PAUSE), Toggle::Style::Segment);
             t->name = "Pause";
             // The toggle's only text is an icon's code point in the icon font, so it is expected
             // to count as an icon and not as a label.
             t->GetLabel()->font = "icons";
             t->Place(400, 400, 120, 120);
         },
         {"Pause: icon-only control with no tooltip"}},
        {"icon on a tappable surface",
         [](Node* n) { n->Add<Slot>()->Place(400, 400, 192, 192); },
         {"Slot: icon-only control with no tooltip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->Clear();
        auto* s = stack->Push(std::make_unique<Screen>("Screen"), false);
        c.build(s->Body());
        std::vector<std::string> expected;
        // Gives the full path from the stack down, for example "Screens/Screen/Body/Close:
        // icon-only control with no tooltip".
        for (auto& e : c.expected) expected.push_back("Screens/Screen/Body/" + e);
        // Compares everything found, so a second report, such as the same icon being asked as a
        // status icon, fails the case.
        EXPECT_EQ(Problems(), expected);
    }
    Localization::Main().Clear();
}

// What a modal window covers does not count as overlapping the window's own buttons; a screen
// that is closing is not looked at for taps.
TEST_F(Check, AModalWindowStartsANewLayer) {
    auto* base = stack->Push(std::make_unique<Screen>("Base"), false);
    base->Body()->Add<Button>("Under")->Place(800, 400, 300, 100);
    auto* window = stack->Push(std::make_unique<Screen>("Window", Screen::Kind::Modal), false);
    // Exactly the rectangle of "Under", so the two would overlap fully if both screens were
    // checked as one layer.
    window->Body()->Add<Button>("Over")->Place(800, 400, 300, 100);
    EXPECT_TRUE(Problems().empty());
    window->Close(false);
    // Spans x 900 to 1200 against 800 to 1100 for "Under". Both are on the base screen, so this
    // overlap lies within one layer and is reported.
    base->Body()->Add<Button>("Second")->Place(900, 400, 300, 100)->name = "Second";
    EXPECT_TRUE(Has(Problems(), "Second: overlaps"));
}
