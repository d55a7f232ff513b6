#include "engine/render/Batch2D.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {
constexpr int kMaxQuads = 16384;  // 65536 vertices: the most a 16-bit index reaches

const char* kVertex = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_local;
in vec4 a_shape;
in vec4 a_extra;
in vec4 a_clip;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
out vec4 v_extra;
out vec4 v_clip;
out vec2 v_pixel;
void main() {
    v_uv = a_uv; v_color = a_color; v_local = a_local; v_shape = a_shape; v_extra = a_extra; v_clip = a_clip;
    v_pixel = a_pos;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// The fragment stage is built once per set of modes a draw needs (MG_IMAGE, MG_GLYPH, MG_ROUNDED,
// MG_RADIAL): a software rasteriser runs every branch for every pixel, so a plain panel should not
// pay for two texture reads, a box distance and an atan it never uses. Within a variant each mode
// is still tested per quad, so a quad drawn with a wider variant looks exactly the same.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
in vec4 v_extra;
in vec4 v_clip;
in vec2 v_pixel;
uniform sampler2D u_atlas;
uniform sampler2D u_image;
out vec4 o_color;
float boxDistance(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    if (v_pixel.x < v_clip.x || v_pixel.y < v_clip.y || v_pixel.x >= v_clip.z || v_pixel.y >= v_clip.w) discard;
    int mode = int(v_extra.x + 0.5);
    vec4 c = v_color;
#if MG_IMAGE
    if ((mode & 1) != 0) c *= texture(u_image, v_uv);
#endif
#if MG_GLYPH
    if ((mode & 2) != 0) c.a *= texture(u_atlas, v_uv).r;
#endif
#if MG_ROUNDED
    if ((mode & 4) != 0) {
        float r = min(v_shape.z, min(v_shape.x, v_shape.y));
        float d = boxDistance(v_local, v_shape.xy, r);
        float soft = max(v_shape.w, 1.0);
        float cover = clamp(0.5 - d / soft, 0.0, 1.0);
        if (v_shape.w > 1.0) cover = 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
        if (v_extra.y > 0.0) cover *= clamp(0.5 + (d + v_extra.y), 0.0, 1.0);
        c.a *= cover;
    }
#endif
#if MG_RADIAL
    if ((mode & 8) != 0) {
        float a = atan(v_local.x, -v_local.y) - v_extra.w;
        float turn = fract(a / 6.28318530718 + 1.0);
        c.a *= step(turn, v_extra.z - 0.00001) * step(0.00001, v_extra.z);
    }
#endif
    if (c.a <= 0.002) discard;
    o_color = vec4(c.rgb * c.a, c.a);
}
)";

// At most this many draw calls per flush: beyond it neighbouring runs are joined.
constexpr size_t kMaxRunsPerFlush = 10;

// Rough per-pixel cost of a variant, to choose which runs to join.
float ModeCost(int modes) {
    return 1.0f + ((modes & 1) ? 1.0f : 0.0f) + ((modes & 2) ? 1.0f : 0.0f) + ((modes & 4) ? 2.0f : 0.0f) +
           ((modes & 8) ? 3.0f : 0.0f);
}

std::string VariantSource(int modes) {
    std::string defines;
    defines += "#define MG_IMAGE " + std::to_string((modes & 1) ? 1 : 0) + "\n";
    defines += "#define MG_GLYPH " + std::to_string((modes & 2) ? 1 : 0) + "\n";
    defines += "#define MG_ROUNDED " + std::to_string((modes & 4) ? 1 : 0) + "\n";
    defines += "#define MG_RADIAL " + std::to_string((modes & 8) ? 1 : 0) + "\n";
    return defines + kFragment;
}
}  // namespace

// Rectangles that do not meet give size 0, not a negative one: spans 0 to 10 and 20 to 30 give a
// start of 20 and a width of max(0, 10 - 20) = 0.
Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Batch2D::~Batch2D() {
    if (!gl::IsLoaded()) return;
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_white) glDeleteTextures(1, &_white);
}

