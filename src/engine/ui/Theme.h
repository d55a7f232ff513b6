#pragma once

#include "engine/render/Color.h"

#include <map>
#include <optional>
#include <string>

namespace engine::ui {

// A pair of colours a text can run through from the top of a line to the bottom.
struct GradientPreset {
    Color top, bottom;
};

// The one place the interface's look is written down: colours, type sizes, spacing, shapes
// and motion, all at the 1920x1080 reference resolution. Widgets read it when they are made;
// change a value here and every screen follows.
struct Theme {
    // Colour roles.
    Color background = Rgb(0x0B1426);
    Color panel = Rgb(0x14213D, 0.92f);
    Color border = Rgb(0x2A3B5F);
    Color raised = Rgb(0x1D2E52);
    Color accent = Rgb(0x2EC4B6);
    Color money = Rgb(0xFFB703);
    Color good = Rgb(0x3DDC97);
    Color bad = Rgb(0xFF5D73);
    Color text = Rgb(0xF1F5FF);
    Color textSecondary = Rgb(0xA8B3CF);
    Color disabled = Rgb(0x5C6784);
    Color player = Rgb(0xFF3CAC);
    Color shadow = Rgb(0x000000, 0.35f);
    Color scrim = Rgb(0x050A14, 0.6f);   // behind modal windows

    // Type sizes.
    float display = 56, title = 40, heading = 32, body = 26, caption = 22, minimumText = 20;
    float iconSize = 40;

    // Space and shape (8 px grid).
    float space1 = 8, space2 = 16, space3 = 24, space4 = 32, space6 = 48;
    float panelRadius = 16, panelPadding = 24;
    float shadowOffsetY = 8, shadowBlur = 24;
    float buttonRadius = 12, buttonHeight = 96;
    float borderWidth = 2;

    // Motion, seconds.
    float pressScale = 0.96f, pressIn = 0.08f, pressOut = 0.12f;
    float panelIn = 0.25f, panelOut = 0.18f, fade = 0.2f;

    // Named colours texts use (<color=good>, label presets).
    std::optional<Color> Named(const std::string& name) const;
    std::optional<GradientPreset> Gradient(const std::string& name) const;

    static const Theme& Default();
};

}  // namespace engine::ui
