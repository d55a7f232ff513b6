/*
 * Looks up theme colours and gradients by name and supplies the shared default theme.
 */
#include "engine/ui/Theme.h"

namespace engine::ui {

std::optional<Color> Theme::Named(const std::string& n) const {
    // Built on each call from this theme's own fields, so the names follow the instance's colours.
    const std::map<std::string, Color> named = {
        {"text", text},     {"secondary", textSecondary}, {"accent", accent}, {"money", money},
        {"good", good},     {"bad", bad},                 {"disabled", disabled}, {"player", player},
        {"border", border}, {"panel", panel}};
    auto it = named.find(n);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

std::optional<GradientPreset> Theme::Gradient(const std::string& n) const {
    // Gradient colours are fixed here and do not follow the theme's fields.
    if (n == "gold") return GradientPreset{Rgb(0xFFE08A), Rgb(0xFFB703)};
    if (n == "accent") return GradientPreset{Rgb(0x7DEBDF), Rgb(0x2EC4B6)};
    if (n == "title") return GradientPreset{Rgb(0xFFFFFF), Rgb(0xA8B3CF)};
    return std::nullopt;
}

const Theme& Theme::Default() {
    // Created on the first call and shared by later callers.
    static const Theme theme;
    return theme;
}

}  // namespace engine::ui