bool Batch2D::Init() {
    // The variant with every mode is built up front so a broken shader shows at start; the others
    // are built the first time a frame needs them.
    if (!Variant(kAllModes)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    std::vector<std::uint16_t> idx;
    idx.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        auto b = static_cast<std::uint16_t>(q * 4);
        idx.insert(idx.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                               static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    const GLsizei s = sizeof(Vertex);
    auto attr = [&](GLuint slot, GLint n, GLenum type, GLboolean norm, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, type, norm, s, reinterpret_cast<void*>(offset));
    };
    attr(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, pos));
    attr(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    attr(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    attr(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
    attr(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape));
    attr(5, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, extra));
    attr(6, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, clip));
    glBindVertexArray(0);
    // A white pixel stands in when no image is bound.
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const std::uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _vertices.reserve(kMaxQuads * 4);
    _quadModes.reserve(kMaxQuads);
    _quadAreas.reserve(kMaxQuads);
    return true;
}

void Batch2D::Begin(glm::ivec2 fb) {
    _fb = fb;
    _stats = {};
    _vertices.clear();
    _quadModes.clear();
    _quadAreas.clear();
    _transforms.assign(1, glm::mat3(1.0f));
    _clips.assign(1, Rect{0, 0, static_cast<float>(fb.x), static_cast<float>(fb.y)});
    _image = _white;
    _frame.clear();
    _frameQuads = 0;
    _frameKept = true;
}

bool Batch2D::Redraw(glm::ivec2 fb) {
    if (!_frameKept || fb != _fb || !_vao) return false;
    for (const Drawn& d : _frame) {
        BindFor(d.image);
        DrawRuns(d.base, d.runs);
    }
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void Batch2D::BindFor(unsigned image) {
    if (_atlas) _atlas->Upload();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas ? _atlas->Id() : _white);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, image ? image : _white);
    glBindVertexArray(_vao);
}

int Batch2D::DrawRuns(size_t base, const std::vector<Run>& runs) {
    int calls = 0;
    for (const Run& r : runs) {
        Shader* shader = Variant(r.modes);
        if (!shader) break;
        shader->Use();
        shader->Set("u_screen", glm::vec2(_fb));
        shader->Set("u_atlas", 0);
        shader->Set("u_image", 1);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>((base + r.first) * 6 * sizeof(std::uint16_t)));
        ++calls;
    }
    return calls;
}

void Batch2D::End() { Flush(); }

Shader* Batch2D::Variant(int modes) {
    modes &= kAllModes;
    Shader& shader = _variants[static_cast<size_t>(modes)];
    if (shader.IsValid()) return &shader;
    if (_failed[static_cast<size_t>(modes)]) return modes == kAllModes ? nullptr : Variant(kAllModes);
    if (!shader.Build(kVertex, VariantSource(modes),
                      {"a_pos", "a_uv", "a_color", "a_local", "a_shape", "a_extra", "a_clip"})) {
        Log::Error("2D shader: {}", shader.Error());
        _failed[static_cast<size_t>(modes)] = true;
        return modes == kAllModes ? nullptr : Variant(kAllModes);
    }
    return &shader;
}

