#pragma once

#include "engine/ui/Image.h"

namespace engine::ui {

// A full-screen layer under a modal window: it dims what is behind and takes every pointer,
// so nothing under it reacts. Tapping it raises Tapped (close-on-outside-tap).
class InputBlocker : public Image {
public:
    InputBlocker();
    Event<> Tapped;
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnClick(const PointerEvent&) override { Tapped.Raise(); }
};

// A node that keeps itself to the screen's safe area (away from notches and rounded corners),
// wherever it sits in the tree; its own placement is ignored.
class SafeAreaNode : public Node {
public:
    SafeAreaNode() : Node("SafeArea") {}
    void ArrangeChildren() override;
};

}  // namespace engine::ui
