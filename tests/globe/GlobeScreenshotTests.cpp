// The drawn globe on Mesa's software renderer: a saved game's leaders show at known cities, a
// tap at a city picks its market and a one-pixel drag picks nothing.
#include "GlobeFixtures.h"

#include "core/SaveDocument.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "globe/GlobeScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace globe;
using namespace globe::test;
using core::CountryId;

namespace {

struct GlWindow {
    engine::Window window;
    bool ok = false;
    GlWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        engine::WindowOptions o;
        o.hidden = true;
        o.width = 64;
        o.height = 64;
        ok = window.Open(o);
    }
    ~GlWindow() {
        window.Close();
        SDL_Quit();
    }
};

const core::ColorData ORANGE{0.902f, 0.624f, 0.0f, 1}, SKY{0.337f, 0.706f, 0.914f, 1}, MAGENTA{0.85f, 0.1f, 0.75f, 1};

struct GlobeShot : ::testing::Test {
    // Odd sizes: the view's centre, where a looked-at city lands, is the centre of a pixel and
    // not the corner of four (a coastal city's corner pixel may lie a few key texels off shore).
    static constexpr int W = 641, H = 361;
    static inline GlWindow* gl = nullptr;
    static void SetUpTestSuite() { gl = new GlWindow(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }

    engine::Scene scene{"Level"};
    FakeLevel link;
    std::shared_ptr<core::GameState> saved;
    GlobeWorld* world = nullptr;
    engine::RenderTarget target;

    void SetUp() override {
        ASSERT_TRUE(gl && gl->ok) << "no GL context: " << SDL_GetError();
        GlobeOptions o;
        o.globeFolder = std::string(MG_SOURCE_DIR) + "/data/globe";
        o.viewport = {W, H};
        o.level = &link;
        world = AddGlobe(scene, o);
        ASSERT_NE(world, nullptr);
        ASSERT_TRUE(target.Create(W, H));

        // A saved game with known leaders: the rival CA leads the US market, the player leads
        // Russia, the rival BR leads Australia; nobody sells in Japan.
        core::LevelState level = MakeLevel({{CountryId::CA, ORANGE}, {CountryId::BR, SKY}}, {CountryId::SW, MAGENTA},
                                           {CountryId::US, CountryId::RU, CountryId::AU, CountryId::JP});
        SetShare(level, CountryId::US, CountryId::CA, 0.6f);
        SetShare(level, CountryId::US, CountryId::SW, 0.3f);
        SetShare(level, CountryId::RU, CountryId::SW, 0.7f);
        SetShare(level, CountryId::AU, CountryId::BR, 0.5f);
        SetShare(level, CountryId::AU, CountryId::CA, 0.2f);
        auto state = std::make_shared<core::GameState>();
        state->Level = std::make_shared<core::LevelState>(level);
        std::string error;
        saved = core::SaveDocument::Read(core::SaveDocument::Write(*state), &error);
        ASSERT_TRUE(saved && saved->Level) << error;
        link.countries = static_cast<int>(saved->Level->Countries.size());
        world->InitForLevel(link, *saved->Level);
        // Enough rounds for Russia's whole list.
        for (int i = 0; i < 300 * link.countries; ++i) world->filler->PaintStep();
    }

    glm::vec3 City(CountryId id, const char* name) {
        for (auto& c : world->countries->Find(id)->Cities)
            if (c.CityId() == name) return c.Point();
        ADD_FAILURE() << name << " is not a city of its market";
        return {0, 0, 1};
    }
    std::vector<std::uint8_t> Shot() {
        target.Bind();
        world->Render();
        return target.ReadPixels();
    }
    static glm::vec3 At(const std::vector<std::uint8_t>& px, glm::vec2 p) {
        size_t i = (static_cast<size_t>(p.y) * W + static_cast<size_t>(p.x)) * 4;
        return glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
    }
};

}  // namespace

