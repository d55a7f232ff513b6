/*
 * Turns the text of the icon table into a map keyed by icon name and checks that the names used by
 * content and screens have an entry there. Parsing reports a bad line and goes on with the next,
 * so one run gathers many problems and still returns the rows that could be read. The check
 * collects names from the content records and from a fixed list and looks each one up through
 * Find.
 */
#include "content/IconTable.h"

#include "content/ContentSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace core {

// The pointer leads into the map, so it is good only while the table lives and the entry stays in
// it.
const IconTable::Entry* IconTable::Find(const std::string& name) const {
    auto it = Icons.find(name);
    return it == Icons.end() ? nullptr : &it->second;
}

IconTable IconTable::Parse(const std::string& text, std::vector<std::string>& errors) {
    IconTable table;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // getline cuts at "\n" only. A file with Windows line ends would otherwise fail the header
        // comparison and carry "\r" into the codepoint cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 1) {
            if (line != "Name\tIcon\tCodepoint")
                errors.push_back("icons.tsv: line 1: the header must be Name<TAB>Icon<TAB>Codepoint");
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        // A trailing empty cell is not produced: "a<TAB>b<TAB>" gives two cells and fails the
        // count below. An empty middle cell does count, so a row without a glyph name is accepted.
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.size() != 3 || cells[0].empty()) {
            errors.push_back(fmt::format("icons.tsv: line {}: expected a name, a glyph name and a codepoint", n));
            continue;
        }
        std::uint32_t cp = 0;
        try {
            size_t used = 0;
            cp = static_cast<std::uint32_t>(std::stoul(cells[2], &used, 16));
            // stoul stops at the first character that is no hex digit: "E0G1" uses 2 of 4
            // characters and is refused. Zero doubles as the failure mark, so codepoint 0 itself
            // cannot be listed.
            if (used != cells[2].size()) cp = 0;
        } catch (...) {
            cp = 0;
        }
        if (cp == 0) {
            errors.push_back(fmt::format("icons.tsv: line {}: \"{}\" is not a hexadecimal codepoint", n, cells[2]));
            continue;
        }
        // emplace leaves an existing entry alone, so on a duplicate the first row wins.
        if (!table.Icons.emplace(cells[0], Entry{cells[1], cp}).second)
            errors.push_back(fmt::format("icons.tsv: line {}: the icon {} is listed twice", n, cells[0]));
    }
    return table;
}

std::string FractionIconName(const FractionData& fraction) {
    if (!fraction.Icon().empty()) return fraction.Icon();
    std::string id = EnumName(fraction.Id());
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return "fraction_" + id;
}

const std::vector<std::string>& RuleIconNames() {
    static const std::vector<std::string> names{
        "Status/Developed", "Status/Developing", "Status/Transitional", "Status/Warm",         "Status/Cold",
        "Status/Temperate", "Status/Urbanized",  "Status/NonUrbanized", "Status/Innovation",   "Status/Traditions",
        "Status/Mixed",     "GlobalMarket",      "PerksStat/Science",   "PerksStat/Production"};
    return names;
}

std::vector<std::string> CheckIcons(const ContentSet& content, const IconTable& icons) {
    std::vector<std::string> errors;
    auto need = [&](const std::string& name, const std::string& who) {
        if (name.empty())
            errors.push_back(fmt::format("{}: names no icon", who));
        else if (!icons.Find(name))
            errors.push_back(fmt::format("{}: the icon \"{}\" is not in data/ui/icons.tsv", who, name));
    };
    for (auto& p : content.Perks) need(p.Icon(), fmt::format("perks.json: perk {}: icon", p.Id()));
    for (auto& c : content.NewsCategories)
        need(c.Icon(), fmt::format("news_categories.json: category {}: icon", EnumName(c.Category())));
    for (auto& f : content.Fractions)
        need(FractionIconName(f), fmt::format("fractions.json: faction {}: icon", EnumName(f.Id())));
    for (auto& name : RuleIconNames()) need(name, "the game screen");
    return errors;
}

}  // namespace core
