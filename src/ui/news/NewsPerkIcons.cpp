/*
 * Thin wrappers that pass icon names to the shared icon table and turn a code point into text.
 */
#include "ui/news/NewsPerkIcons.h"

#include "ui/Icons.h"

namespace gameui {

char32_t NewsPerkIcon(const std::string& name) { return Icons::Codepoint(name); }

bool HasNewsPerkIcon(const std::string& name) { return Icons::Has(name); }

std::string NewsPerkIconText(char32_t c) { return Utf8(static_cast<std::uint32_t>(c)); }

}  // namespace gameui
