/*
 * Keeps an image as bytes in main memory and mirrors it into a GL texture on demand. Create() and
 * the loaders replace the bytes and clear _allocated, so the next Upload() sends the whole image;
 * SetPixel() and MarkDirty() widen one span of rows, and later uploads send just that span.
 * CreateOnDevice(), UploadRows() and AdoptGpu() work without the memory copy. Filter and wrap
 * settings are stored first and applied once a GL name exists. An upload that reaches GL leaves
 * this texture bound on the active unit.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Gl.h"
#include "engine/render/PngRows.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

Texture::~Texture() {
    // Window::Close() unloads GL before it drops the context, so a texture that outlives the
    // window skips the delete.
    if (_id && gl::IsLoaded()) glDeleteTextures(1, &_id);
}

void Texture::Create(int width, int height, TextureFormat format, Color fill) {
    // A size below 1 becomes 1, so the buffer always holds at least one texel.
    _width = std::max(1, width);
    _height = std::max(1, height);
    _format = format;
    _pixels.assign(static_cast<size_t>(_width) * _height * Channels(), 0);
    if (format == TextureFormat::Rgba8) {
        std::uint32_t p = PackRgba8(fill);
        for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], &p, 4);
    } else {
        // R8 keeps only the alpha of the fill, rounded to nearest: 0.5 gives 127.5 + 0.5, stored
        // as 128.
        std::fill(_pixels.begin(), _pixels.end(),
                  static_cast<std::uint8_t>(std::clamp(fill.a, 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    _allocated = false;
    _dirtyY0 = 0;
    _dirtyY1 = _height;
}

bool Texture::LoadFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadAssetFile(path, bytes)) {
        Log::Warning("Cannot read image {}", path);
        return false;
    }
    return LoadMemory(bytes.data(), bytes.size());
}

bool Texture::LoadMemory(const void* data, size_t size) {
    // A PNG is read row by row straight into the pixels: no second full-size copy while decoding.
    PngRows png;
    if (png.Open(static_cast<const std::uint8_t*>(data), size)) {
        // Rows are decoded into a local buffer, so a damaged file returns false with the previous
        // image and its size intact.
        std::vector<std::uint8_t> px(static_cast<size_t>(png.Width()) * png.Height() * 4);
        for (int y = 0; y < png.Height(); ++y)
            if (!png.NextRow(&px[static_cast<size_t>(y) * png.Width() * 4])) {
                Log::Warning("Damaged image: {}", png.Error());
                return false;
            }
        _width = png.Width();
        _height = png.Height();
        _format = TextureFormat::Rgba8;
        _pixels.swap(px);
        _allocated = false;
        _dirtyY0 = 0;
        _dirtyY1 = _height;
        return true;
    }
    int w = 0, h = 0, n = 0;
    // Whatever PngRows does not open goes to stb_image. The last argument forces four channels, so
    // the buffer is w * h * 4 bytes even when the file has n = 3.
    stbi_uc* px = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &n, 4);
    if (!px) return false;
    _width = w;
    _height = h;
    _format = TextureFormat::Rgba8;
    _pixels.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    _allocated = false;
    _dirtyY0 = 0;
    _dirtyY1 = _height;
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return {0, 0, 0, 0};
    size_t i = (static_cast<size_t>(y) * _width + x) * Channels();
    // A one-channel texel reads as white with the byte as alpha, matching SetPixel(), which stores
    // only alpha there.
    if (_format == TextureFormat::R8) return {1, 1, 1, _pixels[i] / 255.0f};
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return;
    // Byte offset of the texel: in an Rgba8 image 4 wide, (1, 2) is (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * _width + x) * Channels();
    // A pixel written with the colour it already has is no change: nothing to upload for it.
    if (_format == TextureFormat::R8) {
        auto v = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
        if (_pixels[i] == v) return;
        _pixels[i] = v;
    } else {
        std::uint32_t p = PackRgba8(c);
        if (std::memcmp(&_pixels[i], &p, 4) == 0) return;
        std::memcpy(&_pixels[i], &p, 4);
    }
    MarkDirty(x, y, 1, 1);
}

void Texture::MarkDirty(int /*x*/, int y, int /*w*/, int h) {
    // Only rows are tracked, so x and w play no part. With a height of 10, y = -2 and h = 5 mark
    // rows 0 to 2.
    int y0 = std::clamp(y, 0, _height), y1 = std::clamp(y + h, 0, _height);
    if (y1 <= y0) return;
    // An empty span is replaced, not merged: after an upload it is 0..0, and merging row 50 into
    // that would send rows 0 to 50.
    if (_dirtyY1 <= _dirtyY0) {
        _dirtyY0 = y0;
        _dirtyY1 = y1;
    } else {
        // One span covers all changes, so marking rows 2 and 90 also sends everything between
        // them.
        _dirtyY0 = std::min(_dirtyY0, y0);
        _dirtyY1 = std::max(_dirtyY1, y1);
    }
}

