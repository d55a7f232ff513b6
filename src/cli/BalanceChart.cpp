/*
 * Draws charts into an RGB pixel buffer in memory and saves them as PNG files. Canvas builds lines
 * and text from boxes and boxes from dots, and clips at the edges, so a chart may draw past them.
 * Each chart function works out its layout, then paints grid, data and legend in that order,
 * because later drawing covers earlier. WritePng comes last; if it fails, the function returns
 * false with the reason in why.
 */
#include "cli/BalanceChart.h"

#include "engine/core/AtomicFile.h"

#include <fmt/format.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace app {

namespace {

// 5x7 glyphs, one byte per row, the five low bits left to right.
const std::map<char, std::array<unsigned char, 7>>& Glyphs() {
    // Built on the first call and shared afterwards. There are no lower-case letters and no space:
    // Text converts the former and leaves a gap for the latter.
    static const std::map<char, std::array<unsigned char, 7>> g = {
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
        {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
        {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
        {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
        {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}}, {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}},
    };
    return g;
}

const Canvas::Rgb WHITE{255, 255, 255}, INK{30, 30, 40}, GRID{220, 220, 225};
// Victory, defeat, default, undecided; then further line colours.
const Canvas::Rgb PALETTE[] = {{46, 160, 67},  {214, 39, 40},  {255, 152, 0},  {150, 150, 160}, {31, 119, 180},
                               {148, 103, 189}, {140, 86, 75},  {227, 119, 194}, {23, 190, 207}, {188, 189, 34}};
// The player's line is magenta, as on the globe.
const Canvas::Rgb PLAYER{220, 0, 200};

}  // namespace

// Three bytes per pixel, rows from the top without padding, which is the layout WritePng hands to
// the encoder.
Canvas::Canvas(int width, int height, Rgb bg) : _w(width), _h(height), _px(static_cast<size_t>(width * height * 3)) {
    Box(0, 0, width, height, bg);
}

void Canvas::Dot(int x, int y, Rgb c) {
    // Pixels outside are dropped silently, so callers need not clip.
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    // On a canvas 100 wide, the pixel (3, 2) starts at byte (2 x 100 + 3) x 3 = 609.
    auto* p = &_px[static_cast<size_t>((y * _w + x) * 3)];
    p[0] = c.R;
    p[1] = c.G;
    p[2] = c.B;
}

// Unlike Dot this does not test the range: x and y must lie inside the canvas.
Canvas::Rgb Canvas::At(int x, int y) const {
    const auto* p = &_px[static_cast<size_t>((y * _w + x) * 3)];
    return {p[0], p[1], p[2]};
}

void Canvas::Box(int x, int y, int w, int h, Rgb c) {
    // Limits the loops to the canvas: x = -2 with w = 5 paints columns 0 to 2. A width or height
    // of zero or less paints nothing.
    for (int j = std::max(0, y); j < std::min(_h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(_w, x + w); ++i) Dot(i, j, c);
}

// Bresenham's algorithm in whole numbers for every direction; dy is kept negative so one error
// term serves both axes. From (0, 0) to (4, 2) it visits (1, 1), (2, 1) and (3, 2) on the way.
void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c, int thickness) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        // Drawn before the end test, so the last point is included and a line of zero length still
        // leaves a mark. Thickness 3 covers one pixel either side; thickness 2 covers the point
        // and the one before it.
        Box(x0 - thickness / 2, y0 - thickness / 2, thickness, thickness, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Text(int x, int y, const std::string& text, Rgb c, int scale) {
    const auto& glyphs = Glyphs();
    for (size_t k = 0; k < text.size(); ++k) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
        auto it = glyphs.find(ch);
        // A character without a glyph still takes up its cell, since positions come from k.
        if (it == glyphs.end()) continue;
        // Each set bit becomes a scale x scale box. A cell is six columns wide, five for the glyph
        // and one for the gap, so at scale 2 characters start 12 pixels apart.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (it->second[static_cast<size_t>(row)] & (0x10 >> col))
                    Box(x + (static_cast<int>(k) * 6 + col) * scale, y + row * scale, scale, scale, c);
    }
}

bool Canvas::WritePng(const std::string& path) const {
    std::string png;
    // The encoder may deliver its output in several pieces, so they are appended.
    auto append = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<size_t>(size));
    };
    // Encoded fully in memory first, so a failed encoding never reaches the file.
    if (!stbi_write_png_to_func(append, &png, _w, _h, 3, _px.data(), _w * 3)) return false;
    return engine::WriteFileAtomically(path, png);
}

