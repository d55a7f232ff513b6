#pragma once

#include "engine/ui/Node.h"

namespace engine::ui {

// Arranges its active children in a column, a row or a grid, every layout pass (so adding a
// child or changing a size is a layout rebuild). Children keep their own sizes along the flow;
// across it they stretch when `stretchAcross` is on. With fitContent the group sizes itself to
// what it holds (the content of a scroll view).
class LayoutGroup : public Node {
public:
    enum class Kind { Vertical, Horizontal, Grid };
    explicit LayoutGroup(Kind kind = Kind::Vertical, float spacing = 16);

    Kind kind;
    float spacing;
    glm::vec4 padding{0};  // left, top, right, bottom
    bool stretchAcross = true;
    bool fitContent = false;
    float alignAcross = 0.0f;      // 0 start, 0.5 centre, 1 end (when not stretching)
    glm::vec2 cellSize{200, 200};  // grid
    int columns = 0;               // grid: 0 = as many as fit
    // Along the flow each child takes the size it measures at the group's width (texts wrap,
    // rows and columns of the kit fit their content); off: each keeps its own size.
    bool measureChildren = false;

    void ArrangeChildren() override;
};

}  // namespace engine::ui