// A new GL name starts with GL's default filter, which expects mipmaps and would leave a
// single-level texture incomplete. The stored settings are therefore applied as soon as the name
// is made.
void Texture::EnsureGpu() {
    if (!_id) {
        glGenTextures(1, &_id);
        glBindTexture(GL_TEXTURE_2D, _id);
        SetSmooth(_smooth);
        SetRepeat(_repeat);
    }
}

void Texture::Upload() {
    if (_pixels.empty() || (_allocated && !HasChanges())) return;
    if (!_allocated && _storage && _id) {
        // Fixed storage cannot take a new image of another size: a new name gets it.
        glDeleteTextures(1, &_id);
        _id = 0;
        _storage = false;
    }
    EnsureGpu();
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed. With GL's default alignment of 4, an R8 row 5 texels wide would be
    // read as 8 bytes and the image would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum fmt = _format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    GLenum ifmt = _format == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    // The function pointer is tested because desktop GL 3.3 core does not guarantee
    // glTexStorage2D; without it the plain path below allocates level 0 alone.
    if (!_allocated && _reserveLevels && glTexStorage2D) {
        glTexStorage2D(GL_TEXTURE_2D, LevelCount(), ifmt, _width, _height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, fmt, GL_UNSIGNED_BYTE, _pixels.data());
        _allocated = true;
        _storage = true;
    } else if (!_allocated) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(ifmt), _width, _height, 0, fmt, GL_UNSIGNED_BYTE,
                     _pixels.data());
        _allocated = true;
    } else if (_dirtyY1 > _dirtyY0) {
        // Start of the first changed row; the rows are full width, so the whole span goes in one
        // call.
        const std::uint8_t* rows = _pixels.data() + static_cast<size_t>(_dirtyY0) * _width * Channels();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _dirtyY0, _width, _dirtyY1 - _dirtyY0, fmt, GL_UNSIGNED_BYTE, rows);
    }
    // Runs after the texels are sent, since the smaller levels are computed from level 0 and would
    // otherwise show the old image.
    if (_mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    _dirtyY0 = _dirtyY1 = 0;
    ++_uploads;
}

