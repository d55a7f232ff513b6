#pragma once

#include "engine/render/Shader.h"

struct ImDrawData;

namespace app {

// Draws Dear ImGui's triangle lists with the engine's own GL entry points, so the developer
// overlay works on the same OpenGL ES 3.0 or GL 3.3 context the game draws on.
class ImGuiRenderer {
public:
    ImGuiRenderer() = default;
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    // Needs a current ImGui context and a GL context; builds the font texture too.
    bool Init();
    void Render(const ImDrawData* data);
    // Draw calls of the last Render.
    int LastDrawCalls() const { return _drawCalls; }

private:
    engine::Shader _shader;
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _font = 0;
    int _drawCalls = 0;
};

}  // namespace app
