#pragma once

#include "engine/ui/Node.h"

#include <vector>

namespace gameui {

// One slice of a pie: its share of the whole (0..1) and its colour.
struct PieSlice {
    float Share = 0;
    engine::Color Color;
};

// A round chart of shares, slices clockwise from the top; what no slice takes stays a dim ring.
// Captions are the screen's labels beside it (a chart never relies on colour alone).
class PieChart : public engine::ui::Node {
public:
    explicit PieChart(std::string name = "Pie") : Node(std::move(name)) {}
    void SetSlices(std::vector<PieSlice> slices);
    const std::vector<PieSlice>& Slices() const { return _slices; }
    void Draw(engine::ui::DrawContext& ctx) override;
    void HashState(engine::ui::StateHash& h) const override;

private:
    std::vector<PieSlice> _slices;
};

// A horizontal bar filled to a fraction (0..1), in the bad-move colour when `alarm` is set.
class FillBar : public engine::ui::Node {
public:
    explicit FillBar(std::string name = "Bar") : Node(std::move(name)) {}
    void SetFill(float fill, bool alarm);
    float Fill() const { return _fill; }
    void Draw(engine::ui::DrawContext& ctx) override;
    void HashState(engine::ui::StateHash& h) const override;

private:
    float _fill = 0;
    bool _alarm = false;
};

}  // namespace gameui
