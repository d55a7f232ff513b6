#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads a PNG one row at a time, so a big image is never held whole twice: the caller puts each
// row where it belongs (a texture's pixels, or something made from them) and only two rows of
// the file's own form are kept here. Reads 8-bit grey, grey with alpha, RGB, RGBA and palette
// images, not interlaced; anything else is refused (Open is false) and can go through a whole-
// image decoder instead.
class PngRows {
public:
    PngRows() = default;
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // The file's bytes stay with the caller and must outlive the reading.
    bool Open(const std::uint8_t* data, size_t size);
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The next row as RGBA, Width() * 4 bytes. False at the end or on a damaged file (Error()).
    bool NextRow(std::uint8_t* rgba);
    const std::string& Error() const { return _error; }

private:
    bool Fail(std::string why);
    // Feeds the inflater the next IDAT chunk's data; false when there is none.
    bool NextData();

    const std::uint8_t* _data = nullptr;
    size_t _size = 0, _at = 0;  // where the next chunk starts
    int _width = 0, _height = 0, _row = 0;
    int _colorType = 0, _channels = 0;
    size_t _stride = 0;
    std::vector<std::uint8_t> _palette;  // RGBA, 256 entries
    std::vector<std::uint8_t> _prev, _cur;
    void* _z = nullptr;  // z_stream
    bool _ended = false;
    std::string _error;
};

}  // namespace engine
