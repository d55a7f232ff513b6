#pragma once

#include "state/GameState.h"

#include <string>
#include <vector>

namespace gameui::game {

// One slice of a pie chart: its caption term, colour and weight (also the legend's number).
struct DiagramElement {
    std::string TitleTerm;
    core::ColorData Color;
    float Value = 0;
    DiagramElement() = default;
    DiagramElement(std::string name, core::ColorData color, float value)
        : TitleTerm(std::move(name)), Color(color), Value(value) {}
};

inline constexpr const char* DIAGRAM_OTHERS_TERM = "CommonUI/CountryPopup/DiagramOthers";

// One country's market: the largest positive shares as at most `amount` named slices, the rest
// of the positive shares as one "others" slice.
std::vector<DiagramElement> CountryDiagram(const core::LevelState& level, const core::CountryState& country, int amount,
                                           const core::ColorData& othersColor);
// The world market: the three largest competitors (also at 0) and the others.
std::vector<DiagramElement> GlobalMarketDiagram(const core::LevelState& level, const core::ColorData& othersColor);

// The pie chart's geometry and its 1.5 s fill, apart from drawing: circle i fills to the running
// sum of the shares up to i (0 when its own share is 0), circle 0 on top.
class RadialDiagramFill {
public:
    static constexpr float DURATION = 1.5f;

    // The legend number of a slice (P1, invariant culture).
    static std::string LegendText(float value);
    // Slice i's part of the whole; 0 when the whole is not positive.
    static float FindPrecentage(const std::vector<float>& values, size_t i);
    // The fill each circle ends at.
    static std::vector<float> Targets(const std::vector<float>& values);

    // New values: the animation (when animate) runs from the fills reached so far; otherwise the
    // fills stay as they were (a diagram whose object is hidden).
    void SetValues(const std::vector<float>& values, bool animate);
    // One frame of real time; returns true while the fill still moves.
    bool Step(float unscaledDelta);
    // Jumps to the end of a running fill.
    void Finish();
    bool Animating() const { return _animating; }
    const std::vector<float>& Fills() const { return _fills; }

private:
    std::vector<float> _fills, _start, _targets;
    float _t = 0;
    bool _animating = false;
};

}  // namespace gameui::game
