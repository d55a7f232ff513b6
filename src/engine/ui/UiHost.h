#pragma once

#include "engine/render/AnimatedBackground.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// What a screen needs to be drawn: the 2D batch, the fonts and an optional animated backdrop.
// Make one after the GL context exists; Render() draws a canvas into the bound framebuffer.
class UiHost {
public:
    // Loads the standard fonts and builds the shaders. False when GL or the interface font fails.
    bool Init();
    void Render(Canvas& canvas, glm::ivec2 framebuffer, float time, bool background = true);
    // The canvas over what is already drawn (a 3D view under the interface): no background,
    // no clear.
    void RenderOver(Canvas& canvas, glm::ivec2 framebuffer, float time);
    Batch2D& Batch() { return _batch; }
    AnimatedBackground& Background() { return _background; }
    // Draw calls of the last Render (background included).
    int LastDrawCalls() const { return _drawCalls; }
    // Frames whose interface was drawn again as the frame before (nothing in it changed).
    long RedrawnFrames() const { return _redrawn; }

private:
    void DrawCanvas(Canvas& canvas, glm::ivec2 framebuffer, float time);
    Batch2D _batch;
    AnimatedBackground _background;
    int _drawCalls = 0;
    // The canvas the batch's last frame showed, and what it showed.
    const Canvas* _drawn = nullptr;
    std::uint64_t _drawnHash = 0;
    unsigned _drawnGeneration = 0;
    long _redrawn = 0;
};

}  // namespace engine::ui
