/*
 * Feeds pointer events to a CountrySelector over a painted key map and checks which colours it
 * reports, then tests the colour lookup and the saving of CountriesList. In the fixture Event
 * passes input to GlobeInput, Frame lets the selector read it and then ends the input frame, and
 * an OnSelected listener collects the results in `events`. The rig, its material and the key map
 * are shared with the selector and must be filled in before it is created.
 */
#include "engine/core/AtomicFile.h"
#include "globe/CountriesList.h"
#include "globe/CountrySelector.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cerrno>
#include <filesystem>
#include <optional>

using namespace globe;
using engine::PointerEvent;
using engine::PointerPhase;

namespace {

// Channels are whole 255ths, which 8 bits per channel can hold exactly; the tests compare picked
// colours with EXPECT_EQ, without a tolerance.
const engine::Color KEY_WEST{40 / 255.f, 80 / 255.f, 120 / 255.f, 1};
const engine::Color KEY_EAST{200 / 255.f, 40 / 255.f, 80 / 255.f, 1};
// Also the colour that comes with `false` when a tap misses the globe.
const engine::Color SEA{0, 0, 0, 1};

// A 64x32 key map: west of longitude 0 one market, east another, with a sea box between
// latitudes 0..30 N and longitudes 0..45 E. The camera looks at latitude 0, longitude 0.
struct PickFixture : ::testing::Test {
    GlobeRig rig;
    GlobeInput input;
    engine::TexturePtr keymap = std::make_shared<engine::Texture>();
    engine::TexturePtr mainTex = std::make_shared<engine::Texture>();
    // Optional so that it can be built in SetUp, once the map is painted. Declared after the rig
    // and the input it is built from, so it is destroyed before them.
    std::optional<CountrySelector> selector;
    std::vector<std::pair<bool, engine::Color>> events;

