#pragma once

#include "engine/ui/Slider.h"

namespace gameui {

// A slider for fine touch adjustment: a press puts the handle under the finger as any slider
// does, but dragging then moves the value by at most `dragSpeed` per move of the finger, however
// fast it goes, so a rate can be set to its step on a small screen.
class SlowSlider : public engine::ui::Slider {
public:
    SlowSlider(float min, float max, float value) : Slider(min, max, value) {}

    float dragSpeed = 0.00375f;
    bool IsDrag() const { return _isDrag; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e, bool inside) override;
    void OnPointerCancel() override;
    void OnDragBegin(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;

private:
    bool _isDrag = false;
    float _lastX = 0;
};

}  // namespace gameui
