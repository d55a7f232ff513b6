/*
 * Draws into an offscreen framebuffer and turns framebuffer contents into RGBA rows and PNG files.
 * Create must come first, since it makes the attachments that Bind and ReadPixels work on.
 * ReadPixels binds its own framebuffer and hands over to ReadFramebuffer, which reads whatever is
 * bound and flips it; WritePng takes rows in that order.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/AssetFile.h"
#include "engine/render/Gl.h"

#include <stb_image_write.h>

#include <cstring>

namespace engine {

// The colour texture is not deleted here: the Texture in _color owns that name and may outlive the
// target through other shared pointers.
RenderTarget::~RenderTarget() {
    if (!gl::IsLoaded()) return;
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
}

bool RenderTarget::Create(int width, int height, bool depth) {
    _width = width;
    _height = height;
    // A repeated Create keeps the framebuffer name but makes a new colour texture, so holders of
    // the earlier ColorTexture() still have the old image.
    if (!_fbo) glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps; without this the
    // texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _color = std::make_shared<Texture>();
    _color->AdoptGpu(tex, width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (depth) {
        if (!_depth) glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _width, _height);
}

void RenderTarget::BindDefault(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

std::vector<std::uint8_t> ReadFramebuffer(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Flip to top row first.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from both ends inwards: with height 5, rows 0 and 4, then 1 and 3, change places
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = px.data() + y * stride;
        std::uint8_t* b = px.data() + (height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return px;
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    GLint previous = 0;
    // The caller's binding is put back afterwards, so reading in the middle of a frame does not
    // redirect later draws.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    auto px = ReadFramebuffer(_width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return px;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> png;
    // Captures nothing so that it converts to the plain function pointer stb takes; the output
    // vector travels through ctx.
    auto append = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
        auto* bytes = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) return false;
    return WriteFileBytes(path, png.data(), png.size());
}

}  // namespace engine
