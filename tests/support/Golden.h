#pragma once

// Screenshot comparison for drawing tests: an image matches its stored copy when few pixels
// differ by more than a small amount per channel (Mesa versions round a little differently).
// Set MG_UPDATE_GOLDEN=1 to write the stored copies again after a deliberate change; look at
// them before committing.

#include "engine/render/RenderTarget.h"

#include <stb_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

struct Comparison {
    bool loaded = false;
    double differingFraction = 1.0;
    int maxDifference = 255;
};

inline Comparison CompareWithGolden(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba,
                                    int channelTolerance = 24) {
    std::string path = std::string(MG_TEST_DIR) + "/golden/" + name;
    const char* update = std::getenv("MG_UPDATE_GOLDEN");
    if (update && *update == '1') engine::WritePng(path, w, h, rgba);
    Comparison c;
    int gw = 0, gh = 0, n = 0;
    stbi_uc* g = stbi_load(path.c_str(), &gw, &gh, &n, 4);
    if (!g) return c;
    c.loaded = gw == w && gh == h;
    if (c.loaded) {
        size_t differing = 0;
        int maxd = 0;
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(g[i * 4 + k]) - int(rgba[i * 4 + k])));
            maxd = std::max(maxd, d);
            if (d > channelTolerance) ++differing;
        }
        c.differingFraction = static_cast<double>(differing) / (static_cast<double>(w) * h);
        c.maxDifference = maxd;
    }
    stbi_image_free(g);
    if (!c.loaded || c.differingFraction > 0.002) {
        engine::WritePng(std::string(MG_TEST_DIR) + "/../build/" + name + ".actual.png", w, h, rgba);
    }
    return c;
}

inline std::array<int, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

inline bool Near(std::array<int, 4> px, std::uint32_t rgb, int tol = 6) {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::abs(px[0] - r) <= tol && std::abs(px[1] - g) <= tol && std::abs(px[2] - b) <= tol;
}

}  // namespace testsupport
