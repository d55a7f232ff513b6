#pragma once

#include "engine/render/Batch2D.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// How a block of text is set. Sizes are in pixels of the target (the caller multiplies the
// reference size by the interface scale so glyphs are rasterised at the size they show).
struct TextStyle {
    FontId font = 0;
    FontId boldFont = -1;  // <b>; -1 uses `font`
    float size = 26;
    Color color{1, 1, 1, 1};
    std::optional<Color> gradientBottom;  // set: colour runs from `color` at the top of each line to this
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    bool markup = false;
    bool tabularDigits = true;  // digits all as wide as the widest, so numbers do not jitter
    float lineSpacing = 1.0f;
    // Auto-size: shrink from `size` down to `minSize` until the text fits the box. A text that
    // wraps first tries one line at every size down to `minSize`, then wrapped lines.
    bool autoSize = false;
    float minSize = 20;
    // Nothing else fits: cut the text and end it in "…" so it stays inside the box.
    bool ellipsis = false;
    ColorResolver resolveColor;
};

// A glyph placed in the box (pixels, origin at the box's top left).
struct PlacedGlyph {
    Rect dst;
    glm::vec4 uv;
    Color top, bottom;
    int charIndex;  // position among the visible characters (typewriter order)
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0};  // the set text's extent
    int lines = 0;
    float fontSize = 0;      // after auto-size
    int characters = 0;      // visible characters, including spaces
    bool fits = true;        // false when even the smallest size overflows the box
    bool truncated = false;  // cut, ending in an ellipsis
};

// Sets text into a box: runs from the markup, words wrapped at spaces (a word longer than the
// line breaks where it must), lines aligned, auto-sized when asked. Pure CPU work (glyphs go
// into the atlas), so it can be tested with no GL context.
TextLayoutResult LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, glm::vec2 box);

// Draws a layout at a pixel position, showing only the first `visibleChars` characters
// (-1: all), with an opacity multiplier.
void DrawTextLayout(Batch2D& batch, const TextLayoutResult& layout, glm::vec2 origin, int visibleChars = -1,
                    float opacity = 1.0f);

}  // namespace engine