bool WriteStackedBarChart(const std::string& path, const std::string& title, const std::vector<std::string>& legend,
                          const std::vector<StackedBar>& bars, std::string& why) {
    const int left = 70, right = 20, top = 70, bottom = 120;
    const int barW = 22, gap = 10;
    // Grows with the bars but not below 400: 20 bars need 20 x 32 + 10 = 650 pixels.
    const int plotW = std::max(400, static_cast<int>(bars.size()) * (barW + gap) + gap);
    const int plotH = 400;
    Canvas c(left + plotW + right, top + plotH + bottom, WHITE);
    c.Text(left, 16, title, INK, 2);
    float maxTotal = 0.0f;
    // The tallest stack sets the axis: 37 gives ceil(7.4) x 5 = 40, and 99.6 counts as percentages
    // and gives 100. With no data the axis is 1, which keeps the divisions below valid.
    for (auto& b : bars) {
        float t = 0.0f;
        for (float v : b.Values) t += v;
        maxTotal = std::max(maxTotal, t);
    }
    // Percentages run to 100; counts to a round number above the largest bar.
    float axisMax = maxTotal > 99.0f && maxTotal < 101.0f ? 100.0f : std::max(1.0f, std::ceil(maxTotal / 5.0f) * 5.0f);
    for (int k = 0; k <= 5; ++k) {
        // Pixel rows count downwards, so values are subtracted from the baseline at 470: k = 1
        // lies at 390.
        const int y = top + plotH - plotH * k / 5;
        c.Line(left, y, left + plotW, y, GRID);
        const std::string lbl = fmt::format("{:.0f}", axisMax * static_cast<float>(k) / 5.0f);
        // Subtracting the text width lines the labels up on their right edge.
        c.Text(left - 8 - Canvas::TextWidth(lbl, 2), y - 7, lbl, INK, 2);
    }
    for (size_t i = 0; i < bars.size(); ++i) {
        const int x = left + gap + static_cast<int>(i) * (barW + gap);
        float base = 0.0f;
        for (size_t s = 0; s < bars[i].Values.size(); ++s) {
            const float v = bars[i].Values[s];
            // Both edges are rounded from running totals, so neighbouring segments share an edge
            // without gaps. On an axis of 100, values 30 and 20 fill 470 to 350 and then 350 to
            // 270.
            const int y0 = top + plotH - static_cast<int>(std::lround(plotH * (base / axisMax)));
            const int y1 = top + plotH - static_cast<int>(std::lround(plotH * ((base + v) / axisMax)));
            c.Box(x, y1, barW, y0 - y1, PALETTE[s % std::size(PALETTE)]);
            base += v;
        }
        // Labels written downwards, one character per line.
        const std::string& lbl = bars[i].Label;
        // Steps of 9 pixels suit the 7-pixel glyphs; about twelve characters fit in the bottom
        // margin before clipping.
        for (size_t k = 0; k < lbl.size(); ++k) c.Text(x + 6, top + plotH + 6 + static_cast<int>(k) * 9, lbl.substr(k, 1), INK, 1);
    }
    // The axes come after the bars, so they stay visible where the two meet.
    c.Line(left, top, left, top + plotH, INK);
    c.Line(left, top + plotH, left + plotW, top + plotH, INK);
    int lx = left;
    for (size_t s = 0; s < legend.size(); ++s) {
        // Uses the same index rule as the segments, so legend entry s matches value s of each bar.
        c.Box(lx, 46, 14, 14, PALETTE[s % std::size(PALETTE)]);
        c.Text(lx + 20, 46, legend[s], INK, 2);
        lx += 20 + Canvas::TextWidth(legend[s], 2) + 24;
    }
    if (!c.WritePng(path)) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}

