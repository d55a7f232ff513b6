/*
 * Parses small input scripts and steps them frame by frame against a canvas, checking the events
 * they return and the failures they report. Frame takes a rising frame number and returns the
 * events due on it; it does not deliver them, so a test makes the resulting change to the canvas
 * itself. Expectations read the canvas's nodes by path. The first line that fails stops the script
 * and leaves a message that begins with its line number.
 */
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using K = ScriptEvent::Kind;

namespace {
// A script that does not parse is recorded as a test failure, and an empty script takes its place
// so the caller can go on without reading an empty optional.
InputScript Parse(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(text, &error);
    EXPECT_TRUE(s.has_value()) << error;
    return s ? *s : *InputScript::Parse("", nullptr);
}
}  // namespace

TEST(InputScript, BadLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap 0.5 0.5\n\nwiggle 1 2\n", "3: unknown command"},
        {"# comment\nat x: tap A\n", "2: 'at N:' wants a frame number"},
        {"drag 0.1 0.2 zero 0.4\n", "1: 'zero' is no number"},
        {"expect text A \"unclosed\n", "1: a quoted text has no closing quote"},
        {"expect A blue\n", "1: expect PATH"},
        {"wait soon\n", "1: 'wait N' wants a number of frames"},
        {"await A shown never\n", "1: 'await PATH shown FRAMES' wants a number of frames"},
    };
    for (auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, &error).has_value());
        // rfind with position 0 matches only at the start, so this checks a prefix and leaves the
        // rest of the message free.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

TEST(InputScript, RunsLinesOnTheirFramesAndStopsAtAFailingLine) {
    Canvas canvas;
    canvas.SetScreen({1920, 1080});
    auto* tab = canvas.Add<Toggle>("Government", Toggle::Style::Segment);
    // Paths are matched against node names, so the name is set explicitly.
    tab->name = "Government";
    tab->Place(100, 900, 300, 100);
    auto* footer = canvas.Add<Node>("Footer");
    footer->Stretch();
    // RemoveChild returns ownership and AddChild takes it. The footer fills the canvas, so the
    // toggle keeps its place and its centre is (100 + 150, 900 + 50).
    footer->AddChild(canvas.RemoveChild(tab));
    auto* budget = canvas.Add<Label>("<color=money>3 190</color>", "Budget");
    budget->Place(0, 0, 400, 60);
    auto* hidden = canvas.Add<Label>("x", "Hidden");
    hidden->Hide();

    InputScript s = Parse(
        "at 5: tap Footer/Government\n"
        "expect Footer/Government selected\n"
        "expect text Budget \"3 190\"\n"
        "tap Hidden if shown\n"
        "wait 3\n"
        "drag 0.5 0.5 0.25 0.5 2\n"
        "at 20: expect Footer/Government not selected\n");
    for (long long f = 0; f < 5; ++f) EXPECT_TRUE(s.Frame(f, canvas).empty());
    auto tap = s.Frame(5, canvas);
    ASSERT_EQ(tap.size(), 2u);
    EXPECT_EQ(tap[0].kind, K::MouseDown);
    EXPECT_EQ(tap[1].kind, K::MouseUp);
    EXPECT_FLOAT_EQ(tap[0].pixel.x, 250);  // the toggle's centre
    EXPECT_FLOAT_EQ(tap[0].pixel.y, 950);
    tab->SetOn(true);                         // what the tap does in the program
    EXPECT_TRUE(s.Frame(6, canvas).empty());  // selected: holds
    EXPECT_TRUE(s.Frame(7, canvas).empty());  // text without its markup: holds
    EXPECT_TRUE(s.Frame(8, canvas).empty());  // not shown: skipped
    EXPECT_FALSE(s.Failed());
    for (long long f = 9; f < 11; ++f) EXPECT_TRUE(s.Frame(f, canvas).empty());
    // "wait 3" counts from the frame of the line before it: 8 + 3 = 11.
    auto press = s.Frame(11, canvas);
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].kind, K::MouseDown);
    EXPECT_EQ(press[0].pixel, glm::vec2(960, 540));
    // A drag over 2 frames takes four in all: press on 11, moves on 12 and 13, release on 14. Its
    // points are fractions of the screen, so 0.25 of 1920 ends at 480.
    auto move1 = s.Frame(12, canvas), move2 = s.Frame(13, canvas), up = s.Frame(14, canvas);
    ASSERT_EQ(move2.size(), 1u);
    EXPECT_EQ(move2[0].kind, K::MouseMove);
    EXPECT_EQ(move2[0].pixel, glm::vec2(480, 540));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, K::MouseUp);
    EXPECT_FALSE(s.Done());
    for (long long f = 15; f < 20; ++f) s.Frame(f, canvas);
    s.Frame(20, canvas);
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.Failure(), "7: Footer/Government is selected");
}

