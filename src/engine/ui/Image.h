#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Node.h"

#include <optional>

namespace engine::ui {

// A coloured or textured rectangle: flat, gradient, rounded with an optional border and drop
// shadow, nine-sliced, or shown as a radial fill (progress rings, cooldowns).
class Image : public Node {
public:
    explicit Image(std::string name = "Image") : Node(std::move(name)) {}

    void SetColor(Color c) { color = c; gradient.reset(); MarkDirty(); }
    void SetGradient(CornerColors g) { gradient = g; MarkDirty(); }
    void SetFillAmount(float f) { fillAmount = f; MarkDirty(); }
    void SetTexture(TexturePtr t, glm::vec4 uvRect = {0, 0, 1, 1}) { texture = std::move(t); uv = uvRect; MarkDirty(); }

    Color color{1, 1, 1, 1};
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

    void Draw(DrawContext& ctx) override;
};

}  // namespace engine::ui
