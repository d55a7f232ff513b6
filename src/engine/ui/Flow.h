#pragma once

#include "engine/ui/Node.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

// Lays its active children out one after another along a line, sized from what they measure:
// a Row left to right, a Column top to bottom. Spare room goes to the children with flex (a
// Spacer, or any node with flex > 0); when the line is too short, texts and buttons give way
// down to their minimum sizes (their texts then shrink, wrap or end in an ellipsis), so a longer
// translation reflows the line instead of running out of it. Gaps and padding are the theme's
// spacing steps. A row sizes itself to its content both ways, a column only in height (give it
// a width), along the axes their anchors do not stretch.
class Flow : public Node {
public:
    enum class Axis { Horizontal, Vertical };
    Flow(Axis axis, Space gap, std::string name);

    Axis axis;
    Space gap;
    Space padding = Space::None;
    // Across the line: stretch every child to the line's thickness, or place each at
    // alignAcross (0 start, 0.5 centre, 1 end).
    bool stretchAcross = false;
    float alignAcross = 0.5f;
    // Along the line, when nothing takes the spare room: 0 start, 0.5 centre, 1 end.
    float justify = 0.0f;

    glm::vec2 Measure(glm::vec2 room) override;
    glm::vec2 MinimumSize(glm::vec2 room) override;
    void ArrangeChildren() override;
    void HashState(StateHash& h) const override;

private:
    struct Plan;
    Plan PlanLine(glm::vec2 inner);
};

class Row : public Flow {
public:
    explicit Row(Space gap = Space::S2, std::string name = "Row") : Flow(Axis::Horizontal, gap, std::move(name)) {}
};

class Column : public Flow {
public:
    explicit Column(Space gap = Space::S2, std::string name = "Column") : Flow(Axis::Vertical, gap, std::move(name)) {
        stretchAcross = true;
    }
};

// Takes the spare room of a row or column (flex 1 by default), or a fixed step of the theme's
// spacing when given one.
class Spacer : public Node {
public:
    explicit Spacer(float weight = 1.0f) : Node("Spacer") {
        flex = weight;
        size = {0, 0};
    }
    explicit Spacer(Space fixed) : Node("Spacer"), step(fixed) { size = {0, 0}; }
    Space step = Space::None;
    glm::vec2 Measure(glm::vec2 room) override;
};

}  // namespace engine::ui
