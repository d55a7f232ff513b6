#pragma once

namespace engine::ui {

// Code points of the icon font ("icons", Material Icons) that the screens use; one table so that a
// glyph is named once.
constexpr char32_t ICON_CLOSE = 0xE5CD;
constexpr char32_t ICON_FAST_FORWARD = 0xE01F;
constexpr char32_t ICON_PAUSE = 0xE034;
constexpr char32_t ICON_PLAY = 0xE037;
constexpr char32_t ICON_PUBLIC = 0xE80B;
constexpr char32_t ICON_SETTINGS = 0xE8B8;
constexpr char32_t ICON_TRENDING_UP = 0xE8E5;

}  // namespace engine::ui
