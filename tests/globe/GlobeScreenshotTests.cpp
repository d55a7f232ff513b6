// The drawn globe on Mesa's software renderer: a saved game's leaders show at known cities, a
// tap at a city picks its market and a one-pixel drag picks nothing.
#include "GlobeFixtures.h"

#include "core/HeadlessGame.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "globe/GlobeScene.h"
#include "globe/LevelGlobe.h"
#include "globe/MarketLayer.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    } cases[] = {{CountryId::US, "Chicago", ORANGE},
                 {CountryId::RU, "Moscow", MAGENTA},
                 {CountryId::AU, "Sydney", SKY},
                 {CountryId::JP, "Tokyo", std::nullopt}};
    std::vector<std::pair<const char*, glm::vec3>> candidates = {{"orange", {ORANGE.R, ORANGE.G, ORANGE.B}},
                                                                 {"sky", {SKY.R, SKY.G, SKY.B}},
                                                                 {"magenta", {MAGENTA.R, MAGENTA.G, MAGENTA.B}},
                                                                 {"black", {0, 0, 0}}};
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
        std::string expected = !c.leader             ? "black"
                               : *c.leader == ORANGE ? "orange"
                               : *c.leader == SKY    ? "sky"
                                                     : "magenta";
        EXPECT_EQ(best, expected) << "painted " << painted.r << "," << painted.g << "," << painted.b;
        // Clearly that colour, not a mix that happens to lie nearest (coastal cities get a
        // little of the sea's glow, so the bound is relative).
        EXPECT_LT(bestDistance, 0.6f * secondDistance);
        engine::WritePng(std::string(c.city) + "-shot.png", W, H, shot);
    }
}

// The window draws only frames that would show something new: a still globe whose markets all
// show their leaders asks for none, and each kind of change asks for one.
TEST_F(GlobeShot, AStillGlobeAsksForNoFrameAndEachChangeAsksForOne) {
    world->planet->LookAtNow(City(CountryId::US, "Chicago"));  // the level's first turn, done
    Shot();
    auto still = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(world->IsAnimating());
        EXPECT_FALSE(world->ShowsChange());
    };
    for (int i = 0; i < 3 * link.countries; ++i) world->filler->PaintStep();  // rounds with nothing to paint
    still("painted");

    // A new leader in Japan: painting runs until Japan shows it all over and the mask is sent.
    SetShare(*saved->Level, CountryId::JP, CountryId::BR, 0.4f);
    EXPECT_TRUE(world->IsAnimating());
    int steps = 0;
    while (world->IsAnimating() && steps < 100000) {
        world->filler->PaintStep();
        ++steps;
    }
    EXPECT_GT(steps, link.countries);
    EXPECT_TRUE(world->ShowsChange()) << "the sent mask is not drawn yet";
    Shot();
    still("Japan repainted");

    // The view turning to a market, the sun moving, a selection.
    world->planet->LookTo(City(CountryId::AU, "Sydney"));
    EXPECT_TRUE(world->IsAnimating());
    world->planet->Tick(0.1f);
    EXPECT_TRUE(world->ShowsChange());
    world->planet->LookAtNow(City(CountryId::AU, "Sydney"));
    Shot();
    still("turned");
    world->sun->Tick(1.0f);
    EXPECT_TRUE(world->ShowsChange());
    Shot();
    world->selector->Select(world->countries->Find(CountryId::RU)->Color);
    EXPECT_TRUE(world->ShowsChange());
    Shot();
    world->highlights.Set(CountryId::US, true, {1, 0, 0, 1});
    EXPECT_TRUE(world->ShowsChange());
    Shot();
    still("after the changes");
}

