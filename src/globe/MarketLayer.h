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

// The globe's market layer baked into the planet's own map, so the planet's shader reads one
// texture like a bare textured sphere. Each land texel of the map becomes its ground colour with
// the leader's colour from the mask, the highlight and the selection mixed over it, as the
// shader used to mix them per pixel; the map's smaller levels follow. The glowing edges of
// highlighted and selected markets are not lit by the sun, so they stay apart: a glow map names
// one of 32 glow colours per edge texel, drawn over the planet's cells that hold such markets.
//
// Only what changed is baked again, in blocks: the texels of a market whose highlight or
// selection changed (its bounding box), and the texels that read a mask texel that changed
// (the mask is smooth, so each mask texel reaches a few key texels around it).
class MarketLayer {
public:
    static constexpr int KEYS = 216;
    static constexpr int GLOWS = 32;
    static constexpr int BLOCK = 16;

    // keyIndex: one byte a texel (255 no key); borders: 255 on market edges, found from the key
    // map when not given; map: the planet's map at the key map's size with its CPU pixels. Once
    // it is on the device the layer keeps only the ground of the blocks with land and lets the
    // map's pixels go; a map not on the device (tests) keeps them, baked. cells: the planet
    // mesh's columns and rows. The mask is taken as it is now (usually empty).
    // A map on the device with no pixels (read a band at a time) takes its ground from
    // TakeGround, band by band, before anything is baked.
    bool Create(engine::TexturePtr keyIndex, engine::TexturePtr borders, const engine::Texture& mask,
                engine::TexturePtr map, glm::ivec2 cells);
    // Rows [y0, y1) of the map as it was read (RGBA, the map's width; y0 a multiple of BLOCK).
    void TakeGround(int y0, int y1, const std::uint8_t* rgba);
    MarketLayer() = default;
    MarketLayer(const MarketLayer&) = delete;
    MarketLayer& operator=(const MarketLayer&) = delete;
    ~MarketLayer();
    // The device has made the map's smaller levels (glGenerateMipmap); baking keeps them up to
    // date from then on, on the device.
    void LevelsMade();
    // Makes the map's smaller levels under the next `rows` rows of the full-size map (bands from
    // the top down), so the work can be spread over frames; once the last band is made the
    // levels are kept up to date as with LevelsMade. True when all are made.
    bool MakeLevels(int rows);
    // A new GL context, with the map on the new device again (uploaded from its file, its
    // smaller levels made): the glow map is made again there and every block with land is baked
    // and sent again at the next Update, glows included. The map's pixels go once more.
    void ForgetGpu();
    // The mask was sent: the layer takes its new state from it (texels changed since the last
    // send are baked again at the next Update).
    void MaskSent(const engine::Texture& mask);
    // Brings the map up to date with the look and sends the baked texels. True when anything
    // was baked. With a budget, it stops after the row of blocks that reached that many texels
    // and bakes the rest in later calls (Pending).
    bool Update(const MarketLook& look, size_t budget = 0);
    bool Pending() const { return _anyDirty; }

    const engine::TexturePtr& Map() const { return _map; }
    const engine::TexturePtr& GlowMap() const { return _glowMap; }
    // The glow colour a texel names (0: none), as the glow map holds it.
    int GlowSlotAt(int x, int y) const;
    // The glow colours the glow map names (slot 0 is no glow).
    const std::array<glm::vec3, GLOWS + 1>& Glows() const { return _glows; }
    // The planet's cells (column + row * columns) that hold a glowing market; changes with the
    // highlights and the selection.
    const std::vector<int>& GlowingCells() const { return _glowingCells; }
    unsigned GlowingCellsVersion() const { return _cellsVersion; }
    // Texels baked so far (benchmarks and tests watch the work).
    size_t BakedTexels() const { return _baked; }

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
    // An empty glow map on the device (its texels are made from the key map and the looks
    // whenever a box is sent, so no copy is kept here).
    void MakeGlowMap();
    void BakeBlock(int bx, int by);
    // Bakes and sends the dirty blocks with land of a row of blocks; the columns they span.
    bool BakeRow(int by, int& x0, int& x1);
    void Send(int x0, int y0, int x1, int y1);
    void SendLevels(int x0, int y0, int x1, int y1);
    bool Edge(int x, int y) const;

    engine::TexturePtr _keyIndex, _borders, _map, _glowMap;
    int _width = 0, _height = 0;
    int _maskWidth = 0, _maskHeight = 0;
    std::vector<std::uint8_t> _mask;  // the mask as last sent
    // The ground colour (rgb) of the blocks that hold land, block by block; where each block's
    // ground starts in it (NO_LAND for blocks of open sea).
    static constexpr std::uint32_t NO_LAND = 0xffffffffu;
    std::vector<std::uint8_t> _ground;
    std::vector<std::uint32_t> _groundAt;
    // The row of blocks being baked (RGBA, the map's width); whether the map keeps its pixels.
    std::vector<std::uint8_t> _rows;
    bool _keepPixels = false;
    // Where each key texel reads the mask: lower and upper texel and the upper's weight.
    std::vector<int> _mx0, _mx1, _my0, _my1;
    std::vector<float> _ax, _ay;
    std::array<KeyLook, KEYS> _looks{};
    std::array<glm::ivec4, KEYS> _boxes{};  // x0, y0, x1, y1 (exclusive); empty when x1 <= x0
    std::array<glm::vec3, GLOWS + 1> _glows{};
    // The planet's cells each market has texels in.
    glm::ivec2 _cells{0};
    std::vector<std::vector<int>> _cellsOf;
    std::vector<int> _glowingCells;
    unsigned _cellsVersion = 0;
    float _maskStrength = -1.0f;
    int _blocksX = 0, _blocksY = 0;
    std::vector<std::uint8_t> _dirty;
    bool _anyDirty = false;
    bool _maskEmpty = true;
    bool _warnedGlows = false;
    // The map has its smaller levels; the framebuffers that blit a box from one to the next.
    bool _leveled = false;
    int _leveledRows = 0;  // rows of the full-size map whose smaller levels are made
    unsigned _fbo[2] = {0, 0};
    std::vector<std::uint8_t> _rect;  // texels on their way to the device
    size_t _baked = 0;
};

}  // namespace globe
