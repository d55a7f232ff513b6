#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Straight (not premultiplied) RGBA in 0..1; the batch premultiplies when it draws.
using Color = glm::vec4;

// "#RRGGBB" or "#RRGGBBAA" (the '#' optional). Empty when the text is not a colour.
std::optional<Color> ParseHexColor(std::string_view hex);
// 0xRRGGBB with an opacity.
Color Rgb(std::uint32_t rgb, float alpha = 1.0f);
Color WithAlpha(Color c, float alpha);
Color Lerp(Color a, Color b, float t);
// Packs to 8-bit RGBA bytes in memory order (R first).
std::uint32_t PackRgba8(Color c);

}  // namespace engine
