/*
 * Places the active children by writing their anchors, position and size, then leaves their
 * rectangles to Node::Layout, which calls ArrangeChildren once the group's own _rect is known and
 * before it lays out the children. Columns and rows advance a cursor by child size plus spacing; a
 * grid derives column and row from a running index. With fitContent the group's extent along the
 * flow is then taken from what was placed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LayoutGroup::LayoutGroup(Kind k, float s) : Node("Layout"), kind(k), spacing(s) {}

void LayoutGroup::ArrangeChildren() {
    const float innerW = _rect.w - padding.x - padding.z;
    const float innerH = _rect.h - padding.y - padding.w;
    float cursor = 0;
    int index = 0;
    int cols = 1;
    if (kind == Kind::Grid) {
        // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing:
        // 632 wide with cells of 200 and spacing 16 gives 648 / 216 = 3 columns. At least one
        // column is kept, as the index is divided by it.
        cols = columns > 0 ? columns
                           : std::max(1, static_cast<int>(std::floor((innerW + spacing) / (cellSize.x + spacing))));
    }
    for (auto& c : _children) {
        // Hidden children advance neither cursor nor index, so they leave no gap.
        if (!c->ActiveSelf()) continue;
        c->anchorMin = c->anchorMax = {0, 0};
        c->rotationDegrees = c->rotationDegrees;  // rotation and scale stay the child's own
        switch (kind) {
            case Kind::Vertical: {
                if (measureChildren) {
                    // Keeps Node::Layout from fitting the child again and overwriting the size set
                    // here.
                    c->SetArrangedByParent();
                    c->size.y = c->Measure({stretchAcross ? innerW : c->size.x, 1e6f}).y;
                }
                float w = stretchAcross ? innerW : c->size.x;
                float x = padding.x + (stretchAcross ? 0 : (innerW - w) * alignAcross);
                // Pivot-aware: the child's position is its pivot point.
                c->size.x = w;
                c->position = {x + c->pivot.x * w, padding.y + cursor + c->pivot.y * c->size.y};
                cursor += c->size.y + spacing;
                break;
            }
            case Kind::Horizontal: {
                if (measureChildren) {
                    c->SetArrangedByParent();
                    c->size.x = c->Measure({1e6f, stretchAcross ? innerH : c->size.y}).x;
                }
                float h = stretchAcross ? innerH : c->size.y;
                float y = padding.y + (stretchAcross ? 0 : (innerH - h) * alignAcross);
                c->size.y = h;
                c->position = {padding.x + cursor + c->pivot.x * c->size.x, y + c->pivot.y * h};
                cursor += c->size.x + spacing;
                break;
            }
            case Kind::Grid: {
                int col = index % cols, row = index / cols;
                c->size = cellSize;
                c->position = {padding.x + col * (cellSize.x + spacing) + c->pivot.x * cellSize.x,
                               padding.y + row * (cellSize.y + spacing) + c->pivot.y * cellSize.y};
                break;
            }
        }
        ++index;
    }
    if (fitContent) {
        float used = 0;
        if (kind == Kind::Grid) {
            // Rounds up so that a part-filled last row counts: 7 children in 3 columns make 3
            // rows.
            int rows = (index + cols - 1) / cols;
            used = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing : 0;
        } else {
            // The cursor has one spacing too many after the last child.
            used = index > 0 ? cursor - spacing : 0;
        }
        // Relative to the anchor box: grow `size` along the flow only when anchors do not stretch.
        if (kind == Kind::Horizontal) {
            size.x = used + padding.x + padding.z;
            // Layout computed _rect before this call and hands it to the children next, so it is
            // updated along with size.
            _rect.w = size.x;
        } else {
            size.y = used + padding.y + padding.w;
            _rect.h = size.y;
        }
    }
}

}  // namespace engine::ui
