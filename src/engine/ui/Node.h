#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Batch2D.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class FontLibrary;
}

namespace engine::ui {

class Canvas;
struct Theme;

// What a node draws with.
struct DrawContext {
    Batch2D& batch;
    FontLibrary& fonts;
    const Theme& theme;
    float alpha = 1.0f;  // product of the ancestors' alpha
    float time = 0.0f;   // real seconds, for animated looks
};

// Folds what a node shows into one number, so the canvas sees a change to any public field
// (set directly, without a setter) and draws again.
struct StateHash {
    std::uint64_t value = 1469598103934665603ull;
    // Eight bytes at a time: the canvas folds every shown node each frame.
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        while (n >= 8) {
            std::uint64_t w;
            std::memcpy(&w, b, 8);
            Mix(w);
            b += 8;
            n -= 8;
        }
        std::uint64_t w = static_cast<std::uint64_t>(n) << 56;
        std::memcpy(&w, b, n);
        Mix(w);
    }
    void Mix(std::uint64_t w) {
        value = (value ^ w) * 0x9E3779B97F4A7C15ull;
        value ^= value >> 29;
    }
    template <typename T>
    StateHash& operator<<(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
        return *this;
    }
    StateHash& operator<<(const std::string& s) {
        std::uint64_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), s.size());
        return *this;
    }
};

// One element of the interface tree, placed like this (units of the 1920x1080 reference, y down):
// the anchors pick a box inside the parent (0..1 each way; min = max pins to a point),
// `position` moves the pivot from the anchors' reference point and `size` is added to the
// anchor box's size. Scale and rotation turn about the pivot and apply to the children too.
// Inactive nodes (Hide()) are neither drawn nor hit. Changing anything that shows calls
// MarkDirty(), so an idle screen draws nothing new.
class Node {
public:
    explicit Node(std::string name = "");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;

    // Tree.
    template <typename T, typename... A>
    T* Add(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        AddChild(std::move(owned));
        return raw;
    }
    Node* AddChild(std::unique_ptr<Node> child);
    std::unique_ptr<Node> RemoveChild(Node* child);
    void DestroyChildren();
    Node* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    Node* Find(const std::string& childName);
    // A node by a path of names, "Footer/Government": each name is looked for among the
    // descendants of the node the previous one found (nearest first), so wrappers without a
    // name of their own do not break a path. Nothing when a name is missing.
    Node* FindPath(std::string_view path);
    // The names from the canvas down to this node, "Screens/Leaderboard/Window/CloseButton".
    std::string Path() const;
    Canvas* GetCanvas() const;
    void SetSiblingIndex(int index);

    // Placement.
    glm::vec2 anchorMin{0, 0}, anchorMax{0, 0}, pivot{0, 0};
    glm::vec2 position{0, 0}, size{100, 100};
    glm::vec2 scale{1, 1};
    float rotationDegrees = 0;
    float alpha = 1.0f;
    // Pins the top-left corner at (x, y) of the parent with a fixed size.
    Node* Place(float x, float y, float w, float h);
    // Fills the parent, less the margins.
    Node* Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Same anchors and pivot at (ax, ay) of the parent (0.5, 0.5 = centre), then moved.
    Node* Anchor(float ax, float ay, float w, float h, float dx = 0, float dy = 0);
    void SetScale(glm::vec2 s) {
        scale = s;
        MarkDirty();
    }
    void SetRotation(float degrees) {
        rotationDegrees = degrees;
        MarkDirty();
    }
    void SetAlpha(float a) {
        alpha = a;
        MarkDirty();
    }
    void SetPosition(glm::vec2 p) {
        position = p;
        MarkDirty();
    }

    // Where layout put it (in the parent's space, before scale and rotation).
    const Rect& LocalRect() const { return _rect; }
    // Parent space to canvas space.
    const glm::mat3& WorldMatrix() const { return _world; }
    // The node's rectangle on the canvas (axis-aligned bounds if rotated).
    Rect CanvasRect() const;
    bool ContainsCanvasPoint(glm::vec2 p) const;