    void SetUp() override {
        keymap->Create(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Takes the centre of each texel, with row 0 in the north. Columns 31 and 32 lie
                // at -2.8 and 2.8 degrees, so no texel falls on longitude 0 itself.
                float lon = -180 + 360.f * (x + 0.5f) / 64, lat = 90 - 180.f * (y + 0.5f) / 32;
                // Covers columns 32 to 39 and rows 11 to 15. It is tested first below, so it is
                // cut out of the eastern market.
                bool sea = lon > 0 && lon < 45 && lat > 0 && lat < 30;
                keymap->SetPixel(x, y, sea ? SEA : lon < 0 ? KEY_WEST : KEY_EAST);
            }
        mainTex->Create(64, 32);
        rig.viewport = {400, 300};
        rig.pivotRotation = LookRotation(glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
        // The camera follows from the viewport and the pivot, so both are set before this call.
        rig.UpdateCamera();
        rig.globeMaterial = std::make_shared<engine::Material>();
        rig.globeMaterial->SetTexture("_MainTex", mainTex);
        rig.globeMaterial->SetColor("_SelectedColor", {0.2f, 0.9f, 1.0f, 1});
        // This alpha, the tint and the mask texture are the starting values that
        // ResetSelectedColor is later expected to bring back.
        rig.globeMaterial->SetFloat("_SelectedAlphaValue", 0.35f);
        rig.globeMaterial->SetTexture("_SelectingMaskTex", keymap);
        selector.emplace(rig, input, keymap);
        selector->Init();
        // Added after Init, so only selections made from here on are recorded.
        selector->OnSelected.Add([this](bool s, engine::Color c) { events.push_back({s, c}); });
    }

    // Goes through the rig's own camera, so the tests name places on the globe instead of fixed
    // pixels.
    glm::vec2 ScreenOf(float lat, float lon) { return glm::vec2(rig.ScreenPointOf(LatLonToLocal({lat, lon}))); }
    void Event(PointerPhase phase, glm::vec2 p, bool touch = false) {
        PointerEvent e;
        e.phase = phase;
        e.position = p;
        e.isTouch = touch;
        // Touches carry an id other than the mouse's 0.
        e.pointerId = touch ? 7 : 0;
        input.Feed(e);
    }
    void Frame() {
        // The selector has to look at the input before EndFrame closes the frame in which the
        // events were fed.
        selector->Tick();
        input.EndFrame();
    }
};

}  // namespace

TEST_F(PickFixture, TheCameraLooksAtTheMiddleOfTheMapsFrontFace) {
    glm::vec2 centre = ScreenOf(0, 0);
    EXPECT_NEAR(centre.x, 200, 0.5);
    EXPECT_NEAR(centre.y, 150, 0.5);
    // East is to the right, north is up, seen from outside.
    EXPECT_GT(ScreenOf(0, 20).x, centre.x);
    // Screen y grows downwards, so a point further north has the smaller y.
    EXPECT_LT(ScreenOf(20, 0).y, centre.y);
}

// A single pixel of movement between press and release makes a drag. Going back to the start does
// not turn it into a tap again, and neither does doing it all within one frame.
TEST_F(PickFixture, TapsPickTheKeyColourUnderThePointerAndDragsPickNothing) {
    struct Step {
        PointerPhase phase;
        glm::vec2 at;
        // False leaves the next event in the same frame, so the selector sees both in one Tick.
        bool endFrame;
    };
    // East is taken south of the equator because the sea box covers latitudes 0 to 30 at that
    // longitude; (15, 20) lies inside the box.
    glm::vec2 west = ScreenOf(-20, -30), east = ScreenOf(-20, 30), sea = ScreenOf(15, 20);
    glm::vec2 space{5, 5};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::pair<bool, engine::Color>> expected;
        bool touch = false;
    } cases[] = {
        {"tap west", {{PointerPhase::Down, west, true}, {PointerPhase::Up, west, true}}, {{true, KEY_WEST}}},
        {"tap east by touch",
         {{PointerPhase::Down, east, true}, {PointerPhase::Up, east, true}},
         {{true, KEY_EAST}},
         true},
        {"press and release in one frame",
         {{PointerPhase::Down, east, false}, {PointerPhase::Up, east, true}},
         {{true, KEY_EAST}}},
        {"tap on the sea", {{PointerPhase::Down, sea, true}, {PointerPhase::Up, sea, true}}, {{true, SEA}}},
        {"tap on empty space", {{PointerPhase::Down, space, true}, {PointerPhase::Up, space, true}}, {{false, SEA}}},
        {"one-pixel drag",
         {{PointerPhase::Down, west, true},
          {PointerPhase::Move, west + glm::vec2(1, 0), true},
          {PointerPhase::Up, west + glm::vec2(1, 0), true}},
         {}},
        {"one-pixel drag back to the start",
         {{PointerPhase::Down, west, true},
          {PointerPhase::Move, west + glm::vec2(0, 1), true},
          {PointerPhase::Up, west, true}},
         {}},
        {"one-pixel drag within one frame",
         {{PointerPhase::Down, west, false},
          {PointerPhase::Move, west + glm::vec2(1, 0), false},
          {PointerPhase::Up, west + glm::vec2(1, 0), true}},
         {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        for (auto& s : c.steps) {
            Event(s.phase, s.at, c.touch);
            if (s.endFrame) Frame();
        }
        // One more frame without input: a selection reported late or twice would change the count
        // below.
        Frame();
        // Stops the test on a wrong count, so the loop below never indexes past the end of
        // `expected`.
        ASSERT_EQ(events.size(), c.expected.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].first, c.expected[i].first);
            EXPECT_EQ(events[i].second, c.expected[i].second);
        }
    }
}

TEST_F(PickFixture, PressesAndReleasesOverThePanelsAreIgnored) {
    // A panel covers the left quarter of the screen.
    input.IsOverUi = [](glm::vec2 p) { return p.x < 100; };
    // Longitude 30 is right of the centre at x 200, well clear of the panel, while x 50 is on it.
    glm::vec2 onGlobe = ScreenOf(-20, 30), onPanel{50, 150};
    struct Case {
        const char* name;
        glm::vec2 press, release;
    } cases[] = {{"press and release on the panel", onPanel, onPanel},
                 {"press on the globe, release on the panel", onGlobe, onPanel}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Event(PointerPhase::Down, c.press);
        Frame();
        // The pointer jumps to the panel without a move event in between (a second frame).
        Event(PointerPhase::Up, c.release);
        Frame();
        EXPECT_TRUE(events.empty());
    }
    // The same panel with both ends of the tap on the globe gives exactly one event, so the
    // silence above comes from the panel.
    events.clear();
    Event(PointerPhase::Down, onGlobe);
    Frame();
    Event(PointerPhase::Up, onGlobe);
    Frame();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PickFixture, SelectionParametersFollowSelectUnselectAndTheHighlightTint) {
    auto& m = *rig.globeMaterial;
    // White is the mask colour while nothing is selected.
    EXPECT_EQ(m.GetColor("_SelectedColorMask"), engine::Color(1, 1, 1, 1));
    selector->Select(KEY_EAST);
    EXPECT_EQ(m.GetColor("_SelectedColorMask"), KEY_EAST);
    selector->Unselect();
    EXPECT_EQ(m.GetColor("_SelectedColorMask"), engine::Color(1, 1, 1, 1));

    selector->SetSelectedColor({1, 0.5f, 0, 1});
    EXPECT_EQ(m.GetColor("_SelectedColor"), engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.GetFloat("_SelectedAlphaValue"), 1.0f);
    // The highlight tint applies at full alpha and without the mask texture, until the reset puts
    // both back.
    EXPECT_EQ(m.GetTexture("_SelectingMaskTex"), nullptr);
    selector->ResetSelectedColor();
    EXPECT_EQ(m.GetColor("_SelectedColor"), engine::Color(0.2f, 0.9f, 1.0f, 1));
    EXPECT_EQ(m.GetFloat("_SelectedAlphaValue"), 0.35f);
    EXPECT_EQ(m.GetTexture("_SelectingMaskTex"), keymap);
}

