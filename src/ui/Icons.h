#pragma once

#include "content/IconTable.h"

#include <string>

namespace gameui {

// The game's icons by name, from the one icon table; drawn with the icon font.
class Icons {
public:
    // The table in the asset folder (ui/icons.tsv), read at first use.
    static const core::IconTable& Table();
    // Replaces the table (tests, or a theme with its own icons).
    static void SetTable(core::IconTable table);
    // The icon's glyph as UTF-8 text; a name with no icon gives the placeholder glyph and is
    // logged once.
    static std::string Glyph(const std::string& name);
    // The icon's code point in the icon font (the placeholder's for a name with no icon).
    static char32_t Codepoint(const std::string& name);
    static bool Has(const std::string& name) { return Table().Find(name) != nullptr; }
};

// A code point as UTF-8 (the one encoder, engine/text/Utf8).
std::string Utf8(std::uint32_t codepoint);

}  // namespace gameui
