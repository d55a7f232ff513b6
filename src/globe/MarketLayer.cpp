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

// Four floats worked on at once, lane by lane (each lane rounds as a lone float would).
using F4 = float __attribute__((vector_size(16)));

// A mask texel's four channels.
F4 Texel(const std::uint8_t* p) {
    return F4{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
}

}  // namespace

bool MarketLayer::Create(engine::TexturePtr keyIndex, engine::TexturePtr borders, const engine::Texture& mask,
                         engine::TexturePtr map, glm::ivec2 cells) {
    _keyIndex = std::move(keyIndex);
    _borders = std::move(borders);
    _map = std::move(map);
    _width = _keyIndex->Width();
    _height = _keyIndex->Height();
    const auto& key = _keyIndex->Pixels();
    // The map's pixels, or a map on the device whose rows come later.
    const bool byRows = _map && _map->Pixels().empty() && _map->Id();
    if (key.size() != static_cast<size_t>(_width) * _height || !_map || _map->Width() != _width ||
        _map->Height() != _height || (!byRows && _map->Pixels().size() != key.size() * 4)) {
        engine::Log::Error("globe: the base map and the key map differ in size; the markets are not shown");
        _map.reset();
        return false;
    }
    if (_borders && _borders->Pixels().size() != key.size()) _borders.reset();
    _glowMap = std::make_shared<engine::Texture>();
    MakeGlowMap();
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
    _leveled = false;
    _leveledRows = 0;
    // The ground of the land, the markets' boxes and the planet's cells each market touches.
    _cells = {std::max(cells.x, 1), std::max(cells.y, 1)};
    std::vector<std::uint8_t> touches(static_cast<size_t>(KEYS) * _cells.x * _cells.y, 0);
    _boxes.fill(glm::ivec4(_width, _height, 0, 0));
    // Only the blocks that hold land are ever baked and sent, so only their ground is kept
    // (about a third of the map, RGB), block by block.
    // The blocks with land are found first, so the ground is taken into storage of its final
    // size (growing it would hold up to twice its size while the base map is still here).
    _groundAt.assign(static_cast<size_t>(_blocksX) * _blocksY, NO_LAND);
    size_t groundSize = 0;
    for (int by = 0; by < _blocksY; ++by)
        for (int bx = 0; bx < _blocksX; ++bx) {
            const int x0 = bx * BLOCK, x1 = std::min(x0 + BLOCK, _width);
            const int y0 = by * BLOCK, y1 = std::min(y0 + BLOCK, _height);
            bool land = false;
            for (int y = y0; y < y1 && !land; ++y)
                for (int x = x0; x < x1 && !land; ++x) land = key[static_cast<size_t>(y) * _width + x] < KEYS;
            if (!land) continue;
            _groundAt[static_cast<size_t>(by) * _blocksX + bx] = static_cast<std::uint32_t>(groundSize);
            groundSize += static_cast<size_t>(x1 - x0) * (y1 - y0) * 3;
        }
    std::vector<std::uint8_t>(groundSize).swap(_ground);
    if (!byRows) TakeGround(0, _height, _map->Pixels().data());
    std::vector<int> cellX(_width);
    for (int x = 0; x < _width; ++x) cellX[x] = x * _cells.x / _width;
    for (int y = 0; y < _height; ++y) {
        const std::uint8_t* row = &key[static_cast<size_t>(y) * _width];
        const int cy = y * _cells.y / _height;
        for (int x = 0; x < _width; ++x) {
            const int i = row[x];
            if (i >= KEYS) continue;
            glm::ivec4& b = _boxes[i];
            b = {std::min(b.x, x), std::min(b.y, y), std::max(b.z, x + 1), std::max(b.w, y + 1)};
            touches[(static_cast<size_t>(i) * _cells.y + cy) * _cells.x + cellX[x]] = 1;
        }
    }
    // On the device the baked texels go straight from a row of blocks to the map, which keeps no
    // copy here; without one (tests, tools) the map's own pixels hold the baked map.
    _keepPixels = !_map->Id();
    if (!_keepPixels) _map->ReleasePixels();
    _rows.assign(static_cast<size_t>(_width) * BLOCK * 4, 255);
    _cellsOf.assign(KEYS, {});
    for (int i = 0; i < KEYS; ++i)
        for (int c = 0; c < _cells.x * _cells.y; ++c)
            if (touches[static_cast<size_t>(i) * _cells.x * _cells.y + c]) _cellsOf[i].push_back(c);
    _glowingCells.clear();
    ++_cellsVersion;
    // The map is the ground as long as the mask is empty.
    _maskEmpty = std::none_of(_mask.begin(), _mask.end(), [](std::uint8_t v) { return v != 0; });
    if (!_maskEmpty) MarkAll();
    return true;
}

