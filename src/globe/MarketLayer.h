#pragma once

#include "engine/render/Texture.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace globe {

// What the market layer shows over the markets besides the mask: the highlight table (a row of
// tints and a row of glows, RGBA, one texel per key index), the selected market with its colour,
// strength and stripes, and how strongly the leaders' colours cover the land.
struct MarketLook {
    const std::vector<std::uint8_t>* table = nullptr;  // KEYS x 2 RGBA, none: no highlights
    float maskStrength = 0.6f;
    int selectedIndex = -1;
    glm::vec3 selectedColor{0.0f};
    float selectedAlpha = 0.0f;
    const engine::Texture* pattern = nullptr;  // the selection's stripes (red channel); none: solid
};

// The globe's market layer baked into one texture at the key map's size, so the planet's shader
// reads the base map and this layer and nothing else. Each texel says how the land there is
// tinted: the ground colour becomes ground * (1 - a) + rgb, with the leader's colour from the
// mask, the highlight and the selection folded in. The glowing edges of highlighted and
// selected markets are not lit by the sun, so they are added after the light: such a texel has
// an alpha of 128 or more, 128 + 32 * (glow colour - 1) + cover in 32 steps; any other texel's
// alpha is its cover in 128 steps.
//
// Only what changed is baked again, in blocks: the texels of a market whose highlight or
// selection changed (its bounding box), and the texels that read a mask texel that changed
// (the mask is smooth, so each mask texel reaches a few key texels around it).
class MarketLayer {
public:
    static constexpr int KEYS = 216;
    static constexpr int GLOWS = 4;
    // Smaller levels of the layer on the device.
    static constexpr int LEVELS = 3;
    static constexpr int BLOCK = 16;

    // keyIndex: one byte a texel (255 no key); borders: 255 on market edges, made from the key
    // map when not given. The mask is taken as it is now (usually empty).
    void Create(engine::TexturePtr keyIndex, engine::TexturePtr borders, const engine::Texture& mask);
    // The mask was sent: the layer takes its new state from it (texels changed since the last
    // send are baked again at the next Update).
    void MaskSent(const engine::Texture& mask);
    // Brings the layer up to date with the look and sends the baked texels. True when anything
    // was baked.
    bool Update(const MarketLook& look);

    const engine::TexturePtr& Layer() const { return _layer; }
    // The glow colours the layer's texels refer to (slot 0 is no glow).
    const std::array<glm::vec3, GLOWS + 1>& Glows() const { return _glows; }
    // Texels baked so far (benchmarks and tests watch the work).
    size_t BakedTexels() const { return _baked; }

    // The packed texel of a market texel (exposed for tests).
    static std::array<std::uint8_t, 4> Pack(glm::vec3 tint, float cover, int glowSlot);

private:
    // Everything that decides the look of one market's texels apart from the mask.
    struct KeyLook {
        float tint[4] = {0, 0, 0, 0};      // highlight colour and strength
        float selected[4] = {0, 0, 0, 0};  // selection colour and strength; 0: not selected
        const engine::Texture* pattern = nullptr;
        int glowSlot = 0;
        bool operator==(const KeyLook&) const = default;
    };
    void MarkRect(int x0, int y0, int x1, int y1);
    void MarkAll() { MarkRect(0, 0, _width, _height); }
    void BakeBlock(int bx, int by);
    void SendRow(int by);
    bool Edge(int x, int y) const;

    engine::TexturePtr _keyIndex, _borders, _layer;
    int _width = 0, _height = 0;
    int _maskWidth = 0, _maskHeight = 0;
    std::vector<std::uint8_t> _mask;  // the mask as last sent
    // Where each key texel reads the mask: lower texel and weight of the upper one, per column
    // and per row.
    std::vector<int> _mx0, _mx1, _my0, _my1;
    std::vector<float> _ax, _ay;
    std::array<KeyLook, KEYS> _looks{};
    std::array<glm::ivec4, KEYS> _boxes{};  // x0, y0, x1, y1 (exclusive); empty when x1 <= x0
    std::array<glm::vec3, GLOWS + 1> _glows{};
    float _maskStrength = -1.0f;
    int _blocksX = 0, _blocksY = 0;
    std::vector<std::uint8_t> _dirty;
    bool _anyDirty = false;
    bool _warnedGlows = false;
    std::vector<std::uint8_t> _small;  // a smaller level's texels on their way to the device
    size_t _baked = 0;
};

}  // namespace globe
