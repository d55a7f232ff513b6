#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// A clipped window onto a taller (or wider) content node. Dragging moves the content; let go
// and it glides on and slows down (inertia), springing back when pulled past an end. The mouse
// wheel scrolls too. Put children in Content(), a layout group that sizes itself to them and
// each of them to what it measures (a Label wraps to the width, a Row fits its content).
class ScrollView : public Node {
public:
    explicit ScrollView(bool vertical = true);

    LayoutGroup* Content() const { return _content; }
    // 0 at the start, 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);
    float Velocity() const { return _velocity; }
    float deceleration = 0.135f;  // velocity kept after one second
    float wheelStep = 120.0f;     // reference units per wheel notch

    bool ClipsChildren() const override { return true; }
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnDragBegin(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnDragEnd(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    bool Update(float dt) override;
    void ArrangeChildren() override;
    void Draw(DrawContext& ctx) override;
    void HashState(StateHash& h) const override {
        Node::HashState(h);
        h << _offset;
    }

private:
    float Overflow() const;  // how far the content can move (>= 0)
    float& Offset() { return _offset; }
    bool _vertical;
    LayoutGroup* _content;
    float _offset = 0;    // content moved by this much towards the start (>= 0 inside)
    float _velocity = 0;  // units per second
    bool _dragging = false;
    float _lastDragTime = 0;
    float _time = 0;
};

}  // namespace engine::ui
