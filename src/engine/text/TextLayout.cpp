/*
 * Sets styled runs into a box and yields positioned glyph quads. One layout pass flattens the runs
 * into items, breaks them into lines, measures the lines and places the glyphs at one given font
 * size. Auto-sizing and the ellipsis are binary searches that repeat this whole pass with another
 * size or a shorter text and read its fits flag. Drawing is a separate step that only offsets,
 * fades and filters the finished quads, so a layout can be kept and drawn many times.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One character with its run's style resolved. The glyph pointer is read again in the placing
// pass, so it relies on FontLibrary references staying valid while further glyphs are looked up.
struct Item {
    char32_t cp;
    FontId font;
    int px;
    Color color;
    float advance;
    const GlyphInfo* glyph;
    int charIndex;
};

struct Line {
    size_t begin, end;  // items [begin, end)
    float width;
    float ascender, descender, height;
};

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

TextLayoutResult LayoutAt(FontLibrary& fonts, const std::vector<RichRun>& runs, const TextStyle& st, float size,
                          glm::vec2 box) {
    TextLayoutResult out;
    out.fontSize = size;
    std::vector<Item> items;
    int charIndex = 0;
    for (auto& run : runs) {
        FontId font = run.bold && st.boldFont >= 0 ? st.boldFont : st.font;
        // Explicit run sizes shrink in step with the base size: with a style size of 40 laid out
        // at 20, a run of 60 becomes 30, and a scale of 1.5 makes it 45.
        float runSize = (run.size > 0 ? run.size * (size / st.size) : size) * run.sizeScale;
        int px = std::max(1, static_cast<int>(std::lround(runSize)));
        Color color = run.color.value_or(st.color);
        float digitAdvance = 0;
        if (st.tabularDigits) {
            // The widest digit is found per run, since the font and pixel size may differ between
            // runs.
            for (char32_t d = U'0'; d <= U'9'; ++d)
                digitAdvance = std::max(digitAdvance, fonts.Glyph(font, d, px).advance);
        }
        for (char32_t cp : run.text) {
            // A carriage return gets no item and no index, while a line feed gets both and so
            // counts towards the characters.
            if (cp == U'\r') continue;
            const GlyphInfo* g = cp == U'\n' ? nullptr : &fonts.Glyph(font, cp, px);
            float adv = g ? g->advance : 0.0f;
            if (st.tabularDigits && IsDigit(cp)) adv = digitAdvance;
            items.push_back({cp, font, px, color, adv, g, charIndex++});
        }
    }
    out.characters = charIndex;

    // Break into lines.
    std::vector<Line> lines;
    const float maxWidth = st.wrap && box.x > 0 ? box.x : 1e30f;
    size_t lineStart = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    // Ends the line at `end`; the next starts at `next`, and the items up to `upto` are
    // already on it (the start of a word carried over).
    auto endLine = [&](size_t end, size_t next, size_t upto) {
        lines.push_back({lineStart, end, 0, 0, 0, 0});
        lineStart = next;
        lastSpace = SIZE_MAX;
        x = 0;
        for (size_t k = next; k < upto; ++k) x += items[k].advance;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == U'\n') {
            endLine(i, i + 1, i + 1);
            continue;
        }
        // A space does not trigger a break, so it may hang past the edge; measuring ignores it
        // there.
        if (it.cp == U' ') {
            lastSpace = i;
            x += it.advance;
            continue;
        }
        // Requiring i > lineStart keeps at least one item on a line, so a glyph wider than the box
        // does not produce empty lines.
        if (x + it.advance > maxWidth && i > lineStart) {
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                // The space at the break belongs to neither line.
                endLine(lastSpace, lastSpace + 1, i);
            } else {
                endLine(i, i, i);
            }
        }
        x += it.advance;
    }
    // The last line is added even when empty, so empty text still has one line of normal height.
    lines.push_back({lineStart, items.size(), 0, 0, 0, 0});

    // Measure lines.
    LineMetrics base = fonts.Metrics(st.font, std::max(1, static_cast<int>(std::lround(size))));
    float totalH = 0, maxW = 0;
    for (auto& ln : lines) {
        // Trailing spaces do not count towards the width used for alignment.
        size_t e = ln.end;
        while (e > ln.begin && items[e - 1].cp == U' ') --e;
        float w = 0;
        for (size_t k = ln.begin; k < e; ++k) w += items[k].advance;
        ln.width = w;
        ln.ascender = base.ascender;
        ln.descender = base.descender;
        ln.height = base.lineHeight;
        for (size_t k = ln.begin; k < ln.end; ++k) {
            // Only items set at another pixel size can raise the line's metrics; the base values
            // are the minimum.
            if (items[k].px != static_cast<int>(std::lround(size))) {
                LineMetrics m = fonts.Metrics(items[k].font, items[k].px);
                ln.ascender = std::max(ln.ascender, m.ascender);
                ln.descender = std::max(ln.descender, m.descender);
                ln.height = std::max(ln.height, m.lineHeight);
            }
        }
        // Spacing scales the height but not the ascender or descender, which lets the baseline
        // step below share the extra space above and below.
        ln.height *= st.lineSpacing;
        totalH += ln.height;
        maxW = std::max(maxW, w);
    }
    out.lines = static_cast<int>(lines.size());
    out.size = {maxW, totalH};
    // A box side of zero or less means no limit, and half a pixel of overflow is tolerated.
    out.fits = (box.x <= 0 || maxW <= box.x + 0.5f) && (box.y <= 0 || totalH <= box.y + 0.5f);

    // Place glyphs.
    float y = 0;
    if (st.vAlign == VAlign::Middle)
        y = std::round((box.y - totalH) * 0.5f);
    else if (st.vAlign == VAlign::Bottom)
        y = std::round(box.y - totalH);
    for (auto& ln : lines) {
        float penX = 0;
        if (st.hAlign == HAlign::Center)
            penX = std::round((box.x - ln.width) * 0.5f);
        else if (st.hAlign == HAlign::Right)
            penX = std::round(box.x - ln.width);
        // Centre the glyph box within the line's extra spacing.
        float baseline = std::round(y + (ln.height - (ln.ascender + ln.descender)) * 0.5f + ln.ascender);
        float lineTop = baseline - ln.ascender, lineBottom = baseline + ln.descender;
        for (size_t k = ln.begin; k < ln.end; ++k) {
            const Item& it = items[k];
            if (it.glyph && it.glyph->width > 0) {
                // The pen keeps its fraction and only the glyph position is rounded, so rounding
                // errors do not add up along the line.
                float gx = std::round(penX) + it.glyph->bearingX;
                // Centres a narrow digit in its cell: an advance of 8 in a cell of 14 moves it by
                // 3.
                if (st.tabularDigits && IsDigit(it.cp)) gx += std::round((it.advance - it.glyph->advance) * 0.5f);
                Rect dst{gx, baseline - it.glyph->bearingY, static_cast<float>(it.glyph->width),
                         static_cast<float>(it.glyph->height)};
                Color top = it.color, bottom = it.color;
                if (st.gradientBottom && lineBottom > lineTop) {
                    Color b = WithAlpha(*st.gradientBottom, st.gradientBottom->a * it.color.a);
                    // The gradient is sampled where the quad's edges lie in the line, so
                    // neighbouring glyphs blend as one. In a line from 0 to 30, a glyph from 6 to
                    // 24 gets 0.2 and 0.8; the clamp covers glyphs that stick out.
                    top = Lerp(it.color, b, std::clamp((dst.y - lineTop) / (lineBottom - lineTop), 0.0f, 1.0f));
                    bottom =
                        Lerp(it.color, b, std::clamp((dst.Bottom() - lineTop) / (lineBottom - lineTop), 0.0f, 1.0f));
                }
                out.glyphs.push_back({dst, it.glyph->uv, top, bottom, it.charIndex});
            }
            penX += it.advance;
        }
        y += ln.height;
    }
    return out;
}
}  // namespace

namespace {
// The largest whole-pixel size between minSize and size at which the text fits (or the layout at
// minSize when none does).
TextLayoutResult ShrinkToFit(FontLibrary& fonts, const std::vector<RichRun>& runs, const TextStyle& st, glm::vec2 box) {
    TextLayoutResult r = LayoutAt(fonts, runs, st, st.size, box);
    if (r.fits) return r;
    int lo = static_cast<int>(std::ceil(std::min(st.minSize, st.size))), hi = static_cast<int>(std::floor(st.size)) - 1;
    TextLayoutResult best = LayoutAt(fonts, runs, st, static_cast<float>(lo), box);
    if (!best.fits) return best;
    // Here best is the layout at lo and fits. Rounding mid up makes lo = mid advance, so the loop
    // ends. From 20 to 25 it tries 23; if that fits it tries 24, and if that fails it returns 23.
    // This assumes a smaller size fits whenever a larger one does.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult m = LayoutAt(fonts, runs, st, static_cast<float>(mid), box);
        if (m.fits) {
            lo = mid;
            best = std::move(m);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// The first `count` characters of the runs, then "…".
std::vector<RichRun> Cut(const std::vector<RichRun>& runs, std::size_t count) {
    std::vector<RichRun> out;
    for (const RichRun& r : runs) {
        if (count == 0) break;
        RichRun c = r;
        // The count is spent run by run, and the run in which it ends is shortened but keeps its
        // style.
        if (c.text.size() > count) c.text.resize(count);
        count -= c.text.size();
        out.push_back(std::move(c));
    }
    while (!out.empty() && !out.back().text.empty() &&
           (out.back().text.back() == U' ' || out.back().text.back() == U'\n'))
        out.back().text.pop_back();
    if (out.empty()) out.push_back(runs.empty() ? RichRun{} : runs.front());
    out.back().text += U'\u2026';
    return out;
}
}  // namespace

TextLayoutResult LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& st, glm::vec2 box) {
    auto runs = ParseRichText(text, st.markup, st.resolveColor);
    TextLayoutResult r;
    if (!st.autoSize) {
        r = LayoutAt(fonts, runs, st, st.size, box);
    } else if (st.wrap) {
        // Shrink on one line first; wrap only when one line cannot hold it at the smallest size.
        TextStyle oneLine = st;
        oneLine.wrap = false;
        r = ShrinkToFit(fonts, runs, oneLine, box);
        if (!r.fits) r = ShrinkToFit(fonts, runs, st, box);
    } else {
        r = ShrinkToFit(fonts, runs, st, box);
    }
    if (r.fits || !st.ellipsis || box.x <= 0) return r;
    // The last resort: the longest start of the text that fits with an ellipsis.
    TextStyle cut = st;
    cut.size = st.autoSize ? std::min(st.size, std::max(st.minSize, r.fontSize)) : st.size;
    // Counts the decoded characters of the runs, the same unit Cut spends.
    std::size_t total = 0;
    for (auto& run : runs) total += run.text.size();
    std::size_t lo = 0, hi = total;
    TextLayoutResult best = LayoutAt(fonts, Cut(runs, 0), cut, cut.size, box);
    // The search assumes that a longer start of the text is no easier to fit than a shorter one.
    while (lo < hi) {
        std::size_t mid = (lo + hi + 1) / 2;
        TextLayoutResult m = LayoutAt(fonts, Cut(runs, mid), cut, cut.size, box);
        if (m.fits) {
            lo = mid;
            best = std::move(m);
        } else {
            hi = mid - 1;
        }
    }
    best.truncated = true;
    return best;
}

void DrawTextLayout(Batch2D& batch, const TextLayoutResult& layout, glm::vec2 origin, int visibleChars, float opacity) {
    for (const PlacedGlyph& g : layout.glyphs) {
        // A negative count shows everything and zero shows nothing.
        if (visibleChars >= 0 && g.charIndex >= visibleChars) continue;
        Rect d{g.dst.x + origin.x, g.dst.y + origin.y, g.dst.w, g.dst.h};
        Color t = g.top, b = g.bottom;
        t.a *= opacity;
        b.a *= opacity;
        batch.Glyph(d, g.uv, CornerColors::Vertical(t, b));
    }
}

}  // namespace engine