TEST_F(GlobeShot, TheColourAtKnownCitiesIsTheirLeadersColour) {
    struct Case {
        CountryId market;
        const char* city;
        std::optional<core::ColorData> leader;  // none: nobody sells there
    } cases[] = {{CountryId::US, "Chicago", ORANGE}, {CountryId::RU, "Moscow", MAGENTA},
                 {CountryId::AU, "Sydney", SKY}, {CountryId::JP, "Tokyo", std::nullopt}};
    std::vector<std::pair<const char*, glm::vec3>> candidates = {
        {"orange", {ORANGE.R, ORANGE.G, ORANGE.B}}, {"sky", {SKY.R, SKY.G, SKY.B}},
        {"magenta", {MAGENTA.R, MAGENTA.G, MAGENTA.B}}, {"black", {0, 0, 0}}};
    auto& m = *world->rig.globeMaterial;
    for (auto& c : cases) {
        SCOPED_TRACE(c.city);
        glm::vec3 city = City(c.market, c.city);
        world->planet->LookAtNow(city);
        world->sun->rotation = world->rig.pivotRotation;  // lit from the camera's side
        glm::vec2 p = glm::vec2(world->rig.ScreenPointOf(city));
        m.SetFloat("_MaskStrength", 0.0f);
        glm::vec3 base = At(Shot(), p);
        m.SetFloat("_MaskStrength", 0.6f);
        auto shot = Shot();
        glm::vec3 painted = At(shot, p);
        // Lit from the camera's side, the painted land is 40 % ground and 60 % leader, both lit.
        std::string best;
        float bestDistance = 1e9f, secondDistance = 1e9f;
        for (auto& [name, colour] : candidates) {
            glm::vec3 predicted = glm::min(glm::vec3(1), 0.4f * base + 0.6f * 1.13f * colour);
            float d = glm::distance(predicted, painted);
            if (d < bestDistance) {
                secondDistance = bestDistance;
                bestDistance = d;
                best = name;
            } else {
                secondDistance = std::min(secondDistance, d);
            }
        }
        std::string expected = !c.leader ? "black" : *c.leader == ORANGE ? "orange" : *c.leader == SKY ? "sky" : "magenta";
        EXPECT_EQ(best, expected) << "painted " << painted.r << "," << painted.g << "," << painted.b;
        // Clearly that colour, not a mix that happens to lie nearest (coastal cities get a
        // little of the sea's glow, so the bound is relative).
        EXPECT_LT(bestDistance, 0.6f * secondDistance);
        engine::WritePng(std::string(c.city) + "-shot.png", W, H, shot);
    }
}

TEST_F(GlobeShot, ATapAtACityPicksItsMarketAndAOnePixelDragPicksNothing) {
    std::vector<std::pair<bool, engine::Color>> events;
    world->selector->OnSelected.Add([&](bool s, engine::Color c) { events.push_back({s, c}); });
    auto tap = [&](glm::vec2 from, glm::vec2 to) {
        engine::PointerEvent e;
        e.phase = engine::PointerPhase::Down;
        e.position = from;
        world->input->Feed(e);
        world->selector->Tick();
        world->input->EndFrame();
        if (to != from) {
            e.phase = engine::PointerPhase::Move;
            e.position = to;
            world->input->Feed(e);
            world->selector->Tick();
            world->input->EndFrame();
        }
        e.phase = engine::PointerPhase::Up;
        e.position = to;
        world->input->Feed(e);
        world->selector->Tick();
        world->input->EndFrame();
    };
    struct Case {
        CountryId market;
        const char* city;
        CountryId lookAt;  // the view faces this market's centre, so cities lie off the middle
    } cases[] = {{CountryId::US, "New York", CountryId::US}, {CountryId::RU, "Moscow", CountryId::UA},
                 {CountryId::AU, "Sydney", CountryId::AU}, {CountryId::BR, "Sao Paulo", CountryId::BR},
                 {CountryId::IN, "Mumbai", CountryId::CH}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.city);
        world->planet->LookAtNow(world->countries->Find(c.lookAt)->FocusPoint);
        glm::vec3 city = City(c.market, c.city);
        ASSERT_TRUE(world->rig.FacesCamera(city));
        glm::vec2 p = glm::vec2(world->rig.ScreenPointOf(city));
        events.clear();
        tap(p, p);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(events[0].first);
        auto picked = world->HandlePick(events[0].first, events[0].second);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(core::EnumName(*picked), core::EnumName(c.market));
        EXPECT_TRUE(KeyColorsMatch(world->rig.globeMaterial->GetColor("_SelectedColorMask"), world->countries->Find(c.market)->Color));

        events.clear();
        tap(p, p + glm::vec2(1, 0));
        EXPECT_TRUE(events.empty());
    }
    // The selected market glows: draw it for a look.
    engine::WritePng("selected-shot.png", W, H, Shot());
}
