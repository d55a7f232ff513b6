// The baked market layer (no GL needed): each map texel shows what the mask, the highlights and
// the selection make of the ground there, glowing edges name their glow colour, and a change
// bakes again only the texels it reaches.
#include "globe/MarketLayer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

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

namespace {

// The look of one land texel worked out the plain way, texel by texel, as the planet's shader
// mixed it: the mask filtered bilinearly with clamped edges, then the highlight, then the
// selection with its repeating stripes.
struct PlainBake {
    int w, h, mw, mh;
    const std::vector<std::uint8_t>& mask;

    static void Reads(int i, int to, int from, int& lo, int& hi, float& weight) {
        const float f = (static_cast<float>(i) + 0.5f) * (static_cast<float>(from) / static_cast<float>(to)) - 0.5f;
        const float base = std::floor(f);
        weight = f - base;
        lo = std::clamp(static_cast<int>(base), 0, from - 1);
        hi = std::clamp(static_cast<int>(base) + 1, 0, from - 1);
    }
    static float Stripes(const engine::Texture& t, float x, float y) {
        const int tw = t.Width(), th = t.Height();
        const float fx = std::floor(x), fy = std::floor(y);
        auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
        auto at = [&](int cx, int cy) {
            return t.Pixels()[static_cast<size_t>(wrap(cy, th)) * tw + wrap(cx, tw)] / 255.0f;
        };
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * (x - fx);
        const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * (x - fx);
        return top + (bottom - top) * (y - fy);
    }
    glm::vec3 operator()(int x, int y, const std::uint8_t* ground, const std::uint8_t* tint, const MarketLook& look,
                         bool selected) const {
        int x0, x1, y0, y1;
        float ax, ay;
        Reads(x, w, mw, x0, x1, ax);
        Reads(y, h, mh, y0, y1, ay);
        glm::vec4 m;
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int cx, int cy) { return mask[(static_cast<size_t>(cy) * mw + cx) * 4 + c]; };
            const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * ax;
            const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * ax;
            m[c] = (top + (bottom - top) * ay) * (1.0f / 255.0f);
        }
        float keep = 1.0f;
        glm::vec3 over(0.0f);
        if (m.a > 0.004f) {
            const float s = look.maskStrength * std::clamp(m.a * 1.5f, 0.0f, 1.0f);
            keep = 1.0f - s;
            over = glm::vec3(m) / m.a * s;
        }
        if (tint[3] > 0) {
            const float t = 0.25f * (tint[3] / 255.0f);
            keep *= 1.0f - t;
            over = over * (1.0f - t) + glm::vec3(tint[0] / 255.0f, tint[1] / 255.0f, tint[2] / 255.0f) * t;
        }
        if (selected && look.selectedAlpha > 0.0f) {
            float pattern = 1.0f;
            if (look.pattern)
                pattern = Stripes(*look.pattern, (x + 0.5f) / w * 64.0f * look.pattern->Width() - 0.5f,
                                  (y + 0.5f) / h * 32.0f * look.pattern->Height() - 0.5f);
            const float t = look.selectedAlpha * pattern * 0.6f;
            keep *= 1.0f - t;
            over = over * (1.0f - t) + look.selectedColor * t;
        }
        glm::vec3 out;
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<float>(
                static_cast<std::uint8_t>(std::clamp(ground[c] * keep + over[c] * 255.0f + 0.5f, 0.0f, 255.0f)));
        return out;
    }
};

}  // namespace

