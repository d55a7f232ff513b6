#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>

namespace engine {

// One texture that holds every rasterised glyph, packed in shelves. Glyphs never move once
// placed, so text already laid out stays valid while new glyphs arrive; the batch uploads the
// rows that changed before it draws.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 2048);

    // Reserves a w x h cell (with a one-pixel gap); empty when the atlas is full.
    std::optional<glm::ivec2> Reserve(int w, int h);
    // Copies 8-bit coverage rows into a reserved cell.
    void Write(glm::ivec2 at, int w, int h, const std::uint8_t* rows, int pitch);
    // Texture coordinates of a cell.
    glm::vec4 Uv(glm::ivec2 at, int w, int h) const;
    Texture& GetTexture() { return _texture; }
    int Size() const { return _size; }
    // Forgets every glyph (the font cache must be cleared too).
    void Clear();

private:
    int _size;
    Texture _texture;
    int _shelfX = 1, _shelfY = 1, _shelfH = 0;
};

}  // namespace engine
