#include "globe/MarketLayer.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace globe {

namespace {

// Where the texels of a map `to` texels wide read a smooth map `from` texels wide, as the
// device samples it with its edges clamped: the lower and upper texel and the upper's weight.
void Sampling(int to, int from, std::vector<int>& lower, std::vector<int>& upper, std::vector<float>& weight) {
    lower.resize(to);
    upper.resize(to);
    weight.resize(to);
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float f = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const float base = std::floor(f);
        weight[i] = f - base;
        lower[i] = std::clamp(static_cast<int>(base), 0, from - 1);
        upper[i] = std::clamp(static_cast<int>(base) + 1, 0, from - 1);
    }
}

int Quantise(float v, float levels) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * levels + 0.5f); }

// The red channel of a repeating smooth texture at texel coordinates (x, y), filtered as the
// device filters it.
float SampleRepeat(const engine::Texture& t, float x, float y) {
    const auto& px = t.Pixels();
    const int w = t.Width(), h = t.Height();
    const int channels = t.Format() == engine::TextureFormat::R8 ? 1 : 4;
    if (px.size() != static_cast<size_t>(w) * h * channels) return 1.0f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float ax = x - fx, ay = y - fy;
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const int x0 = wrap(static_cast<int>(fx), w), x1 = wrap(static_cast<int>(fx) + 1, w);
    const int y0 = wrap(static_cast<int>(fy), h), y1 = wrap(static_cast<int>(fy) + 1, h);
    auto at = [&](int cx, int cy) { return px[(static_cast<size_t>(cy) * w + cx) * channels] / 255.0f; };
    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * ax;
    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * ax;
    return top + (bottom - top) * ay;
}

}  // namespace

std::array<std::uint8_t, 4> MarketLayer::Pack(glm::vec3 tint, float cover, int glowSlot) {
    std::array<std::uint8_t, 4> out{};
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(Quantise(tint[c], 255.0f));
    if (glowSlot > 0)
        out[3] = static_cast<std::uint8_t>(128 + 32 * (std::min(glowSlot, GLOWS) - 1) + Quantise(cover, 31.0f));
    else
        out[3] = static_cast<std::uint8_t>(Quantise(cover, 127.0f));
    return out;
}

void MarketLayer::Create(engine::TexturePtr keyIndex, engine::TexturePtr borders, const engine::Texture& mask) {
    _keyIndex = std::move(keyIndex);
    _borders = std::move(borders);
    if (_borders && _borders->Pixels().size() != _keyIndex->Pixels().size()) _borders.reset();
    _width = _keyIndex->Width();
    _height = _keyIndex->Height();
    _layer = std::make_shared<engine::Texture>();
    _layer->Create(_width, _height, engine::TextureFormat::Rgba8, {0, 0, 0, 0});
    _layer->SetSmooth(false);
    if (engine::gl::IsLoaded()) _layer->Upload();
    // Smaller levels, each taking every other texel of the one before, read without filtering:
    // far from the globe the reads stay close together (the layer's bits must not be averaged).
    if (_layer->Id()) {
        glBindTexture(GL_TEXTURE_2D, _layer->Id());
        std::vector<std::uint8_t> zeros(static_cast<size_t>(_width) * _height, 0);
        for (int level = 1; level <= LEVELS; ++level)
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, std::max(1, _width >> level), std::max(1, _height >> level), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, LEVELS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    }
    _maskWidth = mask.Width();
    _maskHeight = mask.Height();
    _mask = mask.Pixels();
    _mask.resize(static_cast<size_t>(_maskWidth) * _maskHeight * 4, 0);
    Sampling(_width, _maskWidth, _mx0, _mx1, _ax);
    Sampling(_height, _maskHeight, _my0, _my1, _ay);
    _blocksX = (_width + BLOCK - 1) / BLOCK;
    _blocksY = (_height + BLOCK - 1) / BLOCK;
    _dirty.assign(static_cast<size_t>(_blocksX) * _blocksY, 0);
    _looks.fill(KeyLook{});
    _glows.fill(glm::vec3(0.0f));
    _maskStrength = -1.0f;
    _baked = 0;
    // Where each market lies, so a change of its look bakes only its own texels again.
    _boxes.fill(glm::ivec4(_width, _height, 0, 0));
    const auto& key = _keyIndex->Pixels();
    if (key.size() != static_cast<size_t>(_width) * _height) return;
    for (int y = 0; y < _height; ++y) {
        const std::uint8_t* row = &key[static_cast<size_t>(y) * _width];
        for (int x = 0; x < _width; ++x) {
            if (row[x] >= KEYS) continue;
            glm::ivec4& b = _boxes[row[x]];
            b = {std::min(b.x, x), std::min(b.y, y), std::max(b.z, x + 1), std::max(b.w, y + 1)};
        }
    }
    // The layer made above is empty; anything the mask already shows is baked at the first Update.
    MarkAll();
}

