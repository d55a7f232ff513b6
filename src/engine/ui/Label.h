#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Node.h"
#include "engine/ui/Theme.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class TextBinding;
}

namespace engine::ui {

// A text in a box: font, size (reference units), colour or named colour preset, gradient
// preset, alignment, wrapping, auto-size, markup, and how many characters show (typewriter).
// With a text role the size and face come from the theme when it draws, with a colour role the
// colour. A text too long for its box first shrinks (auto-size, never below minFontSize), then
// wraps (when wrap is on), then ends in an ellipsis. Bound to a term (SetTerm) it translates
// itself again when the language changes. It lays out again only when something that matters
// changed, at the size it shows on screen, so glyphs are crisp at any interface scale.
class Label : public Node {
public:
    explicit Label(std::string text = "", std::string name = "Label");
    Label(TextRole role, std::string text, std::string name = "Label");
    ~Label() override;

    void SetText(std::string t);
    const std::string& Text() const { return _text; }
    // Shows the term in the current language, with {0}, {1}... filled, and follows language
    // switches for as long as the label lives (or until SetText/SetTerm replaces it).
    void SetTerm(std::string term, std::vector<std::string> args = {});
    const std::string& Term() const { return _term; }
    void SetColor(Color c) {
        color = c;
        preset.clear();
        colorRole = ColorRole::None;
        MarkDirty();
    }
    // A theme colour by name: "text", "secondary", "good", "bad", "money", "accent", ...
    void SetPreset(std::string name) {
        preset = std::move(name);
        MarkDirty();
    }
    void SetColorRole(ColorRole r) {
        colorRole = r;
        preset.clear();
        MarkDirty();
    }
    void SetVisibleCharacters(int n);
    int VisibleCharacters() const { return _visible; }
    // Visible characters of the current text (after layout).
    int CharacterCount();
    // The laid-out size in reference units (after layout).
    glm::vec2 TextSize();
    // How the text was set into its box when last laid out.
    bool Fits();            // inside the box, nothing cut
    bool Truncated();       // ended in an ellipsis
    float ShownFontSize();  // after auto-size, reference units

    std::string font = "regular";  // "regular", "medium", "bold", "icons"
    float fontSize = 26;
    TextRole role = TextRole::None;         // set: size and face from the theme
    ColorRole colorRole = ColorRole::None;  // set: colour from the theme
    Color color{1, 1, 1, 1};
    std::string preset;          // overrides color when set
    std::string gradientPreset;  // "gold", "accent", "title"
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    bool markup = true;
    bool autoSize = false;
    bool ellipsis = true;    // the last resort when nothing else fits
    float minFontSize = 22;  // the caption size: nothing smaller is set
    float lineSpacing = 1.0f;
    // An icon that only illustrates what a text near it says (a tutorial's hand, a window's
    // emblem), so it needs no name of its own (ui check).
    bool decorative = false;

    // The colour it draws with under a theme (preset, then colour role, then the text role's).
    Color ResolvedColor(const Theme& theme) const;
    // Its natural size: one line at full size when that fits the room, else wrapped to the room.
    glm::vec2 Measure(glm::vec2 room) override;
    // One line at the smallest size it may take.
    glm::vec2 MinimumSize(glm::vec2 room) override;
    bool CanCut() const override { return ellipsis || wrap; }
    void Draw(DrawContext& ctx) override;
    void HashState(StateHash& h) const override;

private:
    TextStyle StyleFor(FontLibrary& fonts, const Theme& theme, float pixelScale) const;
    const TextLayoutResult& Lay(FontLibrary& fonts, const Theme& theme, float pixelScale);
    float CanvasScale() const;

    std::string _text;
    std::string _term;
    std::unique_ptr<TextBinding> _binding;
    int _visible = -1;
    TextLayoutResult _layout;
    std::size_t _key = 0;
    float _layoutScale = 1.0f;
    // Measures are asked for many times a layout (rows in columns in windows): kept per style.
    struct MeasureCache {
        std::size_t key = 0;
        glm::vec2 oneLine{0}, smallest{0};
        float wrapWidth = -1, wrapHeight = 0;
    };
    MeasureCache _measure;
    const MeasureCache& Measures(float px);
};

}  // namespace engine::ui