bool WriteLinePanels(const std::string& path, const std::string& title, const std::vector<LinePanel>& panels,
                     std::string& why) {
    const int cols = 2, panelW = 620, panelH = 340, top = 50;
    // Rounds up, so five panels take three rows; an empty list still gets one row and a valid
    // image.
    const int rows = std::max(1, (static_cast<int>(panels.size()) + cols - 1) / cols);
    Canvas c(cols * panelW, top + rows * panelH, WHITE);
    c.Text(20, 16, title, INK, 2);
    for (size_t p = 0; p < panels.size(); ++p) {
        const LinePanel& lp = panels[p];
        // Panels fill row by row: index 3 goes to the second column and row, at (620, 390).
        const int ox = static_cast<int>(p % cols) * panelW, oy = top + static_cast<int>(p / cols) * panelH;
        const int left = ox + 60, plotW = panelW - 90, ptop = oy + 30, plotH = panelH - 110;
        c.Text(ox + 20, oy + 6, lp.Title, INK, 1);
        size_t samples = 0;
        // The longest line sets the horizontal scale for the panel, so shorter lines stop early.
        for (auto& l : lp.Lines) samples = std::max(samples, l.size());
        // With 30 samples and an XStep of 7 this is 210, and the labels read 0, 52, 105, 157 and
        // 210.
        const int days = std::max(1, static_cast<int>(samples) * lp.XStep);
        for (int k = 0; k <= 4; ++k) {
            const int y = ptop + plotH - plotH * k / 4;
            c.Line(left, y, left + plotW, y, GRID);
            const std::string lbl = std::to_string(25 * k);
            c.Text(left - 6 - Canvas::TextWidth(lbl), y - 3, lbl, INK);
        }
        for (int k = 0; k <= 4; ++k) {
            const int x = left + plotW * k / 4;
            const std::string lbl = std::to_string(days * k / 4);
            c.Text(x - Canvas::TextWidth(lbl) / 2, ptop + plotH + 6, lbl, INK);
        }
        c.Line(left, ptop, left, ptop + plotH, INK);
        c.Line(left, ptop + plotH, left + plotW, ptop + plotH, INK);
        // Rivals first, so the player's line stays on top.
        for (size_t n = lp.Lines.size(); n-- > 0;) {
            const auto& line = lp.Lines[n];
            // The first rival takes palette entry 4, past the four outcome colours; the seventh
            // wraps round to entry 0.
            const Canvas::Rgb col = n == 0 ? PLAYER : PALETTE[(n + 3) % std::size(PALETTE)];
            // Each step joins a sample to the one before it, so a line with a single sample draws
            // nothing.
            for (size_t i = 1; i < line.size(); ++i) {
                // Spreads the samples from edge to edge: with 11 samples, number 5 lies at 530 x 5
                // / 10 = 265. The lower limit of 1 avoids dividing by zero.
                auto X = [&](size_t s) { return left + static_cast<int>(plotW * static_cast<long>(s) / std::max<long>(1, static_cast<long>(samples) - 1)); };
                // Clamping keeps values outside 0 to 100 from leaving the plot.
                auto Y = [&](float v) { return ptop + plotH - static_cast<int>(std::lround(plotH * std::clamp(v, 0.0f, 100.0f) / 100.0f)); };
                c.Line(X(i - 1), Y(line[i - 1]), X(i), Y(line[i]), col, n == 0 ? 3 : 2);
            }
        }
        int lx = left, ly = ptop + plotH + 22;
        for (size_t n = 0; n < lp.Names.size(); ++n) {
            // Must follow the same colour rule as the lines above, or names and lines would not
            // match.
            const Canvas::Rgb col = n == 0 ? PLAYER : PALETTE[(n + 3) % std::size(PALETTE)];
            const int w = 14 + Canvas::TextWidth(lp.Names[n]) + 12;
            // An entry that would cross the right edge starts a new row before it is drawn.
            if (lx + w > left + plotW) {
                lx = left;
                ly += 12;
            }
            c.Box(lx, ly, 9, 7, col);
            c.Text(lx + 12, ly, lp.Names[n], INK);
            lx += w;
        }
    }
    // why is written only on failure; success leaves the caller's text as it was.
    if (!c.WritePng(path)) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace app
