#pragma once

#include "engine/ui/Node.h"
#include "engine/ui/Theme.h"

#include <vector>

namespace engine::ui {

// A grid of cells from its active children, row by row, `columns` to a row. Each column is as
// wide as its widest cell and each row as tall as its tallest; spare width goes to the columns
// with a flex weight, and when the table is too narrow the columns give way down to their
// cells' minimum sizes (texts then shrink, wrap or end in an ellipsis). Cells fill their box, so
// a label's alignment places its text. Sizes itself to its content like a Row.
class Table : public Node {
public:
    explicit Table(int columns, Space columnGap = Space::S3, Space rowGap = Space::S1, std::string name = "Table");

    int columns;
    Space columnGap, rowGap;
    Space padding = Space::None;
    // Per column (missing entries are 0): share of the spare width.
    std::vector<float> columnFlex;
    // Every row at least this tall (0: as measured).
    float minRowHeight = 0;
    // A surface behind a row, by row (missing entries: none): the selected row, stripes.
    std::vector<PanelKind> rowPanels;

    // Column widths and row heights of the last arrangement.
    const std::vector<float>& ColumnWidths() const { return _widths; }
    const std::vector<float>& RowHeights() const { return _heights; }

    glm::vec2 Measure(glm::vec2 room) override;
    glm::vec2 MinimumSize(glm::vec2 room) override;
    void ArrangeChildren() override;
    void Draw(DrawContext& ctx) override;
    void HashState(StateHash& h) const override;

private:
    std::vector<Node*> Cells() const;
    void Natural(glm::vec2 room, std::vector<float>& widths, std::vector<float>& least, std::vector<float>& heights);
    std::vector<float> _widths, _heights;
};

}  // namespace engine::ui