TEST(CountriesListLookup, TheFirstEntryWithinToleranceInEachChannelWins) {
    CountriesList list;
    auto add = [&](core::CountryId id, engine::Color c) {
        CountriesList::country e;
        e.countryId = id;
        e.Color = c;
        list.Countries.push_back(e);
    };
    add(core::CountryId::US, {0.50f, 0.50f, 0.50f, 1});
    // Only 0.02 from US in red, so a red of 0.51 matches both, while 0.545 is 0.045 from US but
    // 0.025 from CA.
    add(core::CountryId::CA, {0.52f, 0.50f, 0.50f, 1});
    add(core::CountryId::ME, {0.80f, 0.20f, 0.20f, 1});
    struct Case {
        engine::Color picked;
        std::optional<core::CountryId> expected;
    } cases[] = {
        {{0.51f, 0.50f, 0.50f, 1}, core::CountryId::US},  // both US and CA match: US is listed first
        {{0.545f, 0.50f, 0.50f, 1}, core::CountryId::CA},
        {{0.80f, 0.20f, 0.20f, 0}, core::CountryId::ME},  // alpha is not compared
        {{0.835f, 0.20f, 0.20f, 1}, std::nullopt},        // beyond 0.03 in one channel
        {{0.80f, 0.20f, 0.25f, 1}, std::nullopt},
        {{0, 0, 0, 1}, std::nullopt},  // the sea
    };
    for (auto& c : cases) {
        auto* found = list.FindByColor(c.picked);
        // Turns a null result into nullopt, so that finding nothing and finding a country are
        // checked by the same line.
        EXPECT_EQ(found ? std::optional(found->countryId) : std::nullopt, c.expected)
            << c.picked.r << "," << c.picked.g << "," << c.picked.b;
    }
}

// A bake writes its two files whole or not at all: a failure at the rename keeps the last good
// list loadable, and a finished bake reads back as it was written.
TEST(CountriesListBake, AFailedWriteKeepsTheLastGoodListAndASavedOneReadsBack) {
    const std::string folder = testing_support::OwnTempPath("mg-countries-bake").string();
    // Clears what an earlier run may have left: a failed ASSERT below returns before the clean-up
    // at the end.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CountriesList list;
    CountriesList::country us;
    us.countryId = core::CountryId::US;
    us.Color = {0.5f, 0.25f, 0.75f, 1};
    us.PixelCoords = {{1, 2}, {3, 4}};
    list.Countries.push_back(us);
    ASSERT_TRUE(list.Save(folder));

    CountriesList bigger = list;
    // The third pixel tells the lists apart: had this save got through, the list read back would
    // have three pixels instead of two.
    bigger.Countries[0].PixelCoords.push_back({5, 6});
    engine::SetAtomicWriteFaultForTests([](engine::AtomicWriteStep step, const std::string&) {
        // A non-zero return makes that step fail with this errno; the steps before the rename go
        // through.
        return step == engine::AtomicWriteStep::Rename ? ENOSPC : 0;
    });
    EXPECT_FALSE(bigger.Save(folder));
    // The hook is global and would make later saves fail too. The check above is an EXPECT, so
    // this runs even if it fails.
    engine::SetAtomicWriteFaultForTests(nullptr);

    CountriesList read;
    ASSERT_TRUE(read.Load(folder));
    ASSERT_EQ(read.Countries.size(), 1u);
    EXPECT_EQ(read.Countries[0].countryId, core::CountryId::US);
    // Compared with the first list, not with `bigger`.
    EXPECT_EQ(read.Countries[0].PixelCoords, list.Countries[0].PixelCoords);
    std::filesystem::remove_all(folder);
}
