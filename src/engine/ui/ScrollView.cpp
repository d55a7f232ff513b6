/*
 * Moves a content node along one axis by a single offset, which grows towards the end. Drags and
 * the wheel change the offset directly, and drags also record a velocity. Once the finger is up,
 * Update glides on that velocity and pulls the offset back into range. ArrangeChildren turns the
 * offset into the content's position.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ScrollView::ScrollView(bool vertical) : Node("ScrollView"), _vertical(vertical) {
    raycastTarget = true;
    _content = Add<LayoutGroup>(vertical ? LayoutGroup::Kind::Vertical : LayoutGroup::Kind::Horizontal);
    _content->name = "Content";
    _content->fitContent = true;
    _content->measureChildren = true;
}

float ScrollView::Overflow() const {
    // Content 900 tall in a view 600 tall can move by 300; content that fits gives 0, which pins
    // the offset to the start.
    float c = _vertical ? _content->size.y : _content->size.x;
    float v = _vertical ? _rect.h : _rect.w;
    return std::max(0.0f, c - v);
}

float ScrollView::NormalizedPosition() const {
    float o = Overflow();
    return o > 0 ? std::clamp(_offset / o, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::SetNormalizedPosition(float t) {
    _offset = std::clamp(t, 0.0f, 1.0f) * Overflow();
    _velocity = 0;
    MarkDirty();
}

void ScrollView::ArrangeChildren() {
    // Content hangs from the top (or left) edge, moved by the offset.
    if (_vertical) {
        _content->anchorMin = {0, 0};
        _content->anchorMax = {1, 0};
        _content->pivot = {0, 0};
        // Only the cross size is reset; the size along the scroll axis is left as it is, since
        // Overflow reads it.
        _content->size.x = 0;
        _content->position = {0, -_offset};
    } else {
        _content->anchorMin = {0, 0};
        _content->anchorMax = {0, 1};
        _content->pivot = {0, 0};
        _content->size.y = 0;
        _content->position = {-_offset, 0};
    }
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    _velocity = 0;  // a touch stops the glide
}

void ScrollView::OnDragBegin(const PointerEvent& e) {
    _dragging = true;
    _velocity = 0;
    OnDrag(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    float d = _vertical ? e.delta.y : e.delta.x;
    float o = Overflow();
    // Past an end the content follows at half speed (rubber band).
    if (_offset < 0 || _offset > o) d *= 0.5f;
    _offset -= d;
    // _time advances only in Update, so two drags in one frame have no time between them; the
    // floor avoids dividing by zero.
    float dt = std::max(1.0f / 240.0f, _time - _lastDragTime);
    float v = -d / dt;
    // Blending with the previous value smooths uneven samples while the newest movement still
    // dominates.
    _velocity = _velocity * 0.3f + v * 0.7f;
    _lastDragTime = _time;
    MarkDirty();
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    _dragging = false;
    // A drag that stopped before release does not fling.
    if (_time - _lastDragTime > 0.1f) _velocity = 0;
    MarkDirty();
}

void ScrollView::OnScroll(const PointerEvent& e) {
    _offset = std::clamp(_offset - (_vertical ? e.delta.y : -e.delta.x) * wheelStep, 0.0f, Overflow());
    _velocity = 0;
    MarkDirty();
}

bool ScrollView::Update(float dt) {
    // The clock runs during a drag too, as OnDrag and OnDragEnd measure against it.
    _time += dt;
    if (_dragging) return false;
    float o = Overflow();
    bool moving = false;
    if (std::abs(_velocity) > 1.0f) {
        _offset += _velocity * dt;
        // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000
        // falls to 135 after one second.
        _velocity *= std::pow(deceleration, dt);
        moving = true;
    } else {
        _velocity = 0;
    }
    // Spring back inside.
    float target = std::clamp(_offset, 0.0f, o);
    if (std::abs(target - _offset) > 0.25f) {
        // At 60 frames a second this closes a fifth of the gap, so -50 becomes -40. The cap at 1
        // keeps a long frame from overshooting.
        _offset += (target - _offset) * std::min(1.0f, dt * 12.0f);
        if ((_offset < 0 && _velocity < 0) || (_offset > o && _velocity > 0)) _velocity *= 0.5f;
        moving = true;
    } else {
        _offset = target;
    }
    return moving;
}

void ScrollView::Draw(DrawContext&) {}

}  // namespace engine::ui
