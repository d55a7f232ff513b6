#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace core {

class ContentSet;
class FractionData;

// The one table of icons (data/ui/icons.tsv): every icon name the content records and the screens
// use, mapped to one glyph of the shipped icon font.
struct IconTable {
    struct Entry {
        std::string Glyph;  // the glyph's name in the font, for people
        std::uint32_t Codepoint = 0;
    };
    std::map<std::string, Entry> Icons;

    const Entry* Find(const std::string& name) const;

    // "Name<TAB>Icon<TAB>Codepoint" header, one icon a line, "#" comments; problems go to errors.
    static IconTable Parse(const std::string& text, std::vector<std::string>& errors);
};

// A faction's icon name: its own when the record names one, else "fraction_<id>" in lower case.
std::string FractionIconName(const FractionData& fraction);

// The icon names the screens take from the game's rules rather than from a record: the eleven
// country statuses ("Status/Developed"...), the world-market icon and the two perk statistics.
const std::vector<std::string>& RuleIconNames();

// Every icon the content names (perks, news categories, factions) and every rule icon has an entry.
std::vector<std::string> CheckIcons(const ContentSet& content, const IconTable& icons);

}  // namespace core
