/*
 * Checks text layout and markup parsing through measurable results: line counts, sizes, glyph
 * rectangles, colours and character indexes. The layout tests share the font library behind
 * FontLibrary::Main(), which the suite set-up fills first, while each test builds its own style,
 * so switching wrapping or alignment does not reach the others. Markup is checked first as parsed
 * runs and then through the glyphs laid out from it.
 */
#include "engine/core/Paths.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Layout runs on the CPU: FreeType and the atlas's pixel copy, no GL context.
struct Text : ::testing::Test {
    static void SetUpTestSuite() {
        Paths::SetAssetDir(MG_ASSET_DIR);
        // A non-negative id means the font is already present, so fonts are loaded only if nothing
        // earlier in the process has put them in the shared library.
        ASSERT_TRUE(FontLibrary::Main().Find("regular") >= 0 || FontLibrary::Main().LoadStandardFonts());
    }
    FontLibrary& fonts = FontLibrary::Main();
    // Fields not set here keep the TextStyle defaults; the wrapping test relies on wrap being on
    // by default.
    TextStyle Style(float size = 26) {
        TextStyle s;
        s.font = fonts.Find("regular");
        s.boldFont = fonts.Find("bold");
        s.size = size;
        return s;
    }
};
}  // namespace

TEST_F(Text, FallbackChainCoversLatinCyrillicAndSymbols) {
    FontId regular = fonts.Find("regular");
    for (char32_t cp : {U'A', U'z', U'Ж', U'ё', U'€', U'−', U'▲'}) {
        // The cast makes a failure print the code point as a number, such as 65 for U'A'.
        EXPECT_TRUE(fonts.Covers(regular, cp)) << static_cast<unsigned>(cp);
        EXPECT_TRUE(fonts.Glyph(regular, cp, 26).found) << static_cast<unsigned>(cp);
    }
    EXPECT_TRUE(fonts.Covers(fonts.Find("icons"), 0xE034));  // pause icon
    // A private-use code point at the top of the Unicode range, so the whole fallback chain has to
    // answer no.
    EXPECT_FALSE(fonts.Covers(regular, 0x10FFFD));
}

TEST_F(Text, WrapsAtSpacesWithinTheBoxAndAligns) {
    TextStyle s = Style();
    // A box width of 0 sets no limit, so the sentence stays on one line even with wrapping on.
    auto one = LayoutText(fonts, "Markets open at dawn and close at dusk", s, {0, 0});
    EXPECT_EQ(one.lines, 1);
    auto wrapped = LayoutText(fonts, "Markets open at dawn and close at dusk", s, {200, 0});
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(wrapped.size.x, 200.0f);
    // Glyph rectangles get 2 units of slack over the 200 limit, since a drawn glyph can reach past
    // its advance.
    for (auto& g : wrapped.glyphs) EXPECT_LE(g.dst.Right(), 202.0f);
    // A word longer than the line breaks where it must.
    auto longWord = LayoutText(fonts, "Supercalifragilistic", s, {100, 0});
    EXPECT_GE(longWord.lines, 2);
    // Right alignment puts the last glyph at the right edge, centre in the middle.
    s.wrap = false;
    s.hAlign = HAlign::Right;
    auto right = LayoutText(fonts, "Total", s, {400, 40});
    EXPECT_NEAR(right.glyphs.back().dst.Right(), 400.0f, 3.0f);
    s.hAlign = HAlign::Center;
    auto centre = LayoutText(fonts, "Total", s, {400, 40});
    float mid = (centre.glyphs.front().dst.x + centre.glyphs.back().dst.Right()) * 0.5f;
    EXPECT_NEAR(mid, 200.0f, 3.0f);
    // Newlines force lines.
    EXPECT_EQ(LayoutText(fonts, "a\nb\nc", Style(), {0, 0}).lines, 3);
}

