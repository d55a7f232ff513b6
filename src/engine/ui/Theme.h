#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Icons.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine::ui {

// A pair of colours a text can run through from the top of a line to the bottom.
struct GradientPreset {
    Color top, bottom;
};

// The colours of the interface by what they mean. Widgets hold a role, not a colour, and look it
// up when they draw, so a built screen follows a theme switch.
enum class ColorRole : std::uint8_t {
    None,  // the widget's own colour field
    Background,
    Panel,
    Border,
    Raised,
    Accent,
    OnAccent,  // text and icons on an accent fill
    Money,
    Good,
    Bad,
    Text,
    TextSecondary,
    Disabled,
    Player,
    Shadow,
    Scrim,
};

// Kinds of text: each has a size, a face and a usual colour.
enum class TextRole : std::uint8_t { None, Display, Title, Heading, Body, Caption, Number, Label, Button };

// Kinds of surface: fill, corner, border and shadow come from the theme.
enum class PanelKind : std::uint8_t {
    None,
    Panel,     // translucent panel over the globe
    Window,    // a window over a dimmed screen
    Raised,    // a control or a row on a panel
    Selected,  // a selected row or tab
    Pill,      // fully round
};

// The spacing steps of the 8 px grid; layouts take these, never numbers.
enum class Space : std::uint8_t { None, S1, S2, S3, S4, S6, Padding };

struct TextRoleStyle {
    float size = 26;
    const char* font = "regular";
    ColorRole color = ColorRole::Text;
};

struct PanelStyle {
    ColorRole fill = ColorRole::Panel;
    float radius = 16;
    ColorRole border = ColorRole::Border;
    float borderWidth = 2;
    bool shadow = false;
    float fillAlpha = -1;  // >= 0: the fill's opacity instead of the role's own
};

// The one place the interface's look is written down: colours, type sizes, spacing, shapes
// and motion, all at the 1920x1080 reference resolution. Widgets keep roles and read the current
// theme when they draw; switch the theme (SetCurrent) and every built screen follows.
struct Theme {
    std::string id = "default";

    // Colour roles.
    Color background = Rgb(0x0B1426);
    Color panel = Rgb(0x14213D, 0.92f);
    Color border = Rgb(0x2A3B5F);
    Color raised = Rgb(0x1D2E52);
    Color accent = Rgb(0x2EC4B6);
    Color onAccent = Rgb(0x0B1426);
    Color money = Rgb(0xFFB703);
    Color good = Rgb(0x3DDC97);
    Color bad = Rgb(0xFF5D73);
    Color text = Rgb(0xF1F5FF);
    Color textSecondary = Rgb(0xA8B3CF);
    Color disabled = Rgb(0x5C6784);
    Color player = Rgb(0xFF3CAC);
    Color shadow = Rgb(0x000000, 0.35f);
    Color scrim = Rgb(0x050A14, 0.6f);  // behind modal windows

    // Type sizes.
    float display = 56, title = 40, heading = 32, body = 26, caption = 22, minimumText = 20;
    float iconSize = 40;

    // Space and shape (8 px grid).
    float space1 = 8, space2 = 16, space3 = 24, space4 = 32, space6 = 48;
    float panelRadius = 16, panelPadding = 24;
    float shadowOffsetY = 8, shadowBlur = 24;
    float buttonRadius = 12, buttonHeight = 96;
    float borderWidth = 2;
    float minTouch = 96;  // 48 dp at the reference

    // Motion, seconds.
    float pressScale = 0.96f, pressIn = 0.08f, pressOut = 0.12f;
    float panelIn = 0.25f, panelOut = 0.18f, fade = 0.2f;

    // Icons by name: code points of the icon font.
    std::map<std::string, char32_t> icons = {
        {"close", ICON_CLOSE}, {"back", ICON_ARROW_BACK}, {"menu", ICON_MENU}, {"settings", ICON_SETTINGS},
        {"info", ICON_INFO},   {"pause", ICON_PAUSE},     {"play", ICON_PLAY}, {"fast", ICON_FAST_FORWARD},
        {"check", ICON_CHECK}, {"warning", ICON_WARNING},
    };

    Color Get(ColorRole role) const;
    TextRoleStyle Text(TextRole role) const;
    PanelStyle Panel(PanelKind kind) const;
    float Spacing(Space s) const;
    // 0 when the theme has no icon of that name.
    char32_t Icon(const std::string& name) const;

    // Named colours texts use (<color=good>, label presets).
    std::optional<Color> Named(const std::string& name) const;
    std::optional<GradientPreset> Gradient(const std::string& name) const;

    // The look as shipped, and a high-contrast set (opaque panels, brighter borders and texts).
    static const Theme& Default();
    static const Theme& HighContrast();
    // The theme everything draws with now; switching it restyles every canvas on its next frame.
    static const Theme& Current();
    static void SetCurrent(const Theme& theme);
    // Changes on every SetCurrent (canvases redraw when it moves).
    static std::uint32_t Version();
};

}  // namespace engine::ui
