#pragma once

namespace engine::ui {

// Code points of the icon font ("icons", Material Icons) that the screens use; one table so that a
// glyph is named once (the theme's icons by name come from it too).
constexpr char32_t ICON_ADD = 0xE145;
constexpr char32_t ICON_ARROW_BACK = 0xE5C4;
constexpr char32_t ICON_CHECK = 0xE5CA;
constexpr char32_t ICON_CHEVRON_LEFT = 0xE5CB;
constexpr char32_t ICON_CHEVRON_RIGHT = 0xE5CC;
constexpr char32_t ICON_CLOSE = 0xE5CD;
constexpr char32_t ICON_FACTORY = 0xEB3F;
constexpr char32_t ICON_FAST_FORWARD = 0xE01F;
constexpr char32_t ICON_HELP = 0xE8FD;
constexpr char32_t ICON_INFO = 0xE88E;
constexpr char32_t ICON_LANGUAGE = 0xE894;
constexpr char32_t ICON_LEADERBOARD = 0xE24B;  // a bar chart
constexpr char32_t ICON_LOCK = 0xE897;
constexpr char32_t ICON_MENU = 0xE5D2;
constexpr char32_t ICON_PAUSE = 0xE034;
constexpr char32_t ICON_PLAY = 0xE037;
constexpr char32_t ICON_PUBLIC = 0xE80B;  // a globe
constexpr char32_t ICON_REMOVE = 0xE15B;
constexpr char32_t ICON_REPLAY = 0xE042;
constexpr char32_t ICON_SETTINGS = 0xE8B8;
constexpr char32_t ICON_STAR = 0xE838;
constexpr char32_t ICON_TRENDING_UP = 0xE8E5;
constexpr char32_t ICON_WARNING = 0xE002;

}  // namespace engine::ui
