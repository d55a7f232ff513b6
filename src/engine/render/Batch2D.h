#pragma once

#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// An axis-aligned rectangle: x, y is the top-left corner (y grows down, as on screen).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Rect Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Rect Intersect(const Rect& o) const;
};

// Per-corner colours (top-left, top-right, bottom-right, bottom-left) for gradients.
struct CornerColors {
    std::array<Color, 4> c;
    static CornerColors Solid(Color a) { return {{a, a, a, a}}; }
    static CornerColors Vertical(Color top, Color bottom) { return {{top, top, bottom, bottom}}; }
    static CornerColors Horizontal(Color left, Color right) { return {{left, right, right, left}}; }
};

// Draws everything flat in one shader and as few draw calls as possible: solid and rounded
// rectangles (signed-distance corners, borders, soft shadows), images, nine-slice panels,
// radial fills, glyphs from the shared glyph atlas, and rectangular clip masks (tested per
// pixel, so a scroll view does not break the batch). A flush happens only when the image
// texture changes, the buffer fills up, or at End(); it draws each run of quads with the shader
// variant for the modes that run needs, at most ten calls a flush.
// Coordinates are framebuffer pixels, origin at the top left; a transform (push/pop) is
// applied to every shape so rotated and scaled widgets need nothing special.
class Batch2D {
public:
    Batch2D() = default;
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Builds the shader and buffers; needs a GL context.
    bool Init();
    // Starts a frame into a framebuffer of this size (in pixels).
    void Begin(glm::ivec2 framebuffer);
    void End();
    void Flush();
    // Draws the frame since the last Begin() once more, as it was: the same quads from the
    // buffer (nothing is built or sent again), with the same images. False, drawing nothing,
    // when that frame cannot be drawn again (it overflowed the buffer, or the framebuffer size
    // differs); the caller then builds the frame anew.
    bool Redraw(glm::ivec2 framebuffer);

    // Glyph atlas (red channel = coverage); bound on unit 0 for every draw.
    void SetGlyphAtlas(Texture* atlas) { _atlas = atlas; }

    void PushTransform(const glm::mat3& m);
    void PopTransform();
    const glm::mat3& CurrentTransform() const { return _transforms.back(); }
    // Clip masks intersect with the one already set; in framebuffer pixels.
    void PushClip(const Rect& r);
    void PopClip();
    Rect CurrentClip() const { return _clips.back(); }

    void FillRect(const Rect& r, const CornerColors& colors);
    void FillRect(const Rect& r, Color c) { FillRect(r, CornerColors::Solid(c)); }
    // radius in pixels; border > 0 draws only a ring of that width.
    void RoundedRect(const Rect& r, float radius, const CornerColors& colors, float border = 0.0f);
    void RoundedRect(const Rect& r, float radius, Color c, float border = 0.0f) {
        RoundedRect(r, radius, CornerColors::Solid(c), border);
    }
    // A blurred rounded rectangle grown by blur/2 on each side (drop shadows, glows).
    void SoftShadow(const Rect& r, float radius, float blur, Color c);
    // An image stretched over r (uv: u0, v0, u1, v1), optionally with rounded corners.
    void Image(const Texture& tex, const Rect& r, glm::vec4 uv, const CornerColors& colors, float radius = 0.0f);
    // Nine-slice: borders (left, top, right, bottom) in texture pixels, drawn `scale` times as large.
    void NineSlice(const Texture& tex, const Rect& r, glm::vec4 borders, Color c, float scale = 1.0f);
    // A shape shown only over `amount` (0..1) of a full turn clockwise from `startRadians`
    // (0 = twelve o'clock): cooldown rings, radial progress. Uses the image when given.
    void RadialFill(const Texture* tex, const Rect& r, float amount, float startRadians, Color c, float radius = 0.0f);
    // One glyph: dst in pixels, uv into the atlas.
    void Glyph(const Rect& dst, glm::vec4 uv, const CornerColors& colors);

    // Off: a ring (a rounded rectangle with a border) is one quad over its whole box, middle
    // and all, instead of four bands along its edges (tests compare the two).
    bool bandedRings = true;

    struct Stats {
        int drawCalls = 0;
        int quads = 0;
    };
    const Stats& FrameStats() const { return _stats; }
    glm::ivec2 FramebufferSize() const { return _fb; }

private:
    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        std::uint32_t color;
        glm::vec2 local;
        glm::vec4 shape;  // half width, half height, corner radius, edge softness
        glm::vec4 extra;  // mode bits, border, radial amount, radial start
        glm::vec4 clip;   // x0, y0, x1, y1
    };
    enum Mode : int { kImage = 1, kGlyph = 2, kRounded = 4, kRadial = 8, kAllModes = 15 };
    // Consecutive quads drawn in one call with the shader variant for `modes`.
    struct Run {
        size_t first = 0, count = 0;
        int modes = 0;
        float area = 0;
    };

    void Quad(const Rect& r, glm::vec4 uv, const CornerColors& colors, glm::vec4 shape, glm::vec4 extra,
              const Rect& localBox);
    // The same by its edges (left, top, right, bottom), for quads that must meet exactly.
    void Quad(glm::vec4 edges, glm::vec4 uv, const CornerColors& colors, glm::vec4 shape, glm::vec4 extra,
              const Rect& localBox);
    void UseImage(unsigned id);
    void BindFor(unsigned image);
    int DrawRuns(size_t base, const std::vector<Run>& runs);
    // The shader built for this set of modes (built on first use); falls back to the one with
    // every mode if a variant fails to build, null only if that fails too.
    Shader* Variant(int modes);

    std::array<Shader, 16> _variants;
    std::array<bool, 16> _failed{};
    std::vector<int> _quadModes;
    std::vector<float> _quadAreas;
    std::vector<Run> _runs;
    // The frame since Begin(): each flush's quads stay in the buffer after the ones before.
    struct Drawn {
        unsigned image = 0;
        size_t base = 0;  // the flush's first quad in the buffer
        std::vector<Run> runs;
    };
    std::vector<Drawn> _frame;
    size_t _frameQuads = 0;
    bool _frameKept = true;  // false once a flush had to start over at the buffer's start
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    std::vector<Vertex> _vertices;
    std::vector<glm::mat3> _transforms{glm::mat3(1.0f)};
    std::vector<Rect> _clips;
    glm::ivec2 _fb{0};
    unsigned _image = 0;
    unsigned _white = 0;
    Texture* _atlas = nullptr;
    Stats _stats;
};

}  // namespace engine
