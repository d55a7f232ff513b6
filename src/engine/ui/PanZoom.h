#pragma once

#include "engine/ui/Node.h"

namespace engine::ui {

// Clips its children to its own box, outside any scroll view (a chart's plot area, a map inset).
class ClipNode : public Node {
public:
    explicit ClipNode(std::string name = "Clip") : Node(std::move(name)) {}
    bool ClipsChildren() const override { return true; }
};

// A clipped view onto a larger content node that the player moves both ways by dragging and
// zooms by pinching or with the mouse wheel, about the point under the fingers. The content
// (Content(), sized by its owner) is kept covering the view when it is larger, and centred
// when it is smaller.
class PanZoom : public Node {
public:
    explicit PanZoom(std::string name = "PanZoom");

    Node* Content() const { return _content; }
    float Zoom() const { return _zoom; }
    glm::vec2 Offset() const { return _offset; }
    // Zooms by a factor about a point of the view (its own units, from its top left).
    void ZoomAbout(glm::vec2 viewPoint, float factor);
    void SetZoom(float zoom);
    // Puts this point of the content in the middle of the view.
    void CenterOn(glm::vec2 contentPoint);
    float minZoom = 0.5f, maxZoom = 3.0f;
    float wheelFactor = 1.15f;  // zoom per wheel notch
    bool panningLocked = false, zoomingLocked = false;
    bool IsPanning() const { return _panning; }

    bool ClipsChildren() const override { return true; }
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    bool IsTappable() const override { return false; }
    void OnDragBegin(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnDragEnd(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    // Pinch: the factor since the last one, about the fingers' centre (canvas units).
    void OnPinch(const PointerEvent& e) override;
    void ArrangeChildren() override;
    void HashState(StateHash& h) const override;

private:
    glm::vec2 ToView(glm::vec2 canvasPoint) const;
    void Clamp();
    Node* _content;
    glm::vec2 _offset{0};  // the content's top left in the view
    float _zoom = 1.0f;
    bool _panning = false;
};

}  // namespace engine::ui