// The halo's far side behind the planet and the stars on its disc are left out of the draw, and
// the glow over the cells of a glowing market that hold none of its edges; the picture is the
// same to the byte at every view, the planet turned, zoomed in past the screen's edges, zoomed
// out and moved aside.
TEST_F(GlobeShot, LeavingOutWhatShowsNothingChangesNoPixel) {
    auto& rig = world->rig;
    world->selector->Select(world->countries->Find(CountryId::RU)->Color);
    world->highlights.Set(CountryId::US, true, {1, 0, 0, 1});
    world->highlights.Set(CountryId::AU, true, {0.2f, 0.9f, 0.4f, 1});
    const float size = rig.camera.orthographicSize;
    struct View {
        const char* name;
        CountryId market;
        const char* city;
        float zoom;  // of the orthographic size
        glm::vec3 offset;
    };
    for (View v : {View{"Chicago", CountryId::US, "Chicago", 1.0f, {0, 0, 0}},
                   View{"Sydney, near", CountryId::AU, "Sydney", 0.45f, {0, 0, 0}},
                   View{"Tokyo, far", CountryId::JP, "Tokyo", 1.8f, {0, 0, 0}},
                   View{"Moscow, aside", CountryId::RU, "Moscow", 1.0f, {0.7f, -0.3f, 0}}}) {
        SCOPED_TRACE(v.name);
        world->planet->LookAtNow(City(v.market, v.city));
        rig.camera.orthographicSize = size * v.zoom;
        rig.planetPosition = v.offset;
        rig.UpdateCamera();
        world->view.leaveOutHidden = false;
        const auto whole = Shot();
        EXPECT_EQ(world->view.LeftOutTriangles(), 0u);
        world->view.leaveOutHidden = true;
        const auto part = Shot();
        EXPECT_GT(world->view.LeftOutTriangles(), 100u);
        EXPECT_TRUE(part == whole);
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
    } cases[] = {{CountryId::US, "New York", CountryId::US},
                 {CountryId::RU, "Moscow", CountryId::UA},
                 {CountryId::AU, "Sydney", CountryId::AU},
                 {CountryId::BR, "Sao Paulo", CountryId::BR},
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
        EXPECT_TRUE(KeyColorsMatch(world->rig.globeMaterial->GetColor("_SelectedColorMask"),
                                   world->countries->Find(c.market)->Color));

        events.clear();
        tap(p, p + glm::vec2(1, 0));
        EXPECT_TRUE(events.empty());
    }
    // The selected market glows: draw it for a look.
    engine::WritePng("selected-shot.png", W, H, Shot());
}

