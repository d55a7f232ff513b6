#pragma once

#include <string>
#include <vector>

namespace app {

// A small raster for the balance charts: filled boxes, lines and text in a 5x7 bitmap font
// (capitals, digits and a few signs; lower case is drawn as capitals).
class Canvas {
public:
    struct Rgb {
        unsigned char R, G, B;
    };
    Canvas(int width, int height, Rgb background);
    int Width() const { return _w; }
    int Height() const { return _h; }
    void Box(int x, int y, int w, int h, Rgb c);
    void Line(int x0, int y0, int x1, int y1, Rgb c, int thickness = 1);
    // Text with its top-left corner at x, y; scale 1 is 6 px per character.
    void Text(int x, int y, const std::string& text, Rgb c, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1) { return static_cast<int>(text.size()) * 6 * scale; }
    bool WritePng(const std::string& path) const;
    Rgb At(int x, int y) const;

private:
    void Dot(int x, int y, Rgb c);
    int _w, _h;
    std::vector<unsigned char> _px;
};

// One bar of stacked percentages (or counts), bottom up in legend order.
struct StackedBar {
    std::string Label;
    std::vector<float> Values;
};
// Bars, one per label, stacked up to the largest total (100 for percentages); legend names each
// stack colour.
bool WriteStackedBarChart(const std::string& path, const std::string& title, const std::vector<std::string>& legend,
                          const std::vector<StackedBar>& bars, std::string& why);

// One game's world shares: one line per competitor, one sample every XStep days.
struct LinePanel {
    std::string Title;
    int XStep = 1;
    std::vector<std::string> Names;
    std::vector<std::vector<float>> Lines;  // values 0 to 100
};
bool WriteLinePanels(const std::string& path, const std::string& title, const std::vector<LinePanel>& panels,
                     std::string& why);

}  // namespace app
