#pragma once

#include "engine/ui/Node.h"

#include <map>

namespace engine::ui {

class Label;

// The root of an interface tree. It maps the 1920x1080 reference onto the screen (scaled to fit,
// so the canvas is never smaller than the reference either way, times the player's interface
// scale), keeps the safe area, routes pointer events to the nodes, and knows whether anything
// changed since it last drew.
class Canvas : public Node {
public:
    explicit Canvas(glm::vec2 reference = {1920, 1080});

    // The framebuffer in pixels; the safe area as insets in pixels (left, top, right, bottom).
    void SetScreen(glm::ivec2 pixels);
    void SetSafeAreaInsets(glm::vec4 pixels);
    void SetUiScale(float s);
    float UiScale() const { return _uiScale; }
    // Canvas units to pixels.
    float PixelScale() const { return _pixelScale; }
    glm::vec2 CanvasSize() const { return _canvasSize; }
    glm::ivec2 ScreenPixels() const { return _screen; }
    // The safe area in canvas units.
    Rect SafeArea() const;
    glm::vec2 ToCanvas(glm::vec2 pixels) const { return pixels / _pixelScale; }

    // Lays out (if needed), updates moving nodes, and draws the tree into the batch.
    void UpdateNodes(float dt);
    // For a picture or a check: runs the interface's motion (tweens and moving nodes) for
    // `seconds` of real time at 60 frames a second, so screens have opened, then lets every
    // shown node settle the motion it has left (Node::Settle). The game itself never calls it.
    void Settle(float seconds);
    void LayoutNow();
    void DrawTree(Batch2D& batch, FontLibrary& fonts, const Theme& theme, float time);

    // Pointer events in pixels; returns true when the interface took the event (the game
    // then ignores it).
    bool HandlePointer(const PointerEvent& e);
    // Is there an interface element at this pixel? (The globe asks before it reacts.)
    bool IsPointerOverUi(glm::vec2 pixels) const;
    Node* HitTest(glm::vec2 pixels) const;

    // Redraw wanted: something changed (through a setter, or a public field set directly, or
    // the theme), or something is moving. An idle loop asks this before it draws a frame.
    bool IsDirty() const;
    bool NeedsFrame() const { return IsDirty(); }
    // (Placement set while the tree is laid out is the layout itself, not a change.)
    void MarkDirty() {
        if (_layingOut) return;
        _dirty = true;
        _layoutDirty = true;
    }
    // As if drawn now: lays out what is pending and remembers what shows.
    void ClearDirty();
    // What every active node shows, folded into one number (the theme's version included).
    std::uint64_t TreeHash() const;

    // Removes a node from the tree at the start of the next update (safe from inside its own
    // callbacks and tweens).
    void DestroyLater(Node* node);

    // A node is going away: drop any pointer state that refers to it.
    void Forget(Node* node);

    // How long the mouse rests on a node, or a finger holds it, before its tooltip shows (real
    // seconds). A finger lifted after its tooltip showed taps nothing.
    static constexpr float TOOLTIP_DELAY = 0.5f;
    // The node whose tooltip shows now, or nothing.
    Node* TooltipOwner() const { return _tip.shown ? _tip.target : nullptr; }
    // The bubble (nothing before the first tooltip).
    Label* TooltipLabel() const { return _tipLabel; }

private:
    Node* HitIn(Node* n, glm::vec2 p) const;
    void DrawNode(Node* n, DrawContext& ctx);
    Rect ClipFor(Node* n, const Batch2D& batch) const;

    glm::vec2 _reference;
    glm::ivec2 _screen{1920, 1080};
    glm::vec4 _insets{0};
    float _uiScale = 1.0f;
    float _pixelScale = 1.0f;
    glm::vec2 _canvasSize{1920, 1080};
    bool _dirty = true;
    bool _layoutDirty = true;
    bool _layingOut = false;
    std::uint64_t _drawnHash = 0;
    std::vector<Node*> _doomed;
    void DestroyDoomed();

    struct PointerState {
        Node* pressed = nullptr;
        Node* dragging = nullptr;
        bool overUi = false;
    };
    std::map<std::int64_t, PointerState> _pointers;

    // The tooltip the pointer is waiting for, or showing.
    struct TooltipState {
        Node* target = nullptr;
        std::int64_t pointer = 0;
        float waited = 0;
        bool shown = false;
        bool byPress = false;  // a finger holding, not the mouse resting
    };
    TooltipState _tip;
    Node* _tipPanel = nullptr;  // a child of the canvas, drawn over everything
    Label* _tipLabel = nullptr;
    Node* TooltipTarget(glm::vec2 pixels) const;
    void AimTooltip(Node* target, std::int64_t pointer, bool byPress);
    void ShowTooltip();
    void ResetTooltip();
};

}  // namespace engine::ui