namespace {

std::shared_ptr<core::ContentSet> FixtureContent() {
    static auto content = core::ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content;
    return content;
}

// A headless game of the test content whose level controller has the globe as its views.
struct LevelGlobeShot : ::testing::Test {
    static inline GlWindow* gl = nullptr;
    static void SetUpTestSuite() { gl = new GlWindow(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    core::HeadlessGame game{FixtureContent()};
    LevelGlobe* views = nullptr;
    GlobeWorld* world = nullptr;

    void SetUp() override {
        ASSERT_TRUE(gl && gl->ok) << "no GL context: " << SDL_GetError();
        ASSERT_TRUE(game.NewGame(core::FractionId::US, core::IndustryId::Cars, 4));
        game.Manager().GameState().CompletedTutorials.push_back(0);  // past the first tutorial's picks
        GlobeOptions o;
        o.globeFolder = std::string(MG_SOURCE_DIR) + "/data/globe";
        o.viewport = {641, 361};
        // A loaded scene, as the level's: its components are live (the effects listen).
        auto& scenes = engine::SceneManager::Main();
        scenes.Register("GlobeTestLevel", [&](engine::SceneBuild& b) {
            b.Step([&](engine::Scene& s) { views = AttachLevelGlobe(s, o); });
        });
        scenes.LoadScene("GlobeTestLevel");
        ASSERT_NE(views, nullptr);
        world = views->World();
        game.StartLevel(views);
    }
    void TearDown() override { engine::SceneManager::Main().UnloadAll(); }
    void Tap(glm::vec2 p) {
        engine::PointerEvent e;
        e.phase = engine::PointerPhase::Down;
        e.position = p;
        world->input->Feed(e);
        world->selector->Tick();
        world->input->EndFrame();
        e.phase = engine::PointerPhase::Up;
        world->input->Feed(e);
        world->selector->Tick();
        world->input->EndFrame();
    }
};

}  // namespace

TEST_F(LevelGlobeShot, TheLevelControllerDrivesTheGlobeAndTakesItsPicks) {
    auto& level = game.Level();
    // The first look turns the view to the player's home.
    ASSERT_TRUE(world->planet->IsTurning());
    for (int i = 0; i < 60 * 30 && world->planet->IsTurning(); ++i) world->planet->Tick(1.0f / 60);
    glm::vec3 home = world->rig.ScreenPointOf(world->countries->Find(CountryId::US)->FocusPoint);
    EXPECT_NEAR(home.x, 320.5f, 2.0f);
    EXPECT_NEAR(home.y, 180.5f, 2.0f);

    // Highlights by market: the player's home and its trading partners, nothing else.
    auto visible = [&](CountryId id) { return world->highlights.Find(id)->Visible(); };
    EXPECT_TRUE(visible(CountryId::US));
    EXPECT_TRUE(visible(CountryId::CA));
    EXPECT_TRUE(visible(CountryId::ME));
    EXPECT_FALSE(visible(CountryId::BR));

    // A tap on a market goes to the level controller, which selects it on the globe.
    world->planet->LookAtNow(world->countries->Find(CountryId::BR)->FocusPoint);
    glm::vec3 saoPaulo{0};
    for (auto& c : world->countries->Find(CountryId::BR)->Cities)
        if (c.CityId() == "Sao Paulo") saoPaulo = c.Point();
    Tap(glm::vec2(world->rig.ScreenPointOf(saoPaulo)));
    EXPECT_EQ(core::EnumName(game.Controller().SelectedCountry), "BR");
    EXPECT_TRUE(KeyColorsMatch(world->rig.globeMaterial->GetColor("_SelectedColorMask"),
                               world->countries->Find(CountryId::BR)->Color));
    // A tap on the sea clears the selection.
    Tap({5, 5});
    EXPECT_EQ(world->rig.globeMaterial->GetColor("_SelectedColorMask"), engine::Color(1, 1, 1, 1));

    // The tutorial's highlight selects the market by its key colour on the globe.
    game.Controller().HighlightSelectedCountry(CountryId::AU);
    EXPECT_TRUE(KeyColorsMatch(world->rig.globeMaterial->GetColor("_SelectedColorMask"),
                               world->countries->Find(CountryId::AU)->Color));

    // The controller's conquests reach the effects once the level's first days are over.
    game.Controller().OnCountryConquered.Raise(CountryId::CA);
    auto shown = [&](CountryId id) {
        for (auto& e : world->conquests->Effects())
            if (e.Country() == id && e.FireworksActive()) return true;
        return false;
    };
    EXPECT_FALSE(shown(CountryId::CA));  // day 0
    game.RunDays(5);
    game.Controller().OnCountryConquered.Raise(CountryId::CA);
    EXPECT_TRUE(shown(CountryId::CA));

    // The painting follows the controller's shown shares: the home market in its leader's colour.
    const core::CountryState* us = level.FindCountry(CountryId::US);
    const core::MarketShare* lead = &us->MarketShare.front();
    for (auto& m : us->MarketShare)
        if (m.Rate > lead->Rate) lead = &m;
    ASSERT_GT(lead->Rate, 0.0f);
    engine::Color leader{1, 1, 1, 1};
    for (const core::UserState* u : level.AllUsers())
        if (u->CountryId == lead->CountryId) leader = ToColor(u->Color());
    auto* entry = world->countries->Find(CountryId::US);
    for (int i = 0; i < (entry->PixelCoordsCount() / 100 + 1) * game.Controller().CountriesCount(); ++i)
        world->filler->PaintStep();
    const PixelCoord& px = entry->PixelCoords.front();
    EXPECT_TRUE(KeyColorsMatch(world->filler->Mask()->GetPixel(px.X, px.Y), leader, 0.01f));
}

namespace {

// The texels of one level of a texture as the device holds them (RGBA).
std::vector<std::uint8_t> ReadLevel(const engine::Texture& t, int level) {
    const int w = std::max(1, t.Width() >> level), h = std::max(1, t.Height() >> level);
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Id(), level);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return px;
}

}  // namespace

// The market layer on the device keeps no copy of the map, yet the device's map and its smaller
// levels show what the same layer bakes on the CPU: exactly at full size, as 2x2 averages below;
// whether the device made the levels at once or the layer blitted them band by band, with a bake
// between the bands.
TEST(MarketLayerOnTheDevice, TheMapAndItsSmallerLevelsShowWhatIsBaked) {
    GlWindow gl;
    ASSERT_TRUE(gl.ok) << "no GL context: " << SDL_GetError();
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "band by band" : "at once");
        constexpr int W = 64, H = 32;
        auto key = std::make_shared<engine::Texture>();
        key->Create(W, H, engine::TextureFormat::R8, {0, 0, 0, 1});
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                key->Pixels()[static_cast<size_t>(y) * W + x] = y >= 24 ? 255 : (x < 40 ? 0 : 1);
        // A ground with some texture to it, so that a wrong texel or a wrong average shows.
        auto makeMap = [&] {
            auto map = std::make_shared<engine::Texture>();
            map->Create(W, H, engine::TextureFormat::Rgba8, {0, 0, 0, 1});
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) map->SetPixel(x, y, {(x * 4) / 255.0f, (y * 8) / 255.0f, 0.3f, 1});
            return map;
        };
        engine::Texture mask;
        mask.Create(16, 8, engine::TextureFormat::Rgba8, {0, 0, 0, 0});
        auto cpuMap = makeMap(), gpuMap = makeMap();
        gpuMap->SetSmooth(true);
        gpuMap->ReserveMipLevels(bands);
        gpuMap->Upload();
        if (!bands) gpuMap->GenerateMipmaps();
        MarketLayer cpu, gpu;
        ASSERT_TRUE(cpu.Create(key, nullptr, mask, cpuMap, {8, 4}));
        ASSERT_TRUE(gpu.Create(key, nullptr, mask, gpuMap, {8, 4}));
        EXPECT_TRUE(gpuMap->Pixels().empty()) << "the map's pixels are let go once it is on the device";
        if (bands)
            EXPECT_FALSE(gpu.MakeLevels(8)) << "the first of four bands";
        else
            gpu.LevelsMade();

        std::vector<std::uint8_t> table(MarketLayer::KEYS * 2 * 4, 0);
        MarketLook look;
        look.table = &table;
        // The west market painted red over part of it, the east one highlighted.
        for (int y = 0; y < 8; ++y)
            for (int x = 2; x < 8; ++x) mask.SetPixel(x, y, {1, 0, 0, 1});
        const std::uint32_t blue = engine::PackRgba8({0, 0, 1, 1});
        std::memcpy(&table[4], &blue, 4);
        for (MarketLayer* layer : {&cpu, &gpu}) {
            layer->MaskSent(mask);
            EXPECT_TRUE(layer->Update(look));
        }
        if (bands) {
            int more = 0;
            while (!gpu.MakeLevels(8)) ++more;
            EXPECT_EQ(more, 2) << "four bands of eight rows";
            gpuMap->UseMipLevels();
        }
        const auto& want = cpuMap->Pixels();
        std::vector<std::uint8_t> level = ReadLevel(*gpuMap, 0);
        int differing = 0;
        for (size_t i = 0; i < want.size(); i += 4) differing += std::memcmp(&want[i], &level[i], 3) != 0;
        EXPECT_EQ(differing, 0) << "full-size texels differ from the CPU's bake";
        EXPECT_NE(want[(10 * W + 16) * 4], makeMap()->Pixels()[(10 * W + 16) * 4]) << "the paint shows at all";

        // Each smaller level is the 2x2 average of the one before as the device has it, down to one
        // texel (the device may round the other way).
        std::vector<int> above(want.begin(), want.end());
        int w = W, h = H;
        for (int l = 1; w > 1 || h > 1; ++l) {
            SCOPED_TRACE(l);
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            level = ReadLevel(*gpuMap, l);
            std::vector<int> avg(static_cast<size_t>(nw) * nh * 4);
            int worst = 0;
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x)
                    for (int c = 0; c < 3; ++c) {
                        auto at = [&](int ax, int ay) {
                            return above[(static_cast<size_t>(std::min(ay, h - 1)) * w + std::min(ax, w - 1)) * 4 + c];
                        };
                        const size_t i = (static_cast<size_t>(y) * nw + x) * 4 + c;
                        avg[i] = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                  at(2 * x + 1, 2 * y + 1) + 2) /
                                 4;
                        worst = std::max(worst, std::abs(avg[i] - level[i]));
                    }
            EXPECT_LE(worst, 1);
            above.assign(level.begin(), level.end());
            w = nw;
            h = nh;
        }
    }
}