TEST_F(Text, TabularDigitsKeepNumbersFromJittering) {
    TextStyle s = Style();
    s.wrap = false;
    // Both strings have six digits, so equal widths mean that the narrow 1 advances as far as the
    // 8.
    EXPECT_FLOAT_EQ(LayoutText(fonts, "111111", s, {0, 0}).size.x, LayoutText(fonts, "888888", s, {0, 0}).size.x);
}

TEST_F(Text, AutoSizeShrinksToFitButNotBelowTheMinimum) {
    TextStyle s = Style(40);
    s.wrap = false;
    s.autoSize = true;
    s.minSize = 20;
    auto fit = LayoutText(fonts, "A long caption", s, {200, 60});
    EXPECT_LT(fit.fontSize, 40.0f);
    EXPECT_GE(fit.fontSize, 20.0f);
    EXPECT_TRUE(fit.fits);
    EXPECT_LE(fit.size.x, 200.0f);
    // Shrinking stops at minSize even though the text still overflows, and fits is how the caller
    // learns of it.
    auto tooLong = LayoutText(fonts, "A caption far too long for so small a box", s, {100, 60});
    EXPECT_FLOAT_EQ(tooLong.fontSize, 20.0f);
    EXPECT_FALSE(tooLong.fits);
}

TEST(RichText, ParsesTheMarkupForms) {
    struct Case {
        const char* text;
        size_t runs;
        const char* plain;
    };
    // A new run starts where the style changes: in the third case a is red, b is red and bold, and
    // c is unstyled, giving three runs. An unknown tag or a lone < stays as text and splits
    // nothing.
    const Case cases[] = {
        {"plain", 1, "plain"},
        {"<color=#3DDC97>up</color> 3%", 2, "up 3%"},
        {"<color=red>a<b>b</b></color>c", 3, "abc"},
        {"<size=150%>big</size>", 1, "big"},
        {"a < b and <unknown> stays", 1, "a < b and <unknown> stays"},
        {"<color=\"#FF0000\">q</color>", 1, "q"},
    };
    for (const Case& c : cases) {
        auto runs = ParseRichText(c.text, true);
        EXPECT_EQ(runs.size(), c.runs) << c.text;
        std::u32string all;
        for (auto& r : runs) all += r.text;
        EXPECT_EQ(all, DecodeUtf8(c.plain)) << c.text;
    }
    auto runs = ParseRichText("<color=red>a<b>b</b></color>c", true);
    EXPECT_EQ(runs[0].color, Rgb(0xFF0000));
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].color, Rgb(0xFF0000));
    // After the closing tag the colour is empty rather than some default, which leaves the choice
    // to the style's own colour.
    EXPECT_FALSE(runs[2].color.has_value());
    EXPECT_FLOAT_EQ(ParseRichText("<size=150%>big</size>", true)[0].sizeScale, 1.5f);
    EXPECT_EQ(ParseRichText("<b>x</b>", false)[0].text, U"<b>x</b>");
    auto named = ParseRichText("<color=good>x</color>", true, [](std::string_view n) -> std::optional<Color> {
        if (n == "good") return Rgb(0x3DDC97);
        return std::nullopt;
    });
    EXPECT_EQ(named[0].color, Rgb(0x3DDC97));
}

TEST_F(Text, MarkupColoursGlyphsAndCountsCharactersForTheTypewriter) {
    TextStyle s = Style();
    s.markup = true;
    s.color = Rgb(0xFFFFFF);
    auto lay = LayoutText(fonts, "<color=#FF0000>ab</color> cd", s, {0, 0});
    EXPECT_EQ(lay.characters, 5);  // a b space c d
    // The space counts as a character but makes no glyph, so the two indexes part after it: d is
    // glyph 3 with charIndex 4. A typewriter reveal therefore has to compare charIndex, not the
    // position in glyphs.
    ASSERT_EQ(lay.glyphs.size(), 4u);
    EXPECT_EQ(lay.glyphs[0].top, Rgb(0xFF0000));
    EXPECT_EQ(lay.glyphs[3].top, Rgb(0xFFFFFF));
    EXPECT_EQ(lay.glyphs[3].charIndex, 4);
}
