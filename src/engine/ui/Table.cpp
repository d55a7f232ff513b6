/*
 * Lays out active children as a grid whose column widths and row heights come from measuring the
 * cells. Natural finds each column's preferred and least width; Measure and MinimumSize turn those
 * into sizes for the parent. ArrangeChildren fits the widths to the real box, measures heights
 * again at those widths and places the cells. It also stores both lists, and Draw uses the stored
 * heights to paint row surfaces behind the cells.
 */
#include "engine/ui/Table.h"

#include "engine/render/Batch2D.h"

#include <algorithm>
#include <numeric>

namespace engine::ui {

Table::Table(int cols, Space cg, Space rg, std::string n)
    : Node(std::move(n)), columns(std::max(1, cols)), columnGap(cg), rowGap(rg) {
    fitWidth = fitHeight = true;
}

void Table::HashState(StateHash& h) const {
    Node::HashState(h);
    h << columns << columnGap << rowGap << padding << minRowHeight;
    for (float f : columnFlex) h << f;
    for (PanelKind k : rowPanels) h << k;
}

void Table::Draw(DrawContext& ctx) {
    const Theme& t = ctx.theme;
    const float pad = t.Spacing(padding), rg = t.Spacing(rowGap);
    float y = _rect.y + pad;
    // These heights date from the last ArrangeChildren; before the first one the list is empty and
    // nothing is painted.
    for (std::size_t r = 0; r < _heights.size(); ++r) {
        PanelKind kind = r < rowPanels.size() ? rowPanels[r] : PanelKind::None;
        if (kind != PanelKind::None) {
            PanelStyle ps = t.Panel(kind);
            // The row's band reaches into the gaps around it, and past the padding to the sides.
            Rect band{_rect.x, y - rg * 0.5f, _rect.w, _heights[r] + rg};
            // A radius above half the band's height would not fit a short row.
            float radius = std::min(ps.radius, band.h * 0.5f);
            Color fill = t.Get(ps.fill);
            fill.a *= ctx.alpha;
            ctx.batch.RoundedRect(band, radius, fill);
            if (ps.border != ColorRole::None && ps.borderWidth > 0) {
                Color edge = t.Get(ps.border);
                edge.a *= ctx.alpha;
                ctx.batch.RoundedRect(band, radius, edge, ps.borderWidth);
            }
        }
        y += _heights[r] + rg;
    }
}

std::vector<Node*> Table::Cells() const {
    std::vector<Node*> out;
    for (auto& c : _children) {
        // An inactive child takes no slot, so the cells after it move up by one, possibly into
        // another column or row.
        if (c->ActiveSelf()) out.push_back(c.get());
    }
    return out;
}

void Table::Natural(glm::vec2 room, std::vector<float>& widths, std::vector<float>& least,
                    std::vector<float>& heights) {
    auto cells = Cells();
    int cols = std::max(1, columns);
    // Rounds up, so a partly filled last row counts: 7 cells in 3 columns make 3 rows, and no
    // cells make none.
    int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
    widths.assign(cols, 0);
    least.assign(cols, 0);
    // Heights only get their lower bound here. Callers raise them once column widths are known,
    // because a cell's height can depend on its width.
    heights.assign(rows, minRowHeight);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int c = static_cast<int>(i) % cols;
        glm::vec2 m = cells[i]->Measure(room);
        widths[c] = std::max(widths[c], m.x);
        // Capped at the measured width, so a column's least never exceeds its preferred width and
        // the shrinking in ArrangeChildren never works with a negative amount.
        least[c] = std::max(least[c], std::min(m.x, cells[i]->MinimumSize(room).x));
    }
    (void)heights;
}

glm::vec2 Table::Measure(glm::vec2 room) {
    const Theme& t = Theme::Current();
    float pad = t.Spacing(padding), cg = t.Spacing(columnGap), rg = t.Spacing(rowGap);
    std::vector<float> w, least, h;
    Natural(room, w, least, h);
    auto cells = Cells();
    int cols = std::max(1, columns);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int r = static_cast<int>(i) / cols, c = static_cast<int>(i) % cols;
        // Measured again at the full column width, which may be wider than the cell asked for by
        // itself.
        h[r] = std::max(h[r], cells[i]->Measure({w[c], room.y}).y);
    }
    float width = std::accumulate(w.begin(), w.end(), 0.0f) + cg * (cols - 1) + 2 * pad;
    float height =
        std::accumulate(h.begin(), h.end(), 0.0f) + rg * std::max(0, static_cast<int>(h.size()) - 1) + 2 * pad;
    return {width, height};
}

