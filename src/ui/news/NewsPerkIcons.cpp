#include "ui/news/NewsPerkIcons.h"

#include <string_view>
#include <utility>

namespace gameui {

namespace {
// Material Icons glyphs; perks of the industry trees share one glyph per position letter.
constexpr std::pair<std::string_view, char32_t> NAMED[] = {
    {"news_stateofemergency", 0xE002}, {"news_energy", 0xEA0B},       {"news_laws", 0xE90E},
    {"news_growth", 0xE8E5},           {"news_inflation", 0xF04A},    {"news_deflation", 0xE8E3},
    {"news_stagnation", 0xE8E4},       {"news_thefall", 0xE99A},      {"news_joke", 0xE7F2},
    {"perk_science_a", 0xEA4B},        {"perk_science_b", 0xE80C},    {"perk_science_c", 0xEA3A},
    {"perk_science_d", 0xEF76},        {"perk_science_h", 0xEBCB},    {"perk_science_k", 0xEB9B},
    {"perk_science_l", 0xE7AF},        {"perk_science_m", 0xE9F4},    {"perk_production_a", 0xF049},
    {"perk_production_b", 0xE179},     {"perk_production_c", 0xE558}, {"perk_production_d", 0xEA3D},
    {"perk_production_h", 0xEF63},     {"perk_production_k", 0xEBBC}, {"perk_production_l", 0xF06C},
    {"perk_production_m", 0xE80B},     {"perk_state_lock", 0xE897},   {"perk_state_done", 0xE86C},
};
// The industries' own perks end in a letter: perk_<industry>_<letter>.
constexpr std::pair<char, char32_t> BY_LETTER[] = {
    {'e', 0xE9E4}, {'f', 0xEAD5}, {'g', 0xF10B}, {'i', 0xE1D5}, {'j', 0xE65F}, {'n', 0xEBBA},
};
constexpr std::string_view INDUSTRIES[] = {"electrocars", "cars",         "clothes",     "computers", "consoles",
                                           "pharma",      "restauration", "smartphones", "telecom"};
constexpr char32_t PLACEHOLDER = 0xEA3C;

char32_t Find(const std::string& name) {
    for (const auto& [n, c] : NAMED)
        if (n == name) return c;
    std::string_view s = name;
    if (s.size() > 7 && s.substr(0, 5) == "perk_" && s[s.size() - 2] == '_') {
        std::string_view industry = s.substr(5, s.size() - 7);
        for (auto i : INDUSTRIES) {
            if (i != industry) continue;
            for (const auto& [letter, c] : BY_LETTER)
                if (letter == s.back()) return c;
        }
    }
    return 0;
}
}  // namespace

char32_t NewsPerkIcon(const std::string& name) {
    char32_t c = Find(name);
    return c ? c : PLACEHOLDER;
}

bool HasNewsPerkIcon(const std::string& name) { return Find(name) != 0; }

std::string IconText(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace gameui
