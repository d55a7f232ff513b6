// The baked market layer (no GL needed): each map texel shows what the mask, the highlights and
// the selection make of the ground there, glowing edges name their glow colour, and a change
// bakes again only the texels it reaches.
#include "globe/MarketLayer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstring>

using globe::MarketLayer;
using globe::MarketLook;

namespace {

constexpr int W = 64, H = 32, MW = 16, MH = 8;
constexpr int SEA = 255, WEST = 0, EAST = 1;

const glm::vec3 GROUND(0.2f, 0.5f, 0.3f);

glm::vec3 Shown(const engine::Texture& map, int x, int y) {
    const std::uint8_t* p = &map.Pixels()[(static_cast<size_t>(y) * W + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}
int GlowSlot(const MarketLayer& layer, int x, int y) { return layer.GlowSlotAt(x, y); }

struct LayerFixture : ::testing::Test {
    engine::TexturePtr key = std::make_shared<engine::Texture>();
    engine::Texture mask;
    engine::TexturePtr map = std::make_shared<engine::Texture>();
    MarketLayer layer;
    std::vector<std::uint8_t> table = std::vector<std::uint8_t>(MarketLayer::KEYS * 2 * 4, 0);
    MarketLook look;

    // West market: columns 0-31 of rows 0-23; east market: columns 32-63 of rows 0-23; sea below.
    void SetUp() override {
        key->Create(W, H, engine::TextureFormat::R8, {0, 0, 0, 1});
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                key->Pixels()[static_cast<size_t>(y) * W + x] = y >= 24 ? SEA : (x < 32 ? WEST : EAST);
        mask.Create(MW, MH, engine::TextureFormat::Rgba8, {0, 0, 0, 0});
        map->Create(W, H, engine::TextureFormat::Rgba8, {GROUND.r, GROUND.g, GROUND.b, 1});
        ASSERT_TRUE(layer.Create(key, nullptr, mask, map, {8, 4}));
        look.table = &table;
        look.maskStrength = 0.6f;
        layer.Update(look);
    }
    void Paint(int x0, int x1, engine::Color c) {
        for (int y = 0; y < MH; ++y)
            for (int x = x0; x < x1; ++x) mask.SetPixel(x, y, c);
        layer.MaskSent(mask);
    }
    void Highlight(int index, engine::Color c) {
        const std::uint32_t packed = engine::PackRgba8(c);
        std::memcpy(&table[static_cast<size_t>(index) * 4], &packed, 4);
        std::memcpy(&table[static_cast<size_t>(MarketLayer::KEYS + index) * 4], &packed, 4);
    }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance) {
    EXPECT_LT(glm::distance(a, b), tolerance)
        << a.r << "," << a.g << "," << a.b << " vs " << b.r << "," << b.g << "," << b.b;
}

}  // namespace

// Each layer of the look over the ground as the planet's shader used to mix them one after the
// other: the leader's colour at the mask strength, then a quarter of the highlight, then the
// selection at 0.6 of its strength; glowing edges carry the highlight's and the selection's glow.
TEST_F(LayerFixture, TexelsComposeTheLeaderTheHighlightAndTheSelection) {
    const glm::vec3 ground = GROUND;
    const glm::vec3 leader(0.9f, 0.6f, 0.0f), hl(0.3f, 0.8f, 1.0f), sel(0.55f, 0.85f, 1.0f);
    Paint(0, MW, {leader.r, leader.g, leader.b, 1});
    Highlight(EAST, {hl.r, hl.g, hl.b, 1});
    Highlight(WEST, {hl.r, hl.g, hl.b, 1});
    look.selectedIndex = WEST;
    look.selectedColor = sel;
    look.selectedAlpha = 0.5f;
    EXPECT_TRUE(layer.Update(look));

    glm::vec3 painted = glm::mix(ground, leader, 0.6f);
    glm::vec3 highlighted = glm::mix(painted, hl, 0.25f);
    glm::vec3 selected = glm::mix(highlighted, sel, 0.5f * 0.6f);
    struct Case {
        const char* what;
        int x, y;
        glm::vec3 expected;
        bool glows;
    } cases[] = {{"east inside", 48, 10, highlighted, false},
                 {"west inside", 16, 10, selected, false},
                 {"east at the border", 32, 10, highlighted, true},
                 {"west at the coast", 16, 23, selected, true},
                 {"sea", 16, 28, ground, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(Shown(*map, c.x, c.y), c.expected, 0.01f);
        EXPECT_EQ(GlowSlot(layer, c.x, c.y) > 0, c.glows);
    }
    // Two glow colours: the highlight's alone (east) and highlight plus selection (west).
    const int east = GlowSlot(layer, 32, 10), west = GlowSlot(layer, 31, 10);
    ASSERT_GT(east, 0);
    ASSERT_GT(west, 0);
    ExpectNear(layer.Glows()[east], hl * 0.8f, 0.01f);
    ExpectNear(layer.Glows()[west], hl * 0.8f + sel * 1.2f, 0.01f);
    // The glow is drawn over the cells of both markets (the upper three rows of cells) only.
    EXPECT_EQ(layer.GlowingCells().size(), 8u * 3u);
}

// A highlight bakes its own market's texels again, a mask texel the few texels that read it,
// and an unchanged look nothing.
TEST_F(LayerFixture, AChangeBakesOnlyTheTexelsItReaches) {
    size_t before = layer.BakedTexels();
    EXPECT_FALSE(layer.Update(look));
    EXPECT_EQ(layer.BakedTexels(), before);

    Highlight(EAST, {1, 0, 0, 1});
    EXPECT_TRUE(layer.Update(look));
    EXPECT_EQ(layer.BakedTexels() - before, 32u * 24u) << "the east market's texels only";
    EXPECT_EQ(Shown(*map, 16, 10), Shown(*map, 16, 28)) << "the west market is untouched";

    before = layer.BakedTexels();
    mask.SetPixel(2, 2, {0, 0, 1, 1});
    layer.MaskSent(mask);
    EXPECT_TRUE(layer.Update(look));
    const size_t baked = layer.BakedTexels() - before;
    EXPECT_GT(baked, 0u);
    EXPECT_LE(baked, 4u * MarketLayer::BLOCK * MarketLayer::BLOCK);
    EXPECT_GT(glm::distance(Shown(*map, 10, 10), GROUND), 0.1f) << "the painted texel shows";
    SCOPED_TRACE("far from the painted texel nothing changed");
    ExpectNear(Shown(*map, 40, 10), glm::mix(GROUND, glm::vec3(1, 0, 0), 0.25f), 0.01f);
}
