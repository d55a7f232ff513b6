/*
 * Turns ImGui's draw data into GL calls. Init builds the shader, the vertex layout and the font
 * texture once; Render then uploads each command list into the same two buffers and issues one
 * clipped draw per visible command. Render draws into whichever framebuffer is bound and leaves
 * blending on, with culling and depth testing off, so later drawing has to set the state it needs.
 */
#include "app/dev/ImGuiRenderer.h"

#include "engine/render/Gl.h"

#include <imgui.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>

namespace app {

namespace {
const char* VERTEX = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";
// One shader serves text and plain shapes: glyphs take their coverage from the font texture's
// alpha, while solid shapes sample a white spot in it and keep the vertex colour.
const char* FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";
}  // namespace

// The deletes need loaded GL entry points, and a zero id means that object was never created, as
// after a failed shader build.
ImGuiRenderer::~ImGuiRenderer() {
    if (!engine::gl::IsLoaded()) return;
    if (_font) glDeleteTextures(1, &_font);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool ImGuiRenderer::Init() {
    if (!_shader.Build(VERTEX, FRAGMENT, {"aPos", "aUv", "aColor"})) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    // The vertex array records the index buffer binding and the attribute layout set below.
    // Attributes 0, 1 and 2 must stay in the order of the names given to Build.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Colours are four bytes, normalized so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The pixels belong to the font atlas, so they are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &_font);
    glBindTexture(GL_TEXTURE_2D, _font);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The texture name travels through ImGui as an opaque id; Render casts it back when binding.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(_font)));
    return true;
}

void ImGuiRenderer::Render(const ImDrawData* data) {
    // Reset before the early returns, so a frame with nothing to draw reports zero calls.
    _drawCalls = 0;
    if (!data || data->CmdListsCount == 0) return;
    // Display size is in window units: 1280 wide at a scale of 2 gives 2560 pixels. A minimized
    // window can give zero and is skipped.
    const int fbW = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fbH = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    if (fbW <= 0 || fbH <= 0) return;

    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: a half-transparent pixel over
    // alpha 1 gives 0.5 + 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbW, fbH);
    const ImVec2 pos = data->DisplayPos;
    // Bottom and top are swapped because ImGui's y grows downwards.
    const glm::mat4 proj = glm::ortho(pos.x, pos.x + data->DisplaySize.x, pos.y + data->DisplaySize.y, pos.y);
    _shader.Use();
    _shader.Set("uProj", proj);
    _shader.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);

    const ImVec2 scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // The clip rectangle holds two corners, not a corner and a size, and is moved and
            // scaled from display units to framebuffer pixels.
            const float x0 = (cmd.ClipRect.x - pos.x) * scale.x, y0 = (cmd.ClipRect.y - pos.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - pos.x) * scale.x, y1 = (cmd.ClipRect.w - pos.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: in a 720-pixel frame, a clip from y 140 to
            // 300 starts at row 420 and is 160 high.
            glScissor(static_cast<int>(x0), static_cast<int>(fbH - y1), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            // Indices start within the current list's buffer. The command's vertex offset is not
            // added, so ImGui's vertex-offset backend flag must stay unset.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
            ++_drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace app
