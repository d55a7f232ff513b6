#include "ui/policy/SlowSlider.h"

#include <algorithm>

namespace gameui {

void SlowSlider::OnPointerDown(const engine::PointerEvent& e) {
    Slider::OnPointerDown(e);
    _isDrag = true;
    _lastX = e.position.x;
}

void SlowSlider::OnPointerUp(const engine::PointerEvent& e, bool inside) {
    Slider::OnPointerUp(e, inside);
    _isDrag = false;
}

void SlowSlider::OnPointerCancel() {
    Slider::OnPointerCancel();
    _isDrag = false;
}

// The handle stays where the press put it; only the finger's movement from here on counts.
void SlowSlider::OnDragBegin(const engine::PointerEvent& e) { _lastX = e.position.x; }

void SlowSlider::OnDrag(const engine::PointerEvent& e) {
    if (!_isDrag) return;
    const float dx = std::clamp(e.position.x - _lastX, -1.0f, 1.0f);
    _lastX = e.position.x;
    SetValue(Value() + dragSpeed * dx);
}

}  // namespace gameui
