#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace globe {

// A flat picture in the globe's view (a backdrop) that is stretched once, at the end of its first
// frame, to the width and/or height the orthographic camera sees, then switches itself off for
// good. spriteSize is the picture's size in world units at scale 1.
class FitToScreen : public engine::Component {
public:
    FitToScreen(glm::vec3& scale, glm::vec2 spriteSize, glm::ivec2 screen)
        : _scale(scale), _spriteSize(spriteSize), _screen(screen) {}
    bool xAxis = true;
    bool yAxis = true;
    float multiple = 1.0f;
    const engine::Camera* _cam = nullptr;

    // The fit itself (the first frame's LateUpdate); false, and nothing changes, when there is no
    // camera, picture or screen size to fit to.
    bool Fit();
    void SetScreen(glm::ivec2 screen) { _screen = screen; }

protected:
    void LateUpdate() override;

private:
    glm::vec3& _scale;
    glm::vec2 _spriteSize;
    glm::ivec2 _screen;
};

// Authoring: the local positions of a grid of hexagonal slots in offset columns, width by height,
// each slot w by h with padding between them (odd columns half a row up).
std::vector<glm::vec3> HexGridPositions(int width, int height, glm::vec2 slotSize, glm::vec2 padding);

}  // namespace globe
