#pragma once

#include "engine/ui/Node.h"

namespace engine::ui {

// A horizontal value between min and max, set by dragging the handle or tapping the track.
class Slider : public Node {
public:
    Slider(float min = 0, float max = 1, float value = 0);

    void SetValue(float v, bool notify = true);
    float Value() const { return _value; }
    // An empty range gives 0 rather than a division by zero; 30 in 20..40 gives 0.5.
    float Normalized() const { return max > min ? (_value - min) / (max - min) : 0.0f; }
    float min, max;
    // Takes effect at the next SetValue; the value already held is not rounded.
    bool wholeNumbers = false;

    Event<float> ValueChanged;
    // The finger went down on the slider, and came up (or was cancelled) again.
    Event<> Pressed;
    Event<> Released;

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool IsTappable() const override { return raycastTarget; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&, bool) override;
    void OnPointerCancel() override;
    void HashState(StateHash& h) const override;
    void OnDragBegin(const PointerEvent& e) override {
        _dragging = true;
        SetFromPoint(e.position);
    }
    void OnDrag(const PointerEvent& e) override { SetFromPoint(e.position); }
    void OnDragEnd(const PointerEvent&) override {
        _dragging = false;
        MarkDirty();
    }
    void Draw(DrawContext& ctx) override;

private:
    void SetFromPoint(glm::vec2 canvasPoint);
    float _value;
    bool _dragging = false;
    bool _held = false;
};

}  // namespace engine::ui