// A level appears after a load of unknown length: the lines after an await run relative to the
// frame the node showed, and an await that waits too long fails with its line.
TEST(InputScript, AnAwaitShiftsTheLinesAfterItAndFailsWhenTheNodeNeverShows) {
    Canvas canvas;
    canvas.SetScreen({1920, 1080});
    auto* stats = canvas.Add<Label>("7", "Stats");
    stats->Place(0, 0, 400, 60);
    stats->Hide();
    InputScript s = Parse(
        "at 2: await Stats shown 10\n"
        "key Space\n"
        "wait 3\n"
        "key Escape\n");
    // The await starts on frame 2 and may last 10 frames, so nothing is returned and nothing fails
    // while the label is hidden.
    for (long long f = 0; f < 6; ++f) EXPECT_TRUE(s.Frame(f, canvas).empty()) << f;
    stats->Show();
    EXPECT_TRUE(s.Frame(6, canvas).empty());  // shown: the await is done
    auto space = s.Frame(7, canvas);
    ASSERT_EQ(space.size(), 1u);
    EXPECT_EQ(space[0].text, "Space");
    EXPECT_TRUE(s.Frame(8, canvas).empty());
    EXPECT_TRUE(s.Frame(9, canvas).empty());
    // Space ran on 7, one frame after the label showed, so "wait 3" puts Escape on 10.
    auto escape = s.Frame(10, canvas);
    ASSERT_EQ(escape.size(), 1u);
    EXPECT_EQ(escape[0].text, "Escape");
    EXPECT_TRUE(s.Done());
    EXPECT_FALSE(s.Failed());

    InputScript never = Parse("await Missing shown 3\nkey Space\n");
    // Once the await has run out the script stops, so the key line after it returns no event.
    for (long long f = 0; f < 5; ++f) EXPECT_TRUE(never.Frame(f, canvas).empty());
    EXPECT_TRUE(never.Failed());
    EXPECT_EQ(never.Failure(), "1: Missing was not shown within 3 frames");
}

TEST(InputScript, ANodeThatIsNotThereOrATextThatDiffersFails) {
    Canvas canvas;
    canvas.Add<Label>("Budget: 100", "Budget")->Place(0, 0, 400, 60);
    auto* buy = canvas.Add<Button>("Buy");
    buy->name = "Buy";
    // A button with a refusal counts as disabled for the script's "enabled" check.
    buy->SetRefusal("Kit/NotEnoughBudget");
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"tap Footer/Science\n", "1: no node Footer/Science"},
        {"expect text Budget \"Budget: 200\"\n", "1: Budget shows \"Budget: 100\", not \"Budget: 200\""},
        {"expect Budget hidden\n", "1: Budget is shown"},
        {"expect Budget selected\n", "1: Budget is not selected"},
        {"expect Buy enabled\n", "1: Buy is disabled"},
        {"expect Budget disabled\n", "1: Budget is enabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets a fresh script, as a failed one stays failed.
        InputScript s = Parse(c.script);
        EXPECT_TRUE(s.Frame(0, canvas).empty());
        EXPECT_EQ(s.Failure(), c.failure);
    }
}
