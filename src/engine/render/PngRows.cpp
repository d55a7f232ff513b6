/*
 * Decodes a PNG held in memory into RGBA rows, from top to bottom. Open checks the header,
 * collects the palette, then stops at the first IDAT chunk and starts zlib. Each NextRow inflates
 * one filtered row, drawing further chunks through NextData as input runs out, undoes the filter
 * against the previous row and expands the result to RGBA. Rows depend on the ones before them, so
 * none can be skipped. Chunk checksums are not compared.
 */
#include "engine/render/PngRows.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Returns whichever neighbour (left, up, upper left) is nearest to a + b - c, with ties going to
// a, then b. For 10, 20, 15 the estimate is 15, so c is returned.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

PngRows::~PngRows() {
    if (_z) {
        inflateEnd(static_cast<z_stream*>(_z));
        delete static_cast<z_stream*>(_z);
    }
}

// Ending the read here makes later NextRow calls return false at once. It returns false so callers
// can fail in one statement.
bool PngRows::Fail(std::string why) {
    _error = std::move(why);
    _ended = true;
    return false;
}

bool PngRows::Open(const std::uint8_t* data, size_t size) {
    static const std::uint8_t SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    _data = data;
    _size = size;
    // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, body 13, checksum 4.
    // This check lets the header be read below without further bounds tests.
    if (size < 8 + 25 || std::memcmp(data, SIGNATURE, 8) != 0) return Fail("not a PNG file");
    if (Be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return Fail("the PNG has no header");
    const std::uint8_t* h = data + 16;
    _width = static_cast<int>(Be32(h));
    _height = static_cast<int>(Be32(h + 4));
    const int depth = h[8];
    _colorType = h[9];
    // Sizes of 2^31 and up turn negative in the cast and are caught here too.
    if (_width <= 0 || _height <= 0 || _width > (1 << 15) || _height > (1 << 15)) return Fail("bad PNG size");
    if (depth != 8 || h[10] != 0 || h[11] != 0 || h[12] != 0) return Fail("PNG kind not read by rows");
    switch (_colorType) {
        case 0:
            _channels = 1;
            break;
        case 2:
            _channels = 3;
            break;
        case 3:
            _channels = 1;
            break;
        case 4:
            _channels = 2;
            break;
        case 6:
            _channels = 4;
            break;
        default:
            return Fail("PNG kind not read by rows");
    }
    _stride = static_cast<size_t>(_width) * _channels;
    _at = 8 + 25;
    // The chunks before the image data: the palette and its transparency.
    if (_colorType == 3) _palette.assign(256 * 4, 255);
    // _at stays on a chunk's length field. The 12 bytes are length, type and checksum, so the
    // subtraction in the length check cannot wrap below zero.
    while (_at + 12 <= _size) {
        const std::uint32_t length = Be32(_data + _at);
        const std::uint8_t* type = _data + _at + 4;
        if (length > _size - _at - 12) return Fail("the PNG is cut short");
        // _at is left on this chunk so that NextData can read it from its start.
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        const std::uint8_t* body = _data + _at + 8;
        if (_colorType == 3 && std::memcmp(type, "PLTE", 4) == 0)
            for (std::uint32_t i = 0; i < length / 3 && i < 256; ++i) std::memcpy(&_palette[i * 4], body + i * 3, 3);
        // tRNS may list fewer entries than the palette; the rest keep the alpha of 255 set by the
        // fill above.
        if (_colorType == 3 && std::memcmp(type, "tRNS", 4) == 0)
            for (std::uint32_t i = 0; i < length && i < 256; ++i) _palette[i * 4 + 3] = body[i];
        if (std::memcmp(type, "IEND", 4) == 0) return Fail("the PNG has no image data");
        _at += 12 + length;
    }
    auto* z = new z_stream{};
    _z = z;
    if (inflateInit(z) != Z_OK) return Fail("cannot start inflating the PNG");
    // The filters treat the row above the first one as zeros.
    _prev.assign(_stride, 0);
    _cur.assign(_stride + 1, 0);
    _row = 0;
    _ended = false;
    return NextData() || Fail("the PNG has no image data");
}

bool PngRows::NextData() {
    auto* z = static_cast<z_stream*>(_z);
    while (_at + 12 <= _size) {
        const std::uint32_t length = Be32(_data + _at);
        if (length > _size - _at - 12) return false;
        const bool idat = std::memcmp(_data + _at + 4, "IDAT", 4) == 0;
        const std::uint8_t* body = _data + _at + 8;
        _at += 12 + length;
        // _at has already moved past this chunk, but its data are not used: the row being read
        // fails if it still needs input.
        if (!idat) return false;  // the image data are consecutive chunks
        if (length == 0) continue;
        z->next_in = const_cast<Bytef*>(body);
        z->avail_in = length;
        return true;
    }
    return false;
}

bool PngRows::NextRow(std::uint8_t* rgba) {
    if (_ended || _row >= _height) return false;
    auto* z = static_cast<z_stream*>(_z);
    // One filter byte and the row's bytes.
    z->next_out = _cur.data();
    z->avail_out = static_cast<uInt>(_cur.size());
    while (z->avail_out > 0) {
        // Input left over from the last call is used first, since chunk boundaries need not match
        // row boundaries.
        if (z->avail_in == 0 && !NextData()) return Fail("the PNG's image data end early");
        const int r = inflate(z, Z_NO_FLUSH);
        // The stream may end exactly as the last row fills up; only an end that leaves the row
        // short is an error.
        if (r == Z_STREAM_END && z->avail_out > 0) return Fail("the PNG's image data end early");
        // Z_BUF_ERROR means no progress was possible, not damage, so the loop goes round and
        // fetches more input.
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return Fail("the PNG's image data are damaged");
    }
    std::uint8_t* x = _cur.data() + 1;
    const std::uint8_t* b = _prev.data();
    // The left neighbour is the same channel one pixel back, so bpp is the distance to it in
    // bytes.
    const size_t n = _stride, bpp = static_cast<size_t>(_channels);
    switch (_cur[0]) {
        case 0:
            break;
        case 1:
            // The first pixel has no left neighbour and is already final. Sums wrap modulo 256, as
            // the filter requires.
            for (size_t i = bpp; i < n; ++i) x[i] = static_cast<std::uint8_t>(x[i] + x[i - bpp]);
            break;
        case 2:
            for (size_t i = 0; i < n; ++i) x[i] = static_cast<std::uint8_t>(x[i] + b[i]);
            break;
        case 3:
            // The sum is taken as int so its ninth bit survives the shift: left 200 and up 101
            // average to 150, and a stored 120 then gives 270, kept as 14.
            for (size_t i = 0; i < n; ++i)
                x[i] = static_cast<std::uint8_t>(x[i] + (((i >= bpp ? x[i - bpp] : 0) + b[i]) >> 1));
            break;
        case 4:
            for (size_t i = 0; i < n; ++i)
                x[i] =
                    static_cast<std::uint8_t>(x[i] + Paeth(i >= bpp ? x[i - bpp] : 0, b[i], i >= bpp ? b[i - bpp] : 0));
            break;
        default:
            return Fail("the PNG has a bad row filter");
    }
    const int w = _width;
    switch (_colorType) {
        case 0:
            for (int i = 0; i < w; ++i) {
                std::memset(rgba + i * 4, x[i], 3);
                rgba[i * 4 + 3] = 255;
            }
            break;
        case 2:
            for (int i = 0; i < w; ++i) {
                std::memcpy(rgba + i * 4, x + i * 3, 3);
                rgba[i * 4 + 3] = 255;
            }
            break;
        case 3:
            // An index is one byte and the palette has 256 entries, so the lookup stays in range
            // even when PLTE was shorter.
            for (int i = 0; i < w; ++i) std::memcpy(rgba + i * 4, &_palette[x[i] * 4], 4);
            break;
        case 4:
            for (int i = 0; i < w; ++i) {
                std::memset(rgba + i * 4, x[i * 2], 3);
                rgba[i * 4 + 3] = x[i * 2 + 1];
            }
            break;
        default:
            std::memcpy(rgba, x, n);
            break;
    }
    // The next row's filter needs the unfiltered bytes in the file's own channels, not the RGBA
    // output.
    std::memcpy(_prev.data(), x, n);
    ++_row;
    return true;
}

}  // namespace engine