void Texture::CreateOnDevice(int width, int height) {
    // Fixed storage cannot be resized, so its name is dropped; a name with ordinary storage is
    // kept and redefined below.
    if (_storage && _id) {
        glDeleteTextures(1, &_id);
        _id = 0;
    }
    _width = std::max(1, width);
    _height = std::max(1, height);
    _format = TextureFormat::Rgba8;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(_pixels);
    _storage = false;
    EnsureGpu();
    // EnsureGpu() binds only when it makes a new name, so a reused one must be bound here.
    glBindTexture(GL_TEXTURE_2D, _id);
    if (_reserveLevels && glTexStorage2D) {
        glTexStorage2D(GL_TEXTURE_2D, LevelCount(), GL_RGBA8, _width, _height);
        _storage = true;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    _allocated = true;
    _dirtyY0 = _dirtyY1 = 0;
    ++_uploads;
}

void Texture::UploadRows(int y, int rows, const std::uint8_t* rgba) {
    if (!_id || _format != TextureFormat::Rgba8) return;
    // Rows past the bottom are cut off: at height 100, y = 96 with 8 rows sends 4. The CPU copy,
    // the marked span and the upload count stay as they were.
    rows = std::min(rows, _height - y);
    if (y < 0 || rows <= 0) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, _width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture::UploadRegion(int x, int y, int w, int h) {
    if (_pixels.empty()) return;
    if (!_allocated) {
        Upload();
        return;
    }
    x = std::clamp(x, 0, _width);
    y = std::clamp(y, 0, _height);
    // The width is limited after x is clamped, so the region ends inside the image: at width 100,
    // x = 90 and w = 20 send 10 columns.
    w = std::clamp(w, 0, _width - x);
    h = std::clamp(h, 0, _height - y);
    if (w == 0 || h == 0) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 3.0 has UNPACK_ROW_LENGTH but not everywhere reliably; send row by row instead.
    GLenum fmt = _format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    // The marked span is not cleared here, so a later Upload() still sends the rows marked before.
    for (int row = y; row < y + h; ++row) {
        const std::uint8_t* p = _pixels.data() + (static_cast<size_t>(row) * _width + x) * Channels();
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, row, w, 1, fmt, GL_UNSIGNED_BYTE, p);
    }
}

void Texture::Download() {
    if (!_id) return;
    // GLES has no glGetTexImage: read through a temporary framebuffer.
    GLuint fbo = 0;
    GLint previous = 0;
    // The caller's framebuffer is remembered and bound again at the end, so a download in the
    // middle of a frame does not redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _id, 0);
    // The read returns four bytes a texel, so the format changes with the buffer to keep
    // Channels() and the pixel offsets right.
    _format = TextureFormat::Rgba8;
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
}

void Texture::SetSmooth(bool smooth) {
    _smooth = smooth;
    if (!_id) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    // Mipmaps only affect minification, and only when smooth; nearest filtering reads level 0
    // alone.
    GLint min = smooth ? (_mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

void Texture::GenerateMipmaps() {
    _mipmaps = true;
    if (!_id) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The minifying filter depends on _mipmaps, so it is set again now that the flag is on.
    SetSmooth(_smooth);
}

int Texture::LevelCount() const {
    int levels = 1;
    // Counts halvings of the longer side, rounding down: 300 x 200 goes 300, 150, 75, 37, 18, 9,
    // 4, 2, 1, which is 9 levels including the full size.
    for (int s = std::max(_width, _height); s > 1; s /= 2) ++levels;
    return levels;
}

void Texture::UploadMipLevels(const std::vector<std::vector<std::uint8_t>>& levels) {
    if (!_id || _format != TextureFormat::Rgba8) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = _width, h = _height;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Each side halves but stops at 1: 8 x 2 gives 4 x 1, 2 x 1, 1 x 1. Entry i goes to level
        // i + 1, as level 0 is the full image.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        // GL reads w * h * 4 bytes from the pointer, so an entry of another size ends the loop
        // before GL can read past it.
        if (levels[i].size() != static_cast<size_t>(w) * h * 4) break;
        // Fixed storage refuses glTexImage2D; its levels exist already and are only filled.
        if (_storage) {
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                            levels[i].data());
            continue;
        }
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     levels[i].data());
    }
    _mipmaps = true;
    SetSmooth(_smooth);
}

void Texture::SetRepeat(bool repeat) {
    _repeat = repeat;
    if (!_id) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::Bind(int unit) const {
    // The chosen unit stays active, so later binds and uploads act on it.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

void Texture::AdoptGpu(unsigned id, int width, int height) {
    // The texture takes ownership of the adopted name: the destructor or a later adoption deletes
    // it. Passing the current name again keeps it.
    if (_id && _id != id && gl::IsLoaded()) glDeleteTextures(1, &_id);
    _id = id;
    _width = width;
    _height = height;
    _allocated = true;
    _pixels.clear();
}

}  // namespace engine
