#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace gameui {

// A screen the game is built for: its size in pixels and the safe area's insets (left, top,
// right, bottom) in pixels.
struct ScreenShape {
    std::string name;
    glm::ivec2 size;
    glm::vec4 insets{0};
};

// The five shapes every screen is checked at (landscape; the phones with a notch on the left).
const std::vector<ScreenShape>& StandardShapes();
// "2400x1080", "2400x1080:96,0,0,0" or a standard shape's name; a bare size of a standard
// shape takes that shape's insets. Nothing when the text is neither.
std::optional<ScreenShape> ParseShape(const std::string& text);

}  // namespace gameui