// A new GL context (a phone's app sent to the background and back): the glow map the market
// layer keeps only on the device comes back, with the same glowing edges, once the map is on
// the new device again.
TEST(MarketLayerOnTheDevice, TheGlowMapComesBackOnANewContext) {
    constexpr int W = 64, H = 32;
    auto key = std::make_shared<engine::Texture>();
    key->Create(W, H, engine::TextureFormat::R8, {0, 0, 0, 1});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) key->Pixels()[static_cast<size_t>(y) * W + x] = y >= 24 ? 255 : (x < 40 ? 0 : 1);
    auto map = std::make_shared<engine::Texture>();
    // As the game reads the map again from its file on a new context.
    auto onDevice = [&] {
        map->Create(W, H, engine::TextureFormat::Rgba8, {0.1f, 0.3f, 0.6f, 1});
        map->ReserveMipLevels(true);
        map->Upload();
        map->GenerateMipmaps();
    };
    auto glows = [](const engine::Texture& glow) {
        std::vector<std::uint8_t> rgba = ReadLevel(glow, 0), red(rgba.size() / 4);
        for (size_t i = 0; i < red.size(); ++i) red[i] = rgba[i * 4];
        return red;
    };
    engine::Texture mask;
    mask.Create(16, 8, engine::TextureFormat::Rgba8, {0, 0, 0, 0});
    std::vector<std::uint8_t> table(MarketLayer::KEYS * 2 * 4, 0);
    // The east market highlighted with a glow, the west one selected.
    const std::uint32_t blue = engine::PackRgba8({0, 0, 1, 1}), glow = engine::PackRgba8({1, 1, 0, 1});
    std::memcpy(&table[4], &blue, 4);
    std::memcpy(&table[(MarketLayer::KEYS + 1) * 4], &glow, 4);
    MarketLook look;
    look.table = &table;
    look.selectedIndex = 0;
    look.selectedColor = {1, 0, 0};
    look.selectedAlpha = 0.5f;

    MarketLayer layer;
    std::vector<std::uint8_t> before, mapBefore;
    {
        GlWindow gl;
        ASSERT_TRUE(gl.ok) << "no GL context: " << SDL_GetError();
        onDevice();
        ASSERT_TRUE(layer.Create(key, nullptr, mask, map, {8, 4}));
        layer.LevelsMade();
        layer.Update(look);
        before = glows(*layer.GlowMap());
        mapBefore = ReadLevel(*map, 0);
    }
    ASSERT_EQ(before.size(), static_cast<size_t>(W) * H);
    int slots[3] = {0, 0, 0};
    for (std::uint8_t v : before) ++slots[std::min<int>(v, 2)];
    EXPECT_GT(slots[1], 0) << "one market's edges glow in one colour";
    EXPECT_GT(slots[2], 0) << "and the other's in another";

    GlWindow gl;
    ASSERT_TRUE(gl.ok) << "no GL context: " << SDL_GetError();
    map->ForgetGpu();
    onDevice();
    layer.ForgetGpu();
    EXPECT_TRUE(map->Pixels().empty()) << "the map's pixels go again once it is on the device";
    layer.Update(look);
    EXPECT_TRUE(glows(*layer.GlowMap()) == before);
    EXPECT_TRUE(ReadLevel(*map, 0) == mapBefore) << "the baked markets are on the new device's map too";
}

