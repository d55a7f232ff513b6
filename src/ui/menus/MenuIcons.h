#pragma once

#include <string>

namespace gameui {

// Code points of the icon font used by the menus (besides the theme's named ones).
inline constexpr char32_t ICON_ADD = 0xE145;
inline constexpr char32_t ICON_REMOVE = 0xE15B;
inline constexpr char32_t ICON_CHEVRON_LEFT = 0xE5CB;
inline constexpr char32_t ICON_CHEVRON_RIGHT = 0xE5CC;
inline constexpr char32_t ICON_STAR = 0xE838;
inline constexpr char32_t ICON_LEADERBOARD = 0xE24B;  // bar chart
inline constexpr char32_t ICON_HELP = 0xE8FD;
inline constexpr char32_t ICON_LANGUAGE = 0xE894;
inline constexpr char32_t ICON_PUBLIC = 0xE80B;  // a globe
inline constexpr char32_t ICON_LOCK = 0xE897;
inline constexpr char32_t ICON_FACTORY = 0xEB3F;

// One code point as UTF-8 (icon labels).
inline std::string Utf8Icon(char32_t c) {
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