// Every texel of a map whose size is no multiple of the blocks, under a patchy mask (clear,
// faint and covered texels), highlights of every strength and a selection with and without
// stripes, comes out exactly as the plain texel-by-texel mix makes it.
TEST(MarketLayerBake, EveryTexelMatchesThePlainMix) {
    constexpr int BW = 100, BH = 50, BMW = 23, BMH = 11;
    std::mt19937 random(7);
    auto byte = [&]() { return static_cast<std::uint8_t>(random() % 256); };
    auto key = std::make_shared<engine::Texture>();
    key->Create(BW, BH, engine::TextureFormat::R8, {0, 0, 0, 1});
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x)
            key->Pixels()[static_cast<size_t>(y) * BW + x] =
                (x + y) % 17 == 0 ? SEA : static_cast<std::uint8_t>((x / 9 + (y / 7) * 3) % 6);
    engine::Texture mask;
    mask.Create(BMW, BMH, engine::TextureFormat::Rgba8, {0, 0, 0, 0});
    auto map = std::make_shared<engine::Texture>();
    map->Create(BW, BH, engine::TextureFormat::Rgba8, {0, 0, 0, 1});
    for (auto& p : map->Pixels()) p = byte();
    const std::vector<std::uint8_t> ground = map->Pixels();
    auto stripes = std::make_shared<engine::Texture>();
    stripes->Create(8, 4, engine::TextureFormat::R8, {0, 0, 0, 1});
    for (auto& p : stripes->Pixels()) p = byte();
    MarketLayer layer;
    ASSERT_TRUE(layer.Create(key, nullptr, mask, map, {4, 2}));

    std::vector<std::uint8_t> table(MarketLayer::KEYS * 2 * 4, 0);
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < 4; ++c) table[static_cast<size_t>(i) * 4 + c] = byte();
    table[3] = 0;          // market 0: a colour but no strength
    table[3 * 4 + 3] = 0;  // market 3: selected only
    table[4 * 4 + 3] = 255;
    struct Case {
        const char* what;
        bool painted;
        int selected;
        const engine::Texture* pattern;
    } cases[] = {{"the bare ground", false, -1, nullptr},
                 {"highlights only", false, -2, nullptr},
                 {"a patchy mask", true, -1, nullptr},
                 {"a selection", true, 3, nullptr},
                 {"a striped selection", true, 4, stripes.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.painted) {
            for (int y = 0; y < BMH; ++y)
                for (int x = 0; x < BMW; ++x) {
                    // A third clear, a few barely there, the rest covered (premultiplied).
                    const int kind = static_cast<int>(random() % 6);
                    const std::uint8_t a = kind < 2 ? 0 : kind == 2 ? static_cast<std::uint8_t>(random() % 3) : byte();
                    std::uint8_t* p = &mask.Pixels()[(static_cast<size_t>(y) * BMW + x) * 4];
                    for (int k = 0; k < 3; ++k) p[k] = a ? static_cast<std::uint8_t>(random() % (a + 1)) : 0;
                    p[3] = a;
                }
            layer.MaskSent(mask);
        }
        MarketLook look;
        look.table = c.selected == -1 && !c.painted ? nullptr : &table;
        look.maskStrength = 0.7f;
        look.selectedIndex = c.selected;
        look.selectedColor = {0.9f, 0.35f, 0.1f};
        look.selectedAlpha = 0.8f;
        look.pattern = c.pattern;
        layer.Update(look);
        const std::vector<std::uint8_t> none(4, 0);
        const PlainBake plain{BW, BH, BMW, BMH, mask.Pixels()};
        int wrong = 0;
        for (int y = 0; y < BH; ++y)
            for (int x = 0; x < BW; ++x) {
                const size_t at = static_cast<size_t>(y) * BW + x;
                const int idx = key->Pixels()[at];
                const std::uint8_t* g = &ground[at * 4];
                glm::vec3 expected(g[0], g[1], g[2]);
                if (idx != SEA)
                    expected = plain(x, y, g, look.table ? &table[static_cast<size_t>(idx) * 4] : none.data(), look,
                                     idx == c.selected);
                const std::uint8_t* shown = &map->Pixels()[at * 4];
                if (glm::vec3(shown[0], shown[1], shown[2]) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "texel " << x << "," << y << " shows " << int(shown[0]) << "," << int(shown[1])
                                  << "," << int(shown[2]) << " for " << expected.r << "," << expected.g << ","
                                  << expected.b;
            }
        EXPECT_EQ(wrong, 0);
    }
}
