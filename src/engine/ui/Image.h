#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Node.h"
#include "engine/ui/Theme.h"

#include <optional>

namespace engine::ui {

// A coloured or textured rectangle: flat, gradient, rounded with an optional border and drop
// shadow, nine-sliced, or shown as a radial fill (progress rings, cooldowns). With a panel kind
// its fill, corners, border and shadow come from the theme when it draws; with a colour role
// its colour does.
class Image : public Node {
public:
    explicit Image(std::string name = "Image") : Node(std::move(name)) {}

    void SetColor(Color c) {
        color = c;
        gradient.reset();
        colorRole = ColorRole::None;
        MarkDirty();
    }
    void SetColorRole(ColorRole r, float opacity = 1.0f) {
        colorRole = r;
        roleOpacity = opacity;
        gradient.reset();
        MarkDirty();
    }
    void SetPanel(PanelKind k) {
        panel = k;
        MarkDirty();
    }
    void SetGradient(CornerColors g) {
        gradient = g;
        MarkDirty();
    }
    void SetFillAmount(float f) {
        fillAmount = f;
        MarkDirty();
    }
    void SetTexture(TexturePtr t, glm::vec4 uvRect = {0, 0, 1, 1}) {
        texture = std::move(t);
        uv = uvRect;
        MarkDirty();
    }

    Color color{1, 1, 1, 1};
    ColorRole colorRole = ColorRole::None;
    float roleOpacity = 1.0f;  // times the role colour's own opacity
    PanelKind panel = PanelKind::None;
    // With a colour role: a gradient from it to this role, top to bottom (or left to right).
    ColorRole gradientTo = ColorRole::None;
    bool gradientAcross = false;
    // The border's colour from the theme (instead of borderColor).
    ColorRole borderRole = ColorRole::None;
    std::optional<CornerColors> gradient;
    float radius = 0;
    float borderWidth = 0;
    Color borderColor{0, 0, 0, 0};
    bool shadow = false;
    TexturePtr texture;
    glm::vec4 uv{0, 0, 1, 1};
    // Nine-slice borders in texture pixels (all zero: stretch the whole image).
    glm::vec4 slice{0};
    // Radial fill: shown over fillAmount of a turn from twelve o'clock, clockwise.
    bool radialFill = false;
    float fillAmount = 1.0f;
    float fillStartRadians = 0.0f;

    // The fill it draws with under a theme (the panel kind's, then the colour role's).
    Color ResolvedFill(const Theme& theme) const;
    void Draw(DrawContext& ctx) override;
    void HashState(StateHash& h) const override;
};

// A surface of the theme (panel, window, raised row, pill) that takes the pointer, so taps on
// it do not reach the globe.
class Panel : public Image {
public:
    explicit Panel(PanelKind kind = PanelKind::Panel, std::string name = "Panel") : Image(std::move(name)) {
        panel = kind;
        raycastTarget = true;
    }
};

}  // namespace engine::ui
