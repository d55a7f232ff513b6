/*
 * Scales a sprite to the camera's orthographic view and lays out hexagonal grid positions.
 */
#include "globe/ScreenFit.h"

namespace globe {

bool FitToScreen::Fit() {
    if (!_cam || _spriteSize.x <= 0.0f || _spriteSize.y <= 0.0f || _screen.x <= 0 || _screen.y <= 0) return false;
    // Orthographic size is half the view height: size 1 and multiple 1 on a 1000x500 screen give h
    // = 2, w = 4.
    const float h = 2.0f * _cam->orthographicSize * multiple;
    const float w = h / static_cast<float>(_screen.y) * static_cast<float>(_screen.x);
    if (xAxis) {
        _scale = {multiple * w / _spriteSize.x, yAxis ? h / _spriteSize.y : _scale.y, 1.0f};
    } else if (yAxis) {
        _scale = {_scale.x, h / _spriteSize.y, 1.0f};
    }
    return true;
}

void FitToScreen::LateUpdate() {
    Fit();
    SetEnabled(false);
}

std::vector<glm::vec3> HexGridPositions(int width, int height, glm::vec2 slotSize, glm::vec2 padding) {
    std::vector<glm::vec3> positions;
    const float dx = (slotSize.x + padding.x) * 0.75f, dy = slotSize.y + padding.y;
    // Row by row, odd columns raised half a step: 4x2 slots without padding put column 1 of row 0
    // at (3, 1).
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) positions.emplace_back(dx * c, dy * r + (c % 2 ? dy * 0.5f : 0.0f), 0.0f);
    return positions;
}

}  // namespace globe