void MarketLayer::TakeGround(int y0, int y1, const std::uint8_t* rgba) {
    y1 = std::min(y1, _height);
    if (!_map || y0 < 0 || y0 % BLOCK != 0 || y1 <= y0) return;
    for (int by = y0 / BLOCK; by * BLOCK < y1; ++by)
        for (int bx = 0; bx < _blocksX; ++bx) {
            const std::uint32_t at = _groundAt[static_cast<size_t>(by) * _blocksX + bx];
            if (at == NO_LAND) continue;
            const int x0 = bx * BLOCK, x1 = std::min(x0 + BLOCK, _width);
            const int b0 = by * BLOCK, b1 = std::min(b0 + BLOCK, _height);
            // A block's ground is laid out row by row within the block.
            std::uint8_t* out = &_ground[at];
            for (int y = b0; y < b1; ++y)
                for (int x = x0; x < x1; ++x, out += 3)
                    if (y < y1) std::memcpy(out, &rgba[(static_cast<size_t>(y - y0) * _width + x) * 4], 3);
        }
}

void MarketLayer::MakeGlowMap() {
    _glowMap->Create(_width, _height, engine::TextureFormat::R8, {0, 0, 0, 0});
    _glowMap->SetSmooth(false);
    if (engine::gl::IsLoaded()) _glowMap->Upload();
    _glowMap->ReleasePixels();
}

void MarketLayer::ForgetGpu() {
    if (!_map) return;
    // The old context's names mean nothing on the new one.
    _fbo[0] = _fbo[1] = 0;
    _glowMap->ForgetGpu();
    MakeGlowMap();
    if (!_keepPixels) _map->ReleasePixels();
    MarkAll();
}

void MarketLayer::LevelsMade() {
    // The device made them from the map as it is now, the texels baked so far included.
    _leveled = true;
    _leveledRows = _height;
}

bool MarketLayer::MakeLevels(int rows) {
    if (!_map || _leveled) return true;
    const int y0 = _leveledRows;
    _leveledRows = std::min(_height, y0 + std::max(rows, 1));
    // A band's boxes in the smaller levels also take in rows of the bands below it; those are
    // made again, whole, with the bands that follow. Bakes meanwhile keep the bands made so far.
    SendLevels(0, y0, _width, _leveledRows);
    _leveled = _leveledRows >= _height;
    return _leveled;
}

MarketLayer::~MarketLayer() {
    if (_fbo[0] && engine::gl::IsLoaded()) glDeleteFramebuffers(2, _fbo);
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
    if (!_map || mask.Width() != _maskWidth || mask.Height() != _maskHeight || px.size() != _mask.size()) return;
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
        _maskEmpty = false;
    }
}