// The game's base map read a band of rows a frame straight to the device, its smaller levels
// blitted band by band, is on the device what the map read whole with its levels made by the
// device is, markets painted over both: the same texels at full size, the smaller levels within
// one step of rounding.
TEST(GlobeViewOnTheDevice, ABaseMapReadByRowsIsTheMapReadWhole) {
    GlWindow gl;
    ASSERT_TRUE(gl.ok) << "no GL context: " << SDL_GetError();
    const std::string folder = std::string(MG_SOURCE_DIR) + "/data/globe";
    GlobeRig rigWhole, rigRows;
    GlobeView whole, byRows;
    ASSERT_TRUE(whole.Create(rigWhole, *ReadGlobeMaps(folder)));
    auto maps = ReadGlobeMaps(folder, true);
    ASSERT_FALSE(maps->baseMap) << "the base map is not decoded on the side";
    ASSERT_TRUE(byRows.Create(rigRows, *maps, true));
    int frames = 0;
    while (!byRows.FinishBaseMap(256) && frames < 100) ++frames;
    EXPECT_EQ(frames, 8 + 7) << "eight bands of rows, then eight bands of smaller levels";
    // Every market painted, so every land texel is baked from the ground each layer took.
    engine::RenderTarget target;
    ASSERT_TRUE(target.Create(64, 64));
    for (auto [view, rig] : {std::pair{&whole, &rigWhole}, std::pair{&byRows, &rigRows}}) {
        engine::Texture& mask = *view->Mask();
        for (int y = 0; y < mask.Height(); ++y)
            for (int x = 0; x < mask.Width(); ++x) mask.SetPixel(x, y, {0.8f, 0.2f, 0.1f, 1});
        view->SendMask(mask);
        rig->viewport = {64, 64};
        target.Bind();
        view->Draw(*rig, nullptr, nullptr, nullptr, nullptr);
    }
    const auto a = whole.GlobeMaterial()->GetTexture("_MainTex"), b = byRows.GlobeMaterial()->GetTexture("_MainTex");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Size(), b->Size());
    for (int level : {0, 1, 3, 8, 12}) {
        SCOPED_TRACE(level);
        const auto pa = ReadLevel(*a, level), pb = ReadLevel(*b, level);
        int worst = 0;
        for (size_t i = 0; i < pa.size(); ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
        EXPECT_LE(worst, level == 0 ? 0 : 1);
    }
}
