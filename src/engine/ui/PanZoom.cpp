/*
 * Shows one content node through a view that can be dragged and zoomed. A content point c appears
 * at _offset + c * _zoom, measured from the view's top left corner. Input handlers change these
 * two values, Clamp keeps them in range, and ArrangeChildren copies them to the content at the
 * next layout.
 */
#include "engine/ui/PanZoom.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine::ui {

PanZoom::PanZoom(std::string n) : Node(std::move(n)) {
    raycastTarget = true;
    _content = Add<Node>("Content");
    _content->anchorMin = _content->anchorMax = _content->pivot = {0, 0};
}

void PanZoom::HashState(StateHash& h) const {
    Node::HashState(h);
    h << _offset << _zoom << minZoom << maxZoom;
}

glm::vec2 PanZoom::ToView(glm::vec2 p) const {
    glm::vec3 local = glm::inverse(_world) * glm::vec3(p, 1.0f);
    return glm::vec2(local.x - _rect.x, local.y - _rect.y);
}

// Content smaller than the view is centred, larger content may not leave a gap at an edge. In a
// view of 500, 400 shown gives offset 50, while 800 shown allows -300 to 0.
void PanZoom::Clamp() {
    _zoom = std::clamp(_zoom, minZoom, maxZoom);
    glm::vec2 shown = _content->size * _zoom;
    for (int a = 0; a < 2; ++a) {
        float view = a == 0 ? _rect.w : _rect.h;
        if (shown[a] <= view)
            _offset[a] = (view - shown[a]) * 0.5f;
        else
            _offset[a] = std::clamp(_offset[a], view - shown[a], 0.0f);
    }
}

// Keeps the content point under v in place: at v = 100, offset 0, going from zoom 1 to 2 gives
// offset 100 - 100 * 2 = -100. Clamp may still shift it.
void PanZoom::ZoomAbout(glm::vec2 v, float factor) {
    if (zoomingLocked || !(factor > 0)) return;
    glm::vec2 c = (v - _offset) / _zoom;
    _zoom = std::clamp(_zoom * factor, minZoom, maxZoom);
    _offset = v - c * _zoom;
    Clamp();
    MarkDirty();
}

void PanZoom::SetZoom(float z) { ZoomAbout({_rect.w * 0.5f, _rect.h * 0.5f}, z / _zoom); }

void PanZoom::CenterOn(glm::vec2 p) {
    _offset = glm::vec2(_rect.w, _rect.h) * 0.5f - p * _zoom;
    Clamp();
    MarkDirty();
}

void PanZoom::OnDragBegin(const PointerEvent&) { _panning = !panningLocked; }

// The third component 0 leaves the matrix's translation out, as a delta is a direction.
void PanZoom::OnDrag(const PointerEvent& e) {
    if (!_panning) return;
    // The drag's delta is in canvas units; the view may itself be scaled.
    glm::vec2 d = glm::vec2(glm::inverse(_world) * glm::vec3(e.delta, 0.0f));
    _offset += d;
    Clamp();
    MarkDirty();
}

void PanZoom::OnDragEnd(const PointerEvent&) { _panning = false; }

void PanZoom::OnScroll(const PointerEvent& e) { ZoomAbout(ToView(e.position), std::pow(wheelFactor, e.delta.y)); }

void PanZoom::OnPinch(const PointerEvent& e) { ZoomAbout(ToView(e.position), e.pinchScale); }

void PanZoom::ArrangeChildren() {
    // The view or content size may have changed since the last input.
    Clamp();
    _content->anchorMin = _content->anchorMax = _content->pivot = {0, 0};
    _content->position = _offset;
    _content->scale = {_zoom, _zoom};
}

}  // namespace engine::ui
