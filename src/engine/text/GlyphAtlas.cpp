/*
 * Packs glyph bitmaps left to right into horizontal shelves of one single-channel texture; a
 * caller reserves a cell, writes its pixels, then asks for its texture coordinates.
 */
#include "engine/text/GlyphAtlas.h"

#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : _size(size) { Clear(); }

void GlyphAtlas::Clear() {
    _texture.Create(_size, _size, TextureFormat::R8);
    _shelfX = 1;
    _shelfY = 1;
    _shelfH = 0;
    // A solid cell at the corner: lets anything sample full coverage from the atlas.
    for (int y = 0; y < 1; ++y) _texture.Pixels()[0] = 255;
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(int w, int h) {
    // The 2 counts one empty pixel on each side, so a 2048 atlas takes glyphs up to 2046 wide.
    if (w + 2 > _size || h + 2 > _size) return std::nullopt;
    // A full shelf closes for good: the next starts below its tallest cell.
    if (_shelfX + w + 1 > _size) {
        _shelfY += _shelfH + 1;
        _shelfX = 1;
        _shelfH = 0;
    }
    if (_shelfY + h + 1 > _size) return std::nullopt;
    glm::ivec2 at{_shelfX, _shelfY};
    _shelfX += w + 1;
    if (h > _shelfH) _shelfH = h;
    return at;
}

void GlyphAtlas::Write(glm::ivec2 at, int w, int h, const std::uint8_t* rows, int pitch) {
    auto& px = _texture.Pixels();
    for (int y = 0; y < h; ++y) std::memcpy(&px[static_cast<size_t>(at.y + y) * _size + at.x], rows + y * pitch, w);
    _texture.MarkDirty(at.x, at.y, w, h);
}

glm::vec4 GlyphAtlas::Uv(glm::ivec2 at, int w, int h) const {
    float s = static_cast<float>(_size);
    return {at.x / s, at.y / s, (at.x + w) / s, (at.y + h) / s};
}

}  // namespace engine
