/*
 * Paints a whole framebuffer with one triangle whose corners and colours are computed in shaders.
 * Init builds the shader and an empty vertex array and must come first; Draw returns early without
 * a valid shader. The picture depends only on the colours, the size and the scaled time, so
 * nothing carries over between frames.
 */
#include "engine/render/AnimatedBackground.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {
// Vertices 0, 1 and 2 become (0,0), (2,0) and (0,2), which in clip space are (-1,-1), (3,-1) and
// (-1,3); the visible part has v_uv from 0 to 1.
const char* kVs = R"(
out vec2 v_uv;
void main() {
    // One triangle that covers the screen, no vertex buffer.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kFs = R"(
in vec2 v_uv;
uniform vec2 u_size;
uniform float u_time;
uniform vec4 u_base;
uniform vec4 u_glowA;
uniform vec4 u_glowB;
out vec4 o_color;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    vec2 uv = v_uv;
    float aspect = u_size.x / max(u_size.y, 1.0);
    vec2 p = vec2(uv.x * aspect, uv.y);
    float t = u_time * 0.05;
    vec2 c1 = vec2(aspect * (0.3 + 0.15 * sin(t * 1.3)), 0.75 + 0.1 * cos(t));
    vec2 c2 = vec2(aspect * (0.75 + 0.1 * cos(t * 0.9)), 0.25 + 0.12 * sin(t * 1.1));
    float g1 = exp(-3.0 * dot(p - c1, p - c1));
    float g2 = exp(-5.0 * dot(p - c2, p - c2));
    vec3 col = u_base.rgb * (0.8 + 0.35 * uv.y);
    col += u_glowA.rgb * g1 * 0.35 + u_glowB.rgb * g2 * 0.12;
    vec2 cell = floor(gl_FragCoord.xy / 3.0);
    float s = hash(cell);
    float twinkle = 0.5 + 0.5 * sin(u_time * (1.0 + s * 2.0) + s * 40.0);
    col += vec3(step(0.9985, s) * 0.5 * twinkle);
    // A little dither so the gradient does not band.
    col += (hash(gl_FragCoord.xy) - 0.5) / 255.0;
    o_color = vec4(col, 1.0);
}
)";
}  // namespace

AnimatedBackground::~AnimatedBackground() {
    if (_vao && gl::IsLoaded()) glDeleteVertexArrays(1, &_vao);
}

bool AnimatedBackground::Init() {
    if (!_shader.Build(kVs, kFs, {})) {
        Log::Error("Background shader: {}", _shader.Error());
        return false;
    }
    // Holds no attributes, but a core profile cannot draw without a bound vertex array.
    glGenVertexArrays(1, &_vao);
    return true;
}

void AnimatedBackground::Draw(glm::ivec2 fb, float time) {
    if (!_shader.IsValid()) return;
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    _shader.Use();
    _shader.Set("u_size", glm::vec2(fb));
    // speed scales the absolute time, so changing it mid-run makes the picture jump: at 100
    // seconds, going from 1 to 2 moves u_time from 100 to 200.
    _shader.Set("u_time", time * speed);
    _shader.Set("u_base", base);
    _shader.Set("u_glowA", glowA);
    _shader.Set("u_glowB", glowB);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
