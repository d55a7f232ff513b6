#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Node.h"

#include <optional>
#include <string>

namespace engine::ui {

// A text in a box: font, size (reference units), colour or named colour preset, gradient
// preset, alignment, wrapping, auto-size, markup, and how many characters show (typewriter).
// It lays out again only when something that matters changed, at the size it shows on screen,
// so glyphs are crisp at any interface scale.
class Label : public Node {
public:
    explicit Label(std::string text = "", std::string name = "Label");

    void SetText(std::string t);
    const std::string& Text() const { return _text; }
    void SetColor(Color c) { color = c; preset.clear(); MarkDirty(); }
    // A theme colour by name: "text", "secondary", "good", "bad", "money", "accent", ...
    void SetPreset(std::string name) { preset = std::move(name); MarkDirty(); }
    void SetVisibleCharacters(int n);
    int VisibleCharacters() const { return _visible; }
    // Visible characters of the current text (after layout).
    int CharacterCount();
    // The laid-out size in reference units (after layout).
    glm::vec2 TextSize();

    std::string font = "regular";   // "regular", "medium", "bold", "icons"
    float fontSize = 26;
    Color color{1, 1, 1, 1};
    std::string preset;             // overrides color when set
    std::string gradientPreset;     // "gold", "accent", "title"
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    bool markup = true;
    bool autoSize = false;
    float minFontSize = 20;
    float lineSpacing = 1.0f;

    void Draw(DrawContext& ctx) override;

private:
    const TextLayoutResult& Lay(FontLibrary& fonts, const struct Theme& theme, float pixelScale);

    std::string _text;
    int _visible = -1;
    TextLayoutResult _layout;
    std::size_t _key = 0;
    float _layoutScale = 1.0f;
};

}  // namespace engine::ui