void MarketLayer::MarkRect(int x0, int y0, int x1, int y1) {
    x0 = std::clamp(x0, 0, _width);
    x1 = std::clamp(x1, 0, _width);
    y0 = std::clamp(y0, 0, _height);
    y1 = std::clamp(y1, 0, _height);
    if (x1 <= x0 || y1 <= y0) return;
    for (int by = y0 / BLOCK; by <= (y1 - 1) / BLOCK; ++by)
        std::memset(&_dirty[static_cast<size_t>(by) * _blocksX + x0 / BLOCK], 1, (x1 - 1) / BLOCK - x0 / BLOCK + 1);
    _anyDirty = true;
}

void MarketLayer::MaskSent(const engine::Texture& mask) {
    const auto& px = mask.Pixels();
    if (mask.Width() != _maskWidth || mask.Height() != _maskHeight || px.size() != _mask.size()) return;
    const float sx = static_cast<float>(_width) / _maskWidth, sy = static_cast<float>(_height) / _maskHeight;
    // A mask texel is read by the key texels whose sampling point lies less than one mask texel
    // from its centre.
    auto reach = [](int m, float s, int& lo, int& hi) {
        lo = static_cast<int>(std::floor((m - 0.5f) * s - 0.5f));
        hi = static_cast<int>(std::ceil((m + 1.5f) * s - 0.5f)) + 1;
    };
    for (int my = 0; my < _maskHeight; ++my) {
        const size_t row = static_cast<size_t>(my) * _maskWidth * 4;
        if (std::memcmp(&px[row], &_mask[row], static_cast<size_t>(_maskWidth) * 4) == 0) continue;
        int y0 = 0, y1 = 0;
        reach(my, sy, y0, y1);
        for (int mx = 0; mx < _maskWidth; ++mx) {
            const size_t i = row + static_cast<size_t>(mx) * 4;
            if (std::memcmp(&px[i], &_mask[i], 4) == 0) continue;
            int x0 = 0, x1 = 0;
            reach(mx, sx, x0, x1);
            MarkRect(x0, y0, x1, y1);
        }
        std::memcpy(&_mask[row], &px[row], static_cast<size_t>(_maskWidth) * 4);
    }
}

bool MarketLayer::Edge(int x, int y) const {
    if (_borders) return _borders->Pixels()[static_cast<size_t>(y) * _width + x] != 0;
    const auto& k = _keyIndex->Pixels();
    const std::uint8_t self = k[static_cast<size_t>(y) * _width + x];
    auto at = [&](int cx, int cy) { return k[static_cast<size_t>(cy) * _width + cx]; };
    return at(std::max(x - 2, 0), y) != self || at(std::min(x + 2, _width - 1), y) != self ||
           at(x, std::max(y - 2, 0)) != self || at(x, std::min(y + 2, _height - 1)) != self;
}

void MarketLayer::BakeBlock(int bx, int by) {
    const auto& key = _keyIndex->Pixels();
    auto& out = _layer->Pixels();
    const int x0 = bx * BLOCK, x1 = std::min(x0 + BLOCK, _width);
    const int y0 = by * BLOCK, y1 = std::min(y0 + BLOCK, _height);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* m0 = &_mask[static_cast<size_t>(_my0[y]) * _maskWidth * 4];
        const std::uint8_t* m1 = &_mask[static_cast<size_t>(_my1[y]) * _maskWidth * 4];
        const float ay = _ay[y];
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* o = &out[(static_cast<size_t>(y) * _width + x) * 4];
            const int idx = key[static_cast<size_t>(y) * _width + x];
            if (idx >= KEYS) {
                std::memset(o, 0, 4);
                continue;
            }
            ++_baked;
            // The mask, filtered as the device would at this texel's centre (premultiplied).
            const int a = _mx0[x] * 4, b = _mx1[x] * 4;
            const float ax = _ax[x];
            float m[4];
            for (int c = 0; c < 4; ++c) {
                const float top = m0[a + c] + (m0[b + c] - m0[a + c]) * ax;
                const float bottom = m1[a + c] + (m1[b + c] - m1[a + c]) * ax;
                m[c] = (top + (bottom - top) * ay) * (1.0f / 255.0f);
            }
            // The ground keeps `keep` of itself and gets `tint` on top.
            float keep = 1.0f;
            glm::vec3 tint(0.0f);
            if (m[3] > 0.004f) {
                const float w = _maskStrength * std::clamp(m[3] * 1.5f, 0.0f, 1.0f);
                keep = 1.0f - w;
                tint = glm::vec3(m[0], m[1], m[2]) / m[3] * w;
            }
            const KeyLook& look = _looks[idx];
            if (look.tint[3] > 0.0f) {
                const float t = 0.25f * look.tint[3];
                keep *= 1.0f - t;
                tint = tint * (1.0f - t) + glm::vec3(look.tint[0], look.tint[1], look.tint[2]) * t;
            }
            if (look.selected[3] > 0.0f) {
                float pattern = 1.0f;
                if (look.pattern) {
                    const float u = (x + 0.5f) / _width, v = (y + 0.5f) / _height;
                    pattern = SampleRepeat(*look.pattern, u * 64.0f * look.pattern->Width() - 0.5f,
                                           v * 32.0f * look.pattern->Height() - 0.5f);
                }
                const float t = look.selected[3] * pattern * 0.6f;
                keep *= 1.0f - t;
                tint = tint * (1.0f - t) + glm::vec3(look.selected[0], look.selected[1], look.selected[2]) * t;
            }
            const int slot = look.glowSlot > 0 && Edge(x, y) ? look.glowSlot : 0;
            const auto packed = Pack(tint, 1.0f - keep, slot);
            std::memcpy(o, packed.data(), 4);
        }
    }
}

