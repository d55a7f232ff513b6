#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Batch2D.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <string>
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
    float alpha = 1.0f;      // product of the ancestors' alpha
    float time = 0.0f;       // real seconds, for animated looks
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
    void SetScale(glm::vec2 s) { scale = s; MarkDirty(); }
    void SetRotation(float degrees) { rotationDegrees = degrees; MarkDirty(); }
    void SetAlpha(float a) { alpha = a; MarkDirty(); }
    void SetPosition(glm::vec2 p) { position = p; MarkDirty(); }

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

    // Pointer handling: a raycast target is hit by pointers; the handlers say what it takes.
    bool raycastTarget = false;
    bool interactable = true;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
    virtual void OnClick(const PointerEvent&) {}
    virtual void OnPointerCancel() {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
    // Clips its children (scroll views).
    virtual bool ClipsChildren() const { return false; }

    // Called every frame (real seconds); returns true while it is still moving by itself.
    virtual bool Update(float /*dt*/) { return false; }
    // Arranges children (layout groups); runs before the children's own layout.
    virtual void ArrangeChildren() {}
    // Draws the node itself in its parent space; children come after.
    virtual void Draw(DrawContext&) {}
    // Draws over the children (borders, handles).
    virtual void DrawOver(DrawContext&) {}

    void MarkDirty();

protected:
    friend class Canvas;
    void Layout(const Rect& parentRect, const glm::mat3& parentWorld);

    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    Rect _rect;
    glm::mat3 _local{1.0f};   // parent space to parent space (pivot, rotation, scale)
    glm::mat3 _world{1.0f};   // this node's space to canvas space
    bool _active = true;
};

}  // namespace engine::ui