    // Shown and hidden.
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetActive(bool active);
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;

    // Rows, columns and tables: the share of the spare room along the flow this node takes
    // (0: its measured size only).
    float flex = 0;
    // Grows or shrinks `size` to Measure() on each layout, along the axes whose anchors do not
    // stretch (rows, columns, tables and texts that size themselves to their content).
    bool fitWidth = false, fitHeight = false;
    // A row, column or table sets this node's size itself: it does not fit itself then.
    void SetArrangedByParent() { _arranged = true; }
    // The size the node wants in reference units, given the room it may take (text that wraps
    // needs the width). By default its own `size`.
    virtual glm::vec2 Measure(glm::vec2 room);
    // The least it can do with along a row or column before it is cut (texts shrink, wrap).
    virtual glm::vec2 MinimumSize(glm::vec2 room) { return Measure(room); }
    // Can be made narrower than its minimum and still show something (a text cut with "…").
    virtual bool CanCut() const { return false; }

    // Pointer handling: a raycast target is hit by pointers; the handlers say what it takes.
    bool raycastTarget = false;
    bool interactable = true;
    // Off: pointers pass through this node and its children as if they were not there (a
    // tutorial switches the game's interface off while it holds the screen).
    bool acceptsPointers = true;
    // A term the canvas shows in a bubble while the mouse rests on the node or a finger holds it:
    // what an icon without a label of its own means, with the arguments its {0}, {1}... take.
    // Setting one makes the node a pointer target.
    void SetTooltip(std::string term, std::vector<std::string> args = {});
    const std::string& Tooltip() const { return _tooltip; }
    const std::vector<std::string>& TooltipArgs() const { return _tooltipArgs; }
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    // Whether pointers reach this node and its children (a screen that is closing says no).
    virtual bool ReceivesInput() const { return alpha > 0.001f; }
    // Whether it and its children are drawn and hit at all (a screen hidden under an opaque one
    // says no, so what cannot be seen costs nothing).
    virtual bool Shown() const { return true; }
    // A control the player taps (checked for size and overlap); backdrops and scroll areas are not.
    virtual bool IsTappable() const { return raycastTarget && HandlesPress() && !HandlesDrag(); }
    // Selected tabs, switched-on toggles (input scripts ask "expect PATH selected").
    virtual bool IsSelected() const { return false; }
    // Whether the player may use it now (a refused button says no).
    virtual bool IsEnabled() const { return interactable; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
    virtual void OnClick(const PointerEvent&) {}
    virtual void OnPointerCancel() {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
    // Two fingers over a node that scrolls: the factor since the last pinch (pinchScale).
    virtual void OnPinch(const PointerEvent&) {}
    // Clips its children (scroll views).
    virtual bool ClipsChildren() const { return false; }

    // Called every frame (real seconds); returns true while it is still moving by itself.
    virtual bool Update(float /*dt*/) { return false; }
    // Jumps to the end of a motion of its own that has an end (a chart filling in), so a picture
    // or a check shows the screen as it settles. Motion without an end (a ticker) goes on.
    virtual void Settle() {}
    // Arranges children (layout groups); runs before the children's own layout.
    virtual void ArrangeChildren() {}
    // Draws the node itself in its parent space; children come after.
    virtual void Draw(DrawContext&) {}
    // Draws over the children (borders, handles).
    virtual void DrawOver(DrawContext&) {}

    void MarkDirty();
    // Adds what the node shows to the hash; widgets add their own public fields.
    virtual void HashState(StateHash& h) const;

protected:
    friend class Canvas;
    void Layout(const Rect& parentRect, const glm::mat3& parentWorld);

    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    Rect _rect;
    glm::mat3 _local{1.0f};  // parent space to parent space (pivot, rotation, scale)
    glm::mat3 _world{1.0f};  // this node's space to canvas space
    bool _active = true;
    bool _arranged = false;
    std::string _tooltip;
    std::vector<std::string> _tooltipArgs;
};

}  // namespace engine::ui
