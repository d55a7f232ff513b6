#pragma once

#include "engine/render/Color.h"
#include "engine/render/Shader.h"

#include <glm/vec2.hpp>

namespace engine {

// A slowly moving backdrop drawn by a shader (soft drifting light over a deep gradient, with
// faint stars), standing in for a video clip behind a screen. It costs one full-screen draw.
class AnimatedBackground {
public:
    AnimatedBackground() = default;
    ~AnimatedBackground();
    bool Init();
    // Fills the bound framebuffer.
    void Draw(glm::ivec2 framebuffer, float timeSeconds);

    Color base = Rgb(0x0B1426);
    Color glowA = Rgb(0x1D4E89);
    Color glowB = Rgb(0x2EC4B6);
    float speed = 1.0f;

private:
    Shader _shader;
    unsigned _vao = 0;
};

}  // namespace engine
