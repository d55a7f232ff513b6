#pragma once

#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { Rgba8, R8 };

// A 2D texture with a CPU copy of its pixels: the game can read and write single pixels (the
// globe's market map), then upload the whole image or just the rows it changed. Textures made
// by a render target have no CPU copy (Pixels() is empty) until Download().
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A blank texture filled with `fill` (not uploaded until Upload()).
    void Create(int width, int height, TextureFormat format = TextureFormat::Rgba8, Color fill = {0, 0, 0, 0});
    // Reads a PNG/JPEG through SDL's file layer (so it works inside an app package).
    bool LoadFile(const std::string& path);
    bool LoadMemory(const void* data, size_t size);

    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::ivec2 Size() const { return {_width, _height}; }
    TextureFormat Format() const { return _format; }
    std::vector<std::uint8_t>& Pixels() { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Marks a region as changed so the next Upload() sends only the rows that changed.
    void MarkDirty(int x, int y, int w, int h);
    // Rows changed since the last Upload() (an Upload() then sends something).
    bool HasChanges() const { return _dirtyY1 > _dirtyY0; }
    // Forgets the changed rows as if they had been sent (a stand-in for the device in tests).
    void MarkSent() { _dirtyY0 = _dirtyY1 = 0; }
    // Uploads that sent pixels so far (the globe redraws when its mask changed).
    unsigned UploadCount() const { return _uploads; }

    // Sends the changed part (or everything the first time) to the GPU. Needs a GL context.
    void Upload();
    // An RGBA texture on the device only, its texels undefined until rows are sent (a big image
    // read a band at a time). Needs a GL context.
    void CreateOnDevice(int width, int height);
    // Sends rows [y, y + rows) of the full-size level, RGBA, one row after the other.
    void UploadRows(int y, int rows, const std::uint8_t* rgba);
    // The smaller levels were set aside on the device with the first upload.
    bool HasReservedLevels() const { return _storage; }
    // Sends one region now, whatever was marked.
    void UploadRegion(int x, int y, int w, int h);
    // Drops the CPU copy once nothing reads it (the device has the image); the size stays.
    // After a new GL context such a texture has nothing to send again.
    void ReleasePixels() { std::vector<std::uint8_t>().swap(_pixels); }
    // Copies the GPU image back to the CPU copy (render targets).
    void Download();

    void SetSmooth(bool smooth);
    void SetRepeat(bool repeat);
    void SetMipmaps(bool on) { _mipmaps = on; }
    // The device sets aside the smaller levels with the first upload (they are made later, by
    // GenerateMipmaps or by blits into them), so making them does not copy the whole image to
    // new storage on the device while the old one is still held.
    void ReserveMipLevels(bool on) { _reserveLevels = on; }
    // Smaller levels that fill the size down to one texel.
    int LevelCount() const;
    // Builds the smaller levels of an uploaded texture now (an Upload() with mipmaps on does it
    // too); from then on it is filtered through them.
    void GenerateMipmaps();
    // The smaller levels were made on the device by other means (blits into reserved levels):
    // the texture is filtered through them from now on.
    void UseMipLevels() {
        _mipmaps = true;
        SetSmooth(_smooth);
    }
    // Sends smaller levels made elsewhere (level 1 first, each half the size of the one before,
    // RGBA), so the device does not have to make them; the texture is then filtered through them.
    void UploadMipLevels(const std::vector<std::vector<std::uint8_t>>& levels);
    unsigned Id() const { return _id; }
    void Bind(int unit) const;

    // A new GL context: drops the old GPU name so the next Upload() sends everything again.
    void ForgetGpu() {
        _id = 0;
        _allocated = false;
        _storage = false;
        _dirtyY0 = 0;
        _dirtyY1 = _height;
    }
    // For render targets: wraps storage made elsewhere.
    void AdoptGpu(unsigned id, int width, int height);

private:
    void EnsureGpu();
    int Channels() const { return _format == TextureFormat::R8 ? 1 : 4; }

    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::Rgba8;
    std::vector<std::uint8_t> _pixels;
    unsigned _id = 0;
    bool _allocated = false;
    bool _smooth = true;
    bool _repeat = false;
    bool _mipmaps = false;
    bool _reserveLevels = false;
    bool _storage = false;  // made by glTexStorage2D: its size and levels are fixed
    int _dirtyY0 = 0;
    unsigned _uploads = 0;
    int _dirtyY1 = 0;  // exclusive; equal to _dirtyY0 when nothing changed
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
