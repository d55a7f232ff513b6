/*
 * Turns the roles that widgets hold into concrete colours, type styles, surfaces and lengths, and
 * keeps the one theme that is in force. The lookups read the fields of the theme they are called
 * on, so a changed copy answers with its own values. Text and Panel hand back colour roles rather
 * than colours, and Get resolves those in a second step. SetCurrent copies a theme into a single
 * shared slot and moves a counter, which is how a reader of Current learns through Version that
 * the look has changed.
 */
#include "engine/ui/Theme.h"

namespace engine::ui {

// None has no colour of its own here and gives the text colour, as does a value outside the enum.
// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// at a role added without a mapping.
Color Theme::Get(ColorRole role) const {
    switch (role) {
        case ColorRole::None:
            return text;
        case ColorRole::Background:
            return background;
        case ColorRole::Panel:
            return panel;
        case ColorRole::Border:
            return border;
        case ColorRole::Raised:
            return raised;
        case ColorRole::Accent:
            return accent;
        case ColorRole::OnAccent:
            return onAccent;
        case ColorRole::Money:
            return money;
        case ColorRole::Good:
            return good;
        case ColorRole::Bad:
            return bad;
        case ColorRole::Text:
            return text;
        case ColorRole::TextSecondary:
            return textSecondary;
        case ColorRole::Disabled:
            return disabled;
        case ColorRole::Player:
            return player;
        case ColorRole::Shadow:
            return shadow;
        case ColorRole::Scrim:
            return scrim;
    }
    return text;
}

// Only the size comes from the theme's fields; face and colour role are fixed per kind. With the
// default sizes a Caption is 22 regular in the secondary colour, and a Number borrows the heading
// size, 32.
TextRoleStyle Theme::Text(TextRole role) const {
    switch (role) {
        case TextRole::Display:
            return {display, "bold", ColorRole::Text};
        case TextRole::Title:
            return {title, "bold", ColorRole::Text};
        case TextRole::Heading:
            return {heading, "medium", ColorRole::Text};
        case TextRole::None:
        case TextRole::Body:
            return {body, "regular", ColorRole::Text};
        case TextRole::Caption:
            return {caption, "regular", ColorRole::TextSecondary};
        // Figures stand one step above their labels.
        case TextRole::Number:
            return {heading, "medium", ColorRole::Text};
        case TextRole::Label:
            return {body, "regular", ColorRole::TextSecondary};
        case TextRole::Button:
            return {body, "medium", ColorRole::Text};
    }
    return {body, "regular", ColorRole::Text};
}

PanelStyle Theme::Panel(PanelKind kind) const {
    switch (kind) {
        case PanelKind::None:
            return {ColorRole::None, 0, ColorRole::None, 0, false};
        case PanelKind::Panel:
            // fillAlpha is left out here, so it stays at -1 and the fill keeps the alpha of the
            // panel colour, 0.92 in the default theme.
            return {ColorRole::Panel, panelRadius, ColorRole::Border, borderWidth, true};
        // A window sits on a dimmed screen: opaque, so what is under it does not read through.
        case PanelKind::Window:
            return {ColorRole::Panel, panelRadius, ColorRole::Border, borderWidth, true, 1.0f};
        case PanelKind::Raised:
            return {ColorRole::Raised, buttonRadius, ColorRole::None, 0, false};
        case PanelKind::Selected:
            return {ColorRole::Raised, buttonRadius, ColorRole::Accent, borderWidth, false};
        case PanelKind::Pill:
            // The radius means "fully round" rather than a length: 10000 is far beyond half the
            // height of a 96 unit button.
            return {ColorRole::Raised, 1e4f, ColorRole::None, 0, false};
    }
    // A value outside the enum gets the struct's defaults, a bordered panel without shadow, and
    // not the empty surface that None gives.
    return {};
}

float Theme::Spacing(Space s) const {
    switch (s) {
        case Space::None:
            return 0;
        case Space::S1:
            return space1;
        case Space::S2:
            return space2;
        case Space::S3:
            return space3;
        case Space::S4:
            return space4;
        case Space::S6:
            return space6;
        case Space::Padding:
            return panelPadding;
    }
    return 0;
}

// Uses find because operator[] would insert missing names and cannot be called on a const map.
char32_t Theme::Icon(const std::string& name) const {
    auto it = icons.find(name);
    return it == icons.end() ? 0 : it->second;
}

std::optional<Color> Theme::Named(const std::string& n) const {
    // Built anew on each call from this theme's fields. A static map would freeze the colours of
    // whichever theme asked first. Background, shadow and scrim are not offered by name and give
    // nullopt.
    const std::map<std::string, Color> named = {
        {"text", text},     {"secondary", textSecondary}, {"accent", accent}, {"money", money},   {"good", good},
        {"bad", bad},       {"disabled", disabled},       {"player", player}, {"border", border}, {"panel", panel},
        {"raised", raised}, {"onAccent", onAccent}};
    auto it = named.find(n);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

// The top colour is fixed and only the bottom one comes from the theme, so a theme switch changes
// just the lower end.
std::optional<GradientPreset> Theme::Gradient(const std::string& n) const {
    if (n == "gold") return GradientPreset{Rgb(0xFFE08A), money};
    if (n == "accent") return GradientPreset{Rgb(0x7DEBDF), accent};
    if (n == "title") return GradientPreset{Rgb(0xFFFFFF), textSecondary};
    return std::nullopt;
}

const Theme& Theme::Default() {
    static const Theme theme;
    return theme;
}

const Theme& Theme::HighContrast() {
    // Starts from the default values and overrides some of them. The player and shadow colours,
    // type sizes and spacing stay as in the default theme, so a change to those defaults shows up
    // here too.
    static const Theme theme = [] {
        Theme t;
        t.id = "high-contrast";
        t.background = Rgb(0x000000);
        t.panel = Rgb(0x0A0F1C);
        t.border = Rgb(0xF1F5FF);
        t.raised = Rgb(0x1B2640);
        t.accent = Rgb(0x5CF2E3);
        t.onAccent = Rgb(0x000000);
        t.money = Rgb(0xFFD166);
        t.good = Rgb(0x6BFFB8);
        t.bad = Rgb(0xFF8A9A);
        t.text = Rgb(0xFFFFFF);
        t.textSecondary = Rgb(0xDDE3F0);
        t.disabled = Rgb(0x8C96B0);
        t.scrim = Rgb(0x000000, 0.8f);
        t.borderWidth = 3;
        return t;
    }();
    return theme;
}

namespace {
// A function-local static is built on first use, so code running during static initialisation can
// already ask for the current theme.
Theme& CurrentSlot() {
    static Theme current;
    return current;
}
std::uint32_t& VersionSlot() {
    static std::uint32_t version = 1;
    return version;
}
}  // namespace

// The reference is to the slot itself, so one that is kept shows the new values after a switch.
// Compare Version to notice the switch.
const Theme& Theme::Current() { return CurrentSlot(); }

void Theme::SetCurrent(const Theme& theme) {
    // The slot holds a copy: later edits to the caller's theme do not show until it is set again.
    // Passing Current() itself skips the copy but still moves the version.
    if (&theme != &CurrentSlot()) CurrentSlot() = theme;
    ++VersionSlot();
}

std::uint32_t Theme::Version() { return VersionSlot(); }

}  // namespace engine::ui
