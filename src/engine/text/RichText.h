#pragma once

#include "engine/render/Color.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text in one style, from the small markup interface texts and log lines use:
//   <color=#RRGGBB> or <color=#RRGGBBAA> or <color=name> ... </color>
//   <b> ... </b>              bold face
//   <size=40> or <size=150%> ... </size>
//   <br>                      a line break
// Tags nest; a tag the parser does not know is kept as plain text.
struct RichRun {
    std::u32string text;
    std::optional<Color> color;  // empty: the text's own colour
    bool bold = false;
    float size = 0;          // absolute size in reference units (0 = the text's own)
    float sizeScale = 1.0f;  // relative size (<size=150%>)
};

using ColorResolver = std::function<std::optional<Color>(std::string_view name)>;

// Splits markup into runs. With markup off the whole text is one run. Names in <color=...>
// go to the resolver first, then to a few basic names (white, black, red, green, blue,
// yellow, orange, grey).
std::vector<RichRun> ParseRichText(std::string_view text, bool markup, const ColorResolver& resolve = nullptr);

// The text without its tags (what a typewriter counts and what screen readers would get).
std::u32string StripRichText(std::string_view text);

}  // namespace engine