int MarketLayer::GlowSlotAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const int idx = _keyIndex->Pixels()[static_cast<size_t>(y) * _width + x];
    if (idx >= KEYS || _looks[idx].glowSlot <= 0) return 0;
    return Edge(x, y) ? _looks[idx].glowSlot : 0;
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
    const int x0 = bx * BLOCK, x1 = std::min(x0 + BLOCK, _width);
    const int y0 = by * BLOCK, y1 = std::min(y0 + BLOCK, _height);
    const std::uint8_t* g = &_ground[_groundAt[static_cast<size_t>(by) * _blocksX + bx]];
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* m0 = &_mask[static_cast<size_t>(_my0[y]) * _maskWidth * 4];
        const std::uint8_t* m1 = &_mask[static_cast<size_t>(_my1[y]) * _maskWidth * 4];
        const F4 ay = F4{} + _ay[y];
        const std::uint8_t* keys = &key[static_cast<size_t>(y) * _width];
        std::uint8_t* out = &_rows[(static_cast<size_t>(y - y0) * _width + x0) * 4];
        for (int x = x0; x < x1; ++x, g += 3, out += 4) {
            const int idx = keys[x];
            if (idx >= KEYS) {  // the sea is never tinted
                std::memcpy(out, g, 3);
                continue;
            }
            ++_baked;
            const KeyLook& look = _looks[idx];
            // The mask, filtered as the device would at this texel's centre (premultiplied);
            // its colour matters only where it covers the ground.
            const int a = _mx0[x] * 4, b = _mx1[x] * 4;
            const bool plain = look.tint[3] <= 0.0f && look.selected[3] <= 0.0f;
            if (plain && (m0[a + 3] | m0[b + 3] | m1[a + 3] | m1[b + 3]) == 0) {
                std::memcpy(out, g, 3);  // nothing over the ground here
                continue;
            }
            // The four channels at once, each worked out as it would be alone.
            const F4 ax = F4{} + _ax[x];
            const F4 top = Texel(m0 + a) + (Texel(m0 + b) - Texel(m0 + a)) * ax;
            const F4 bottom = Texel(m1 + a) + (Texel(m1 + b) - Texel(m1 + a)) * ax;
            const F4 m = (top + (bottom - top) * ay) * (1.0f / 255.0f);
            // The ground keeps `keep` of itself and gets `tint` on top.
            float keep = 1.0f;
            F4 tint{};
            const float alpha = m[3];
            if (alpha > 0.004f) {
                const float w = _maskStrength * std::clamp(alpha * 1.5f, 0.0f, 1.0f);
                keep = 1.0f - w;
                tint = m / alpha * w;
            } else if (plain) {
                std::memcpy(out, g, 3);
                continue;
            }
            if (look.tint[3] > 0.0f) {
                const float t = 0.25f * look.tint[3];
                keep *= 1.0f - t;
                tint = tint * (1.0f - t) + F4{look.tint[0], look.tint[1], look.tint[2], 0.0f} * t;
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
                tint = tint * (1.0f - t) + F4{look.selected[0], look.selected[1], look.selected[2], 0.0f} * t;
            }
            const F4 shown =
                F4{static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2]), 0.0f} * keep +
                tint * 255.0f + 0.5f;
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::clamp(shown[c], 0.0f, 255.0f));
        }
    }
}

void MarketLayer::SendLevels(int x0, int y0, int x1, int y1) {
    // Each smaller level over the box is the 2x2 average of the level before: the device blits
    // the box of one level into the next at half the size, filtered, so no level is kept here.
    if (!_map->Id() || !engine::gl::IsLoaded()) return;
    // While the levels are being made band by band, only the bands made so far are kept.
    if (!_leveled) y1 = std::min(y1, _leveledRows);
    if (y1 <= y0) return;
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    if (!_fbo[0]) glGenFramebuffers(2, _fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo[1]);
    int sw = _width, sh = _height;
    for (int level = 0; sw > 1 || sh > 1; ++level) {
        const int dw = std::max(1, sw / 2), dh = std::max(1, sh / 2);
        x0 = std::min(x0 / 2, dw - 1);
        y0 = std::min(y0 / 2, dh - 1);
        x1 = std::clamp((x1 + 1) / 2, x0 + 1, dw);
        y1 = std::clamp((y1 + 1) / 2, y0 + 1, dh);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _map->Id(), level);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _map->Id(), level + 1);
        glBlitFramebuffer(sw > 1 ? 2 * x0 : 0, sh > 1 ? 2 * y0 : 0, sw > 1 ? std::min(2 * x1, sw) : 1,
                          sh > 1 ? std::min(2 * y1, sh) : 1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        sw = dw;
        sh = dh;
    }
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

bool MarketLayer::BakeRow(int by, int& x0, int& x1) {
    std::uint8_t* row = &_dirty[static_cast<size_t>(by) * _blocksX];
    const std::uint32_t* at = &_groundAt[static_cast<size_t>(by) * _blocksX];
    bool any = false;
    // Each run of dirty blocks with land goes to the device as one box; blocks of open sea look
    // the same whatever happens and are never sent.
    for (int bx = 0; bx < _blocksX;) {
        if (!row[bx] || at[bx] == NO_LAND) {
            row[bx] = 0;
            ++bx;
            continue;
        }
        const int first = bx;
        for (; bx < _blocksX && row[bx] && at[bx] != NO_LAND; ++bx) {
            BakeBlock(bx, by);
            row[bx] = 0;
        }
        const int sx0 = first * BLOCK, sx1 = std::min(bx * BLOCK, _width);
        Send(sx0, by * BLOCK, sx1, std::min((by + 1) * BLOCK, _height));
        x0 = any ? std::min(x0, sx0) : sx0;
        x1 = any ? std::max(x1, sx1) : sx1;
        any = true;
    }
    return any;
}

