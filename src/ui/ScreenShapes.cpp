/*
 * Lists the standard screen shapes and reads a shape from text. A standard name is tried first,
 * then a size in pixels, which may be followed by explicit insets.
 */
#include "ui/ScreenShapes.h"

#include <cstdio>

namespace gameui {

const std::vector<ScreenShape>& StandardShapes() {
    static const std::vector<ScreenShape> shapes = {
        {"phone", {2400, 1080}, {96, 0, 0, 0}},      {"small-phone", {1600, 720}, {64, 0, 0, 0}},
        {"tablet", {2048, 1536}, {0, 0, 0, 0}},      {"desktop", {1920, 1080}, {0, 0, 0, 0}},
        {"small-window", {1280, 720}, {0, 0, 0, 0}},
    };
    return shapes;
}

std::optional<ScreenShape> ParseShape(const std::string& text) {
    for (const ScreenShape& s : StandardShapes()) {
        if (s.name == text) return s;
    }
    int w = 0, h = 0, used = 0;
    // %n stores how many characters were read and is not counted in the result, so 2 means both
    // sizes were found.
    if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &used) != 2 || w <= 0 || h <= 0) return std::nullopt;
    ScreenShape shape{text, {w, h}, {0, 0, 0, 0}};
    for (const ScreenShape& s : StandardShapes()) {
        if (s.size == shape.size) shape.insets = s.insets;
    }
    if (used < static_cast<int>(text.size())) {
        glm::vec4 v{0};
        // In "2400x1080:96,0,0,0" used is 9, the index of the colon, and all four insets must
        // follow it.
        if (text[used] != ':' || std::sscanf(text.c_str() + used + 1, "%f,%f,%f,%f", &v.x, &v.y, &v.z, &v.w) != 4)
            return std::nullopt;
        shape.insets = v;
    }
    return shape;
}

}  // namespace gameui
