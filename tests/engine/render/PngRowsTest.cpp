// PNGs read row by row give the pixels a whole-image decoder gives, for every kind of image the
// rows reader takes and for the game's own maps; a file cut short or damaged is refused with a
// reason, and a kind it does not take is left to the whole-image decoder by Texture.
#include "engine/render/PngRows.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& px, int w, int h, int channels) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(context);
            o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, channels, px.data(), w * channels);
    return out;
}

// The image as RGBA by rows, or empty when a row cannot be read.
std::vector<std::uint8_t> ByRows(const std::vector<std::uint8_t>& file, int& w, int& h) {
    engine::PngRows png;
    if (!png.Open(file.data(), file.size())) return {};
    w = png.Width();
    h = png.Height();
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        if (!png.NextRow(&px[static_cast<size_t>(y) * w * 4])) return {};
    EXPECT_FALSE(png.NextRow(px.data())) << "no row after the last";
    return px;
}

std::vector<std::uint8_t> Whole(const std::vector<std::uint8_t>& file) {
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
    std::vector<std::uint8_t> out(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return out;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PngRows, EveryKindReadsAsTheWholeImageDecoderReadsIt) {
    // Noise and smooth ramps in turn, so the encoder picks different row filters.
    constexpr int W = 37, H = 23;
    for (int channels : {1, 2, 3, 4}) {
        SCOPED_TRACE(channels);
        std::vector<std::uint8_t> px(static_cast<size_t>(W) * H * channels);
        std::uint32_t seed = 7;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < channels; ++c) {
                    seed = seed * 1664525u + 1013904223u;
                    px[(static_cast<size_t>(y) * W + x) * channels + c] =
                        static_cast<std::uint8_t>(y % 3 == 0 ? seed >> 24 : x * 5 + y * 3 + c * 40);
                }
        const auto file = Encode(px, W, H, channels);
        int w = 0, h = 0;
        const auto rows = ByRows(file, w, h);
        ASSERT_EQ(w, W);
        ASSERT_EQ(h, H);
        EXPECT_TRUE(rows == Whole(file));
    }
}

TEST(PngRows, TheGlobeMapsReadAsTheWholeImageDecoderReadsThem) {
    for (const char* name : {"keymap.png", "maskkey.png"}) {
        SCOPED_TRACE(name);
        const auto file = ReadFile(std::string(MG_SOURCE_DIR) + "/data/globe/" + name);
        ASSERT_FALSE(file.empty());
        int w = 0, h = 0;
        const auto rows = ByRows(file, w, h);
        ASSERT_FALSE(rows.empty());
        EXPECT_TRUE(rows == Whole(file));
    }
}

TEST(PngRows, ACutOrDamagedFileIsRefusedWithAReason) {
    constexpr int W = 64, H = 64;
    std::vector<std::uint8_t> px(static_cast<size_t>(W) * H * 3);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 % 251);
    const auto file = Encode(px, W, H, 3);

    auto cut = file;
    cut.resize(file.size() / 2);
    auto damaged = file;
    // Inside the image data, past the zlib header: the inflater or the row filter notices.
    for (size_t i = 60; i < 90 && i < damaged.size(); ++i) damaged[i] ^= 0x5a;
    for (const auto* f : {&cut, &damaged}) {
        engine::PngRows png;
        std::vector<std::uint8_t> row(W * 4);
        bool all = png.Open(f->data(), f->size());
        for (int y = 0; all && y < H; ++y) all = png.NextRow(row.data());
        EXPECT_FALSE(all);
        EXPECT_FALSE(png.Error().empty());
    }
    engine::Texture t;
    EXPECT_FALSE(t.LoadMemory(cut.data(), cut.size()));
    EXPECT_TRUE(t.LoadMemory(file.data(), file.size()));
    EXPECT_EQ(t.Width(), W);
    EXPECT_EQ(t.Pixels(), Whole(file));
}

TEST(PngRows, AKindItDoesNotTakeIsLeftToTheWholeImageDecoder) {
    // A 16-bit grey image: refused by rows, read whole by the texture.
    const std::uint8_t sixteen[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x10, 0x00, 0x00, 0x00,
                                    0x00, 0x6a, 0xee, 0x47, 0x16, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
                                    0x9c, 0x63, 0x10, 0x32, 0x01, 0x00, 0x00, 0x5b, 0x00, 0x47, 0x96, 0xfb, 0x1b, 0x65,
                                    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    engine::PngRows png;
    EXPECT_FALSE(png.Open(sixteen, sizeof(sixteen)));
    engine::Texture t;
    ASSERT_TRUE(t.LoadMemory(sixteen, sizeof(sixteen)));
    ASSERT_EQ(t.Pixels().size(), 4u);
    EXPECT_EQ(t.Pixels()[0], 0x12) << "the high byte of the 16-bit grey";
}