void MarketLayer::Send(int x0, int y0, int x1, int y1) {
    // The box's texels are in the row of blocks being baked.
    const std::uint8_t* src = &_rows[static_cast<size_t>(x0) * 4];
    if (_keepPixels) {
        auto& px = _map->Pixels();
        for (int y = y0; y < y1; ++y)
            std::memcpy(&px[(static_cast<size_t>(y) * _width + x0) * 4], src + static_cast<size_t>(y - y0) * _width * 4,
                        static_cast<size_t>(x1 - x0) * 4);
    }
    if (!engine::gl::IsLoaded()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_glowMap->Id()) {
        _rect.resize(static_cast<size_t>(x1 - x0) * (y1 - y0));
        size_t o = 0;
        // As GlowSlotAt names them, a row at a time.
        const auto& key = _keyIndex->Pixels();
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* keys = &key[static_cast<size_t>(y) * _width];
            const std::uint8_t* edges = _borders ? &_borders->Pixels()[static_cast<size_t>(y) * _width] : nullptr;
            for (int x = x0; x < x1; ++x) {
                const int idx = keys[x];
                int slot = idx < KEYS ? _looks[idx].glowSlot : 0;
                if (slot > 0 && !(edges ? edges[x] != 0 : Edge(x, y))) slot = 0;
                _rect[o++] = static_cast<std::uint8_t>(slot);
            }
        }
        glBindTexture(GL_TEXTURE_2D, _glowMap->Id());
        glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RED, GL_UNSIGNED_BYTE, _rect.data());
    }
    if (_map->Id()) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, _width);
        glBindTexture(GL_TEXTURE_2D, _map->Id());
        glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, src);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
}

bool MarketLayer::Update(const MarketLook& look, size_t budget) {
    if (!_map) return false;
    if (look.maskStrength != _maskStrength) {
        _maskStrength = look.maskStrength;
        // Over an empty mask the strength changes nothing.
        if (!_maskEmpty) MarkAll();
    }
    // Each market's look and its glow; the glow colours get slots in the order of the keys.
    std::array<glm::vec3, GLOWS + 1> glows{};
    int used = 0;
    bool full = false, cellsChanged = false;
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
                // More glow colours at once than the glow map can name: the last one is shared.
                slot = GLOWS;
                full = true;
            }
            k.glowSlot = slot;
        }
        if (!(k == _looks[i])) {
            if ((k.glowSlot > 0) != (_looks[i].glowSlot > 0)) cellsChanged = true;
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
    if (cellsChanged) {
        std::vector<std::uint8_t> on(static_cast<size_t>(_cells.x) * _cells.y, 0);
        _glowingCells.clear();
        for (int i = 0; i < KEYS; ++i)
            if (_looks[i].glowSlot > 0)
                for (int c : _cellsOf[i])
                    if (!on[c]) {
                        on[c] = 1;
                        _glowingCells.push_back(c);
                    }
        std::sort(_glowingCells.begin(), _glowingCells.end());
        ++_cellsVersion;
    }
    if (!_anyDirty) return false;
    // Each row of blocks sends its baked runs; the smaller levels follow once for each run of
    // baked rows. Past the budget the rest waits for the next frame.
    const size_t start = _baked;
    bool run = false, more = false;
    int rx0 = 0, rx1 = 0, ry0 = 0;
    for (int by = 0; by < _blocksY; ++by) {
        int x0 = 0, x1 = 0;
        const bool over = budget > 0 && _baked - start >= budget;
        const bool baked = !over && BakeRow(by, x0, x1);
        if (over && !more)
            more = std::any_of(&_dirty[static_cast<size_t>(by) * _blocksX],
                               &_dirty[static_cast<size_t>(by + 1) * _blocksX], [](std::uint8_t d) { return d != 0; });
        if (baked) {
            if (!run) {
                run = true;
                rx0 = x0;
                rx1 = x1;
                ry0 = by * BLOCK;
            } else {
                rx0 = std::min(rx0, x0);
                rx1 = std::max(rx1, x1);
            }
        }
        if (run && (!baked || by == _blocksY - 1)) {
            SendLevels(rx0, ry0, rx1, std::min((baked ? by + 1 : by) * BLOCK, _height));
            run = false;
        }
    }
    _anyDirty = more;
    return true;
}

}  // namespace globe