void Batch2D::Flush() {
    if (_vertices.empty()) return;
    BindFor(_image);
    // After the frame's earlier flushes while they fit, so the whole frame can be drawn again.
    const size_t quads = _vertices.size() / 4;
    if (_frameQuads + quads > static_cast<size_t>(kMaxQuads)) {
        _frameQuads = 0;
        _frameKept = false;
    }
    const size_t base = _frameQuads;
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(base * 4 * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data());
    _frameQuads += quads;

    // Split the quads into runs by the modes they need; a quad whose modes the current run
    // already covers joins it.
    _runs.clear();
    for (size_t q = 0; q < _quadModes.size(); ++q) {
        const int m = _quadModes[q];
        const float area = _quadAreas[q];
        if (!_runs.empty()) {
            Run& cur = _runs.back();
            if ((m & ~cur.modes) == 0) {
                cur.modes |= m;
                cur.area += area;
                cur.count++;
                continue;
            }
        }
        _runs.push_back({q, 1, m, area});
    }
    // Too many runs: join the neighbours whose joining adds the least per-pixel work, until few
    // enough are left.
    while (_runs.size() > kMaxRunsPerFlush) {
        size_t best = 0;
        float bestCost = 0;
        for (size_t i = 0; i + 1 < _runs.size(); ++i) {
            const Run& a = _runs[i];
            const Run& b = _runs[i + 1];
            const float joined = ModeCost(a.modes | b.modes);
            const float cost = a.area * (joined - ModeCost(a.modes)) + b.area * (joined - ModeCost(b.modes));
            if (i == 0 || cost < bestCost) {
                best = i;
                bestCost = cost;
            }
        }
        Run& a = _runs[best];
        const Run& b = _runs[best + 1];
        a.modes |= b.modes;
        a.area += b.area;
        a.count += b.count;
        _runs.erase(_runs.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
    _stats.drawCalls += DrawRuns(base, _runs);
    if (_frameKept) _frame.push_back({_image, base, _runs});
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    _vertices.clear();
    _quadModes.clear();
    _quadAreas.clear();
}

void Batch2D::PushTransform(const glm::mat3& m) { _transforms.push_back(_transforms.back() * m); }
void Batch2D::PopTransform() {
    if (_transforms.size() > 1) _transforms.pop_back();
}
// Clips are in framebuffer pixels and ignore the transform stack. Intersecting keeps an inner clip
// from reaching past an outer one.
void Batch2D::PushClip(const Rect& r) { _clips.push_back(_clips.back().Intersect(r)); }
void Batch2D::PopClip() {
    if (_clips.size() > 1) _clips.pop_back();
}

void Batch2D::UseImage(unsigned id) {
    if (id == 0) id = _white;
    if (id != _image) {
        // Waiting quads sample whatever image is bound when they are drawn, so they must go out
        // before the switch.
        Flush();
        _image = id;
    }
}

void Batch2D::Quad(const Rect& r, glm::vec4 uv, const CornerColors& colors, glm::vec4 shape, glm::vec4 extra,
                   const Rect& box) {
    Quad(glm::vec4(r.x, r.y, r.Right(), r.Bottom()), uv, colors, shape, extra, box);
}

void Batch2D::Quad(glm::vec4 edges, glm::vec4 uv, const CornerColors& colors, glm::vec4 shape, glm::vec4 extra,
                   const Rect& box) {
    const Rect& clip = _clips.back();
    if (clip.w <= 0 || clip.h <= 0) return;
    if (_vertices.size() + 4 > static_cast<size_t>(kMaxQuads) * 4) Flush();
    const glm::mat3& m = _transforms.back();
    const Rect r{edges.x, edges.y, edges.z - edges.x, edges.w - edges.y};
    glm::vec2 corners[4] = {{edges.x, edges.y}, {edges.z, edges.y}, {edges.z, edges.w}, {edges.x, edges.w}};
    glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    glm::vec2 centre = box.Center();
    // Local coordinates are measured in pixels after scaling, so edges stay one pixel soft.
    float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
    glm::vec4 s = shape;
    s.x *= sx;
    s.y *= sy;
    s.z *= std::min(sx, sy);
    glm::vec4 e = extra;
    e.y *= std::min(sx, sy);
    glm::vec4 c{clip.x, clip.y, clip.Right(), clip.Bottom()};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 p = m * glm::vec3(corners[i], 1.0f);
        glm::vec2 local = (corners[i] - centre) * glm::vec2(sx, sy);
        _vertices.push_back({glm::vec2(p), uvs[i], PackRgba8(colors.c[i]), local, s, e, c});
    }
    _quadModes.push_back(static_cast<int>(extra.x + 0.5f));
    _quadAreas.push_back(std::abs(r.w * r.h * sx * sy));
    _stats.quads++;
}

void Batch2D::FillRect(const Rect& r, const CornerColors& colors) {
    Quad(r, {0, 0, 1, 1}, colors, {r.w * 0.5f, r.h * 0.5f, 0, 0}, {0, 0, 0, 0}, r);
}

void Batch2D::RoundedRect(const Rect& r, float radius, const CornerColors& colors, float border) {
    const glm::vec4 shape{r.w * 0.5f, r.h * 0.5f, radius, 0}, extra{kRounded, border, 0, 0};
    // A ring shows only along the edges: its middle, where every pixel would be shaded only to
    // be thrown away, is left out. Four bands of the same shape cover the rest (the edge and the
    // rounded corners, with two pixels to spare) and shade each of their pixels as the whole
    // quad would, to a rounding step; only a solid colour, which the bands' corners keep exactly.
    const glm::mat3& m = _transforms.back();
    const float px = std::min(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
    const float band = px > 0 ? std::max(std::min(radius, std::min(r.w, r.h) * 0.5f), border) + 2.0f / px : 0.0f;
    const bool solid = colors.c[0] == colors.c[1] && colors.c[0] == colors.c[2] && colors.c[0] == colors.c[3];
    // Upright only: turned, the bands' inner corners would not lie exactly on their neighbours' edges.
    const bool upright = m[0][1] == 0.0f && m[1][0] == 0.0f;
    if (!bandedRings || !upright || border <= 0 || !solid || band <= 0 || r.w <= 4 * band || r.h <= 4 * band) {
        Quad(r, {0, 0, 1, 1}, colors, shape, extra, r);
        return;
    }
    // Left, top, right and bottom edges; the bands share theirs exactly, so no pixel is shaded
    // twice or missed.
    const float x0 = r.x, x1 = r.Right(), y0 = r.y, y1 = r.Bottom();
    const float xa = x0 + band, xb = x1 - band, ya = y0 + band, yb = y1 - band;
    for (glm::vec4 b :
         {glm::vec4(x0, y0, x1, ya), glm::vec4(x0, yb, x1, y1), glm::vec4(x0, ya, xa, yb), glm::vec4(xb, ya, x1, yb)})
        Quad(b, {0, 0, 1, 1}, colors, shape, extra, r);
}

void Batch2D::SoftShadow(const Rect& r, float radius, float blur, Color c) {
    Rect grown{r.x - blur, r.y - blur, r.w + 2 * blur, r.h + 2 * blur};
    // The quad is grown to leave room for the fade, while the shape keeps the original half size
    // around the same centre. The shader blurs only when the width is above 1, hence the 1.01.
    Quad(grown, {0, 0, 1, 1}, CornerColors::Solid(c), {r.w * 0.5f, r.h * 0.5f, radius, std::max(blur, 1.01f)},
         {kRounded, 0, 0, 0}, grown);
}

void Batch2D::Image(const Texture& tex, const Rect& r, glm::vec4 uv, const CornerColors& colors, float radius) {
    UseImage(tex.Id());
    int mode = kImage | (radius > 0 ? kRounded : 0);
    Quad(r, uv, colors, {r.w * 0.5f, r.h * 0.5f, radius, 0}, {static_cast<float>(mode), 0, 0, 0}, r);
}

// b holds the left, top, right and bottom borders in texture pixels, and scale sets their size on
// screen. For a texture 30 wide with borders of 10, drawn 100 wide at x 0 with scale 2, xs is 0,
// 20, 80, 100 and us is 0, 1/3, 2/3, 1.
void Batch2D::NineSlice(const Texture& tex, const Rect& r, glm::vec4 b, Color c, float scale) {
    UseImage(tex.Id());
    float tw = static_cast<float>(tex.Width()), th = static_cast<float>(tex.Height());
    float xs[4] = {r.x, r.x + b.x * scale, r.Right() - b.z * scale, r.Right()};
    float ys[4] = {r.y, r.y + b.y * scale, r.Bottom() - b.w * scale, r.Bottom()};
    float us[4] = {0, b.x / tw, 1 - b.z / tw, 1};
    float vs[4] = {0, b.y / th, 1 - b.w / th, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (q.w <= 0 || q.h <= 0) continue;
            Quad(q, {us[i], vs[j], us[i + 1], vs[j + 1]}, CornerColors::Solid(c), {q.w * 0.5f, q.h * 0.5f, 0, 0},
                 {kImage, 0, 0, 0}, q);
        }
    }
}

// amount is the share of a full turn and start an angle in radians. The sector opens at the top
// and runs clockwise, so 0.25 with start 0 shows the upper right quarter.
void Batch2D::RadialFill(const Texture* tex, const Rect& r, float amount, float start, Color c, float radius) {
    int mode = kRadial | (tex ? kImage : 0) | (radius > 0 ? kRounded : 0);
    if (tex) UseImage(tex->Id());
    Quad(r, {0, 0, 1, 1}, CornerColors::Solid(c), {r.w * 0.5f, r.h * 0.5f, radius, 0},
         {static_cast<float>(mode), 0, std::clamp(amount, 0.0f, 1.0f), start}, r);
}

void Batch2D::Glyph(const Rect& dst, glm::vec4 uv, const CornerColors& colors) {
    // Glyphs read the atlas, not the image, so text drawn between uses of one image does not split
    // the batch.
    Quad(dst, uv, colors, {dst.w * 0.5f, dst.h * 0.5f, 0, 0}, {kGlyph, 0, 0, 0}, dst);
}

}  // namespace engine