glm::vec2 Table::MinimumSize(glm::vec2 room) {
    const Theme& t = Theme::Current();
    std::vector<float> w, least, h;
    Natural(room, w, least, h);
    glm::vec2 m = Measure(room);
    int cols = std::max(1, columns);
    // Only the width is lowered to the minimum; the height stays the one Measure found at
    // preferred widths.
    m.x =
        std::accumulate(least.begin(), least.end(), 0.0f) + t.Spacing(columnGap) * (cols - 1) + 2 * t.Spacing(padding);
    return m;
}

void Table::ArrangeChildren() {
    const Theme& t = Theme::Current();
    const float pad = t.Spacing(padding), cg = t.Spacing(columnGap), rg = t.Spacing(rowGap);
    const int cols = std::max(1, columns);
    // What is left for the columns themselves, after the padding and the gaps between them.
    const float room = std::max(0.0f, _rect.w - 2 * pad - cg * (cols - 1));
    auto cells = Cells();
    std::vector<float> w, least, h;
    Natural({room, _rect.h}, w, least, h);
    float used = std::accumulate(w.begin(), w.end(), 0.0f);
    float spare = room - used;
    float flexSum = 0;
    for (int c = 0; c < cols; ++c)
        flexSum += c < static_cast<int>(columnFlex.size()) ? std::max(0.0f, columnFlex[c]) : 0.0f;
    // Spare width is shared by weight: with 100 spare and weights 1 and 3, the columns gain 25 and
    // 75. Without any positive weight the columns keep their preferred widths.
    if (spare > 0 && flexSum > 0) {
        for (int c = 0; c < cols; ++c) {
            float f = c < static_cast<int>(columnFlex.size()) ? std::max(0.0f, columnFlex[c]) : 0.0f;
            w[c] += spare * f / flexSum;
        }
    } else if (spare < 0) {
        float give = 0;
        for (int c = 0; c < cols; ++c) give += w[c] - least[c];
        float need = -spare;
        if (give > 0) {
            // Each column gives up the same fraction of its slack. Widths 200 and 100 with leasts
            // 120 and 80 in a room of 250 need 50 of 100, so they become 160 and 90.
            float k = std::min(1.0f, need / give);
            for (int c = 0; c < cols; ++c) w[c] -= (w[c] - least[c]) * k;
            need -= std::min(need, give);
        }
        // The minimums still do not fit, so all columns shrink in proportion to their width. In a
        // room of 150, the leasts 120 and 80 are 50 over and become 90 and 60. An excess of half a
        // unit or less is let pass.
        if (need > 0.5f && used > 0) {
            float total = std::accumulate(w.begin(), w.end(), 0.0f);
            for (auto& x : w) x -= need * x / total;
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int r = static_cast<int>(i) / cols, c = static_cast<int>(i) % cols;
        // Heights must follow the final widths, since a narrowed column can make its text wrap
        // onto more lines.
        h[r] = std::max(h[r], cells[i]->Measure({w[c], _rect.h}).y);
    }
    float y = pad;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int r = static_cast<int>(i) / cols, c = static_cast<int>(i) % cols;
        // The first cell of a new row moves y past the finished row; the other cells in the row
        // share it.
        if (c == 0 && r > 0) y += h[r - 1] + rg;
        float x = pad;
        for (int k = 0; k < c; ++k) x += w[k] + cg;
        Node* cell = cells[i];
        cell->anchorMin = cell->anchorMax = {0, 0};
        cell->SetArrangedByParent();
        cell->size = {std::max(0.0f, w[c]), h[r]};
        // The position refers to the pivot, so its share of the size is added: a 100 by 40 cell
        // with a centred pivot and its corner at 10, 20 goes to 60, 40.
        cell->position = glm::vec2(x, y) + cell->pivot * cell->size;
    }
    _widths = w;
    _heights = h;
}

}  // namespace engine::ui
