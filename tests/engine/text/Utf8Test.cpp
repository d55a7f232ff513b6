#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using engine::DecodeUtf8;
using engine::EncodeUtf8;

namespace {

// Every length of sequence at both of its ends, and what cannot be encoded.
TEST(Utf8Test, EncodesAtEachLengthBoundaryAndDecodesBack) {
    struct Case {
        char32_t cp;
        std::string bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xE5CD, "\xEE\x97\x8D"},  // the icon font's close
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.cp));
        EXPECT_EQ(EncodeUtf8(c.cp), c.bytes);
        EXPECT_EQ(DecodeUtf8(c.bytes), std::u32string(1, c.cp));
    }
    // A surrogate half or a value past the last code point is written as the replacement character.
    EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
    // A whole text, and back.
    EXPECT_EQ(EncodeUtf8(U"Key rate \u00B7 Ставка \U0001F4C8"), "Key rate \u00B7 Ставка \U0001F4C8");
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(U"Привет, world")), U"Привет, world");
}

TEST(Utf8Test, BadBytesBecomeOneReplacementEach) {
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");      // cut short
    EXPECT_EQ(DecodeUtf8("\xC3(x"), U"\uFFFD(x");  // not a continuation byte
    EXPECT_EQ(DecodeUtf8("Привет"), U"Привет");
}

}  // namespace
