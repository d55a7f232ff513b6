/*
 * Converts colours between hex text, packed integers and float RGBA, keeping no state between
 * calls. The hex forms hold red in the highest colour byte, while PackRgba8 puts it in the lowest.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : hex) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    // Six digits get an opaque alpha appended so both lengths share one unpacking: FF8000 becomes
    // 0xFF8000FF, which gives 1, 0.502, 0, 1.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    return Color{((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                 (v & 0xFF) / 255.0f};
}

Color Rgb(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// t is not clamped, so values outside 0..1 extrapolate past a or b.
Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }

std::uint32_t PackRgba8(Color c) {
    // Clamping keeps each channel inside its own byte, and rounding sends 0.5 (127.5) to 128.
    auto b = [](float f) { return static_cast<std::uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

}  // namespace engine
