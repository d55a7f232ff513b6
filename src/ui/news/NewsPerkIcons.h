#pragma once

#include <string>

namespace gameui {

// The glyphs (icon font code points) of the news categories and the perks, by the icon names the
// content gives, from the game's one icon table (data/ui/icons.tsv). An unknown name gives the
// placeholder glyph.
char32_t NewsPerkIcon(const std::string& name);
// Whether the name has a glyph of its own (the content test asks it of every perk and category).
bool HasNewsPerkIcon(const std::string& name);
// One code point as UTF-8 text.
std::string NewsPerkIconText(char32_t codepoint);

}  // namespace gameui