void MarketLayer::SendRow(int by) {
    // The dirty blocks of one row of blocks, from the first to the last, in one call.
    const std::uint8_t* row = &_dirty[static_cast<size_t>(by) * _blocksX];
    int first = -1, last = -1;
    for (int bx = 0; bx < _blocksX; ++bx)
        if (row[bx]) {
            if (first < 0) first = bx;
            last = bx;
        }
    if (first < 0) return;
    for (int bx = first; bx <= last; ++bx)
        if (row[bx]) BakeBlock(bx, by);
    std::memset(&_dirty[static_cast<size_t>(by) * _blocksX], 0, _blocksX);
    if (!_layer->Id()) return;
    const int x0 = first * BLOCK, x1 = std::min((last + 1) * BLOCK, _width);
    const int y0 = by * BLOCK, y1 = std::min(y0 + BLOCK, _height);
    glBindTexture(GL_TEXTURE_2D, _layer->Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, _width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                    &_layer->Pixels()[(static_cast<size_t>(y0) * _width + x0) * 4]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    std::vector<std::uint8_t>& small = _small;
    for (int level = 1; level <= LEVELS; ++level) {
        const int lw = std::max(1, _width >> level), lh = std::max(1, _height >> level);
        const int sx0 = std::min(x0 >> level, lw - 1), sx1 = std::clamp((x1 + (1 << level) - 1) >> level, sx0 + 1, lw);
        const int sy0 = std::min(y0 >> level, lh - 1), sy1 = std::clamp((y1 + (1 << level) - 1) >> level, sy0 + 1, lh);
        small.resize(static_cast<size_t>(sx1 - sx0) * (sy1 - sy0) * 4);
        size_t o = 0;
        for (int y = sy0; y < sy1; ++y)
            for (int x = sx0; x < sx1; ++x, o += 4) {
                const int fx = std::min(x << level, _width - 1), fy = std::min(y << level, _height - 1);
                std::memcpy(&small[o], &_layer->Pixels()[(static_cast<size_t>(fy) * _width + fx) * 4], 4);
            }
        glTexSubImage2D(GL_TEXTURE_2D, level, sx0, sy0, sx1 - sx0, sy1 - sy0, GL_RGBA, GL_UNSIGNED_BYTE, small.data());
    }
}

bool MarketLayer::Update(const MarketLook& look) {
    if (!_layer || _width <= 0) return false;
    if (look.maskStrength != _maskStrength) {
        _maskStrength = look.maskStrength;
        MarkAll();
    }
    // Each market's look and its glow; the glow colours get slots in the order of the keys.
    std::array<glm::vec3, GLOWS + 1> glows{};
    int used = 0;
    bool full = false;
    const auto* table = look.table && look.table->size() >= static_cast<size_t>(KEYS) * 2 * 4 ? look.table : nullptr;
    for (int i = 0; i < KEYS; ++i) {
        KeyLook k;
        glm::vec3 glow(0.0f);
        if (table) {
            const std::uint8_t* hc = &(*table)[static_cast<size_t>(i) * 4];
            const std::uint8_t* he = &(*table)[static_cast<size_t>(KEYS + i) * 4];
            if (hc[3] > 0) {
                for (int c = 0; c < 4; ++c) k.tint[c] = hc[c] / 255.0f;
                glow += glm::vec3(he[0], he[1], he[2]) / 255.0f * (he[3] / 255.0f) * 0.8f;
            }
        }
        if (i == look.selectedIndex) {
            for (int c = 0; c < 3; ++c) k.selected[c] = look.selectedColor[c];
            k.selected[3] = look.selectedAlpha;
            k.pattern = look.pattern;
            glow += look.selectedColor * 1.2f;
        }
        if (glow != glm::vec3(0.0f)) {
            int slot = 0;
            for (int s = 1; s <= used; ++s)
                if (glows[s] == glow) slot = s;
            if (!slot && used < GLOWS) {
                slot = ++used;
                glows[slot] = glow;
            } else if (!slot) {
                // More glow colours at once than the layer can name: the last one is shared.
                slot = GLOWS;
                full = true;
            }
            k.glowSlot = slot;
        }
        if (!(k == _looks[i])) {
            _looks[i] = k;
            const glm::ivec4& b = _boxes[i];
            MarkRect(b.x, b.y, b.z, b.w);
        }
    }
    if (full && !_warnedGlows) {
        engine::Log::Warning("globe: more than {} glow colours at once; the last ones share one", GLOWS);
        _warnedGlows = true;
    }
    _glows = glows;
    if (!_anyDirty) return false;
    _anyDirty = false;
    for (int by = 0; by < _blocksY; ++by) SendRow(by);
    return true;
}

}  // namespace globe
