#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

// An offscreen framebuffer with a colour texture (and a depth buffer): the globe can be drawn
// into it, screenshots are read back from it.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool Create(int width, int height, bool depth = true);
    void Bind() const;
    // Back to the window's framebuffer.
    static void BindDefault(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    const TexturePtr& ColorTexture() const { return _color; }

    // RGBA rows top row first (GL reads bottom-up; this flips).
    std::vector<std::uint8_t> ReadPixels() const;

private:
    unsigned _fbo = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
    TexturePtr _color;
};

// Reads the bound framebuffer (top row first).
std::vector<std::uint8_t> ReadFramebuffer(int width, int height);
// Writes RGBA rows (top row first) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
