/*
 * Keeps the interface tree: each node owns its children and holds a plain pointer to its parent.
 * Layout runs from parent to child, turning anchors, pivot, position and size into a rectangle and
 * scale and rotation into a matrix, which the canvas-space queries then read. Changes travel the
 * other way, as MarkDirty climbs to the root and tells the Canvas there. Nodes that are removed,
 * destroyed or hidden are also reported to that Canvas through Forget.
 */
#include "engine/ui/Node.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::ui {

Node::Node(std::string n) : name(std::move(n)) {}

// Tweens that move this node must not outlive it.
Node::~Node() { TweenManager::Main().KillTarget(this); }

// Takes ownership of a child that must not be null. The returned pointer stays good when siblings
// come and go, since the vector moves only the owning pointers.
Node* Node::AddChild(std::unique_ptr<Node> child) {
    child->_parent = this;
    _children.push_back(std::move(child));
    MarkDirty();
    return _children.back().get();
}

// Looks among direct children only and hands ownership to the caller; null when the child is not
// found.
std::unique_ptr<Node> Node::RemoveChild(Node* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<Node> out = std::move(*it);
            _children.erase(it);
            out->_parent = nullptr;
            MarkDirty();
            // Asked of this node, because the removed child has no parent left to reach the canvas
            // through.
            if (Canvas* c = GetCanvas()) c->Forget(out.get());
            return out;
        }
    }
    return nullptr;
}

void Node::SetTooltip(std::string term, std::vector<std::string> args) {
    _tooltip = std::move(term);
    _tooltipArgs = std::move(args);
    // An empty term clears the tooltip but leaves raycastTarget as it was.
    if (!_tooltip.empty()) raycastTarget = true;
}

void Node::DestroyChildren() {
    if (Canvas* c = GetCanvas()) {
        // Must come before the clear, while the children still exist.
        for (auto& ch : _children) c->Forget(ch.get());
    }
    _children.clear();
    MarkDirty();
}

// Depth first: a match deep under the first child wins over a later direct child, unlike in
// FindPath. The node itself is not tested.
Node* Node::Find(const std::string& childName) {
    for (auto& c : _children) {
        if (c->name == childName) return c.get();
        if (Node* n = c->Find(childName)) return n;
    }
    return nullptr;
}

Node* Node::FindPath(std::string_view path) {
    Node* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" finds the same as "A/B", and an empty path returns
        // this node.
        if (part.empty()) continue;
        // Breadth first: the nearest node of that name wins.
        std::vector<Node*> level{at};
        Node* found = nullptr;
        while (!level.empty() && !found) {
            std::vector<Node*> next;
            for (Node* n : level) {
                for (auto& c : n->_children) {
                    if (c->name == part) {
                        found = c.get();
                        break;
                    }
                    next.push_back(c.get());
                }
                if (found) break;
            }
            level = std::move(next);
        }
        if (!found) return nullptr;
        at = found;
    }
    return at;
}

std::string Node::Path() const {
    std::string out;
    // Stops before the root, whose name is left out; the root's own path is empty.
    for (const Node* n = this; n && n->_parent; n = n->_parent) out = n->name + (out.empty() ? "" : "/") + out;
    return out;
}

glm::vec2 Node::Measure(glm::vec2 room) {
    if (!fitWidth && !fitHeight) return size;
    // A holder that fits its content: what its children need, with their margins.
    glm::vec2 need{0, 0};
    for (auto& c : _children) {
        if (!c->_active) continue;
        glm::vec2 margins{0, 0}, offset{0, 0};
        for (int a = 0; a < 2; ++a) {
            // On a stretched axis size holds the margins as a negative number: Stretch(10, 0, 20,
            // 0) gives size.x = -30, so 30 is added back to what the child needs. On a pinned axis
            // the position counts instead.
            if (c->anchorMin[a] != c->anchorMax[a])
                margins[a] = -c->size[a];
            else
                offset[a] = std::max(0.0f, c->position[a]);
        }
        glm::vec2 m = c->Measure(glm::max(room - margins, glm::vec2(0)));
        need = glm::max(need, m + margins + offset);
    }
    return {fitWidth ? need.x : size.x, fitHeight ? need.y : size.y};
}

void Node::HashState(StateHash& h) const {
    h << anchorMin << anchorMax << pivot << position << size << scale << rotationDegrees << alpha << _active
      << raycastTarget << interactable << flex;
}

// Null while the topmost ancestor is not a Canvas, as in a tree not yet attached.
Canvas* Node::GetCanvas() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return dynamic_cast<Canvas*>(const_cast<Node*>(n));
}

void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& v = _parent->_children;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    std::unique_ptr<Node> self = std::move(*it);
    v.erase(it);
    // The index counts places after the node was taken out: in A B C D, moving A to 2 gives B C A
    // D. A negative index means last, and one too large is clamped to last.
    index = std::clamp(index < 0 ? static_cast<int>(v.size()) : index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, std::move(self));
    MarkDirty();
}

Node* Node::Place(float x, float y, float w, float h) {
    anchorMin = anchorMax = pivot = {0, 0};
    position = {x, y};
    size = {w, h};
    MarkDirty();
    return this;
}

Node* Node::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Layout adds size to the anchor box, so margins go in negated, and position shifts the centre
    // pivot by half their difference. In a parent 400 wide, left 30 and right 10 give a width of
    // 360 centred at 210, which spans 30 to 390.
    size = {-(left + right), -(top + bottom)};
    position = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    MarkDirty();
    return this;
}

Node* Node::Anchor(float ax, float ay, float w, float h, float dx, float dy) {
    // With the pivot on the anchor, (1, 1) sits flush in the bottom right corner, and negative dx
    // and dy move it inwards.
    anchorMin = anchorMax = pivot = {ax, ay};
    size = {w, h};
    position = {dx, dy};
    MarkDirty();
    return this;
}

Rect Node::CanvasRect() const {
    glm::vec2 c[4] = {
        {_rect.x, _rect.y}, {_rect.Right(), _rect.y}, {_rect.Right(), _rect.Bottom()}, {_rect.x, _rect.Bottom()}};
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (auto& p : c) {
        glm::vec2 q = glm::vec2(_world * glm::vec3(p, 1.0f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Takes the point back through the matrix instead of using CanvasRect, so a rotated node is tested
// by its true shape and not by its bounds.
bool Node::ContainsCanvasPoint(glm::vec2 p) const {
    glm::vec3 local = glm::inverse(_world) * glm::vec3(p, 1.0f);
    return _rect.Contains(glm::vec2(local));
}

void Node::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    // Shown or hidden, it changes what its parent shows (a node marks nothing while hidden).
    if (_parent)
        _parent->MarkDirty();
    else
        MarkDirty();
    if (!active) {
        if (Canvas* c = GetCanvas()) c->Forget(this);
    }
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent) {
        if (!n->_active) return false;
    }
    return true;
}

void Node::MarkDirty() {
    // A change under a hidden node shows nothing (a hidden screen's looping motion); showing it
    // lays out and draws again.
    const Node* n = this;
    for (; n->_parent; n = n->_parent)
        if (!n->_active) return;
    // The loop ends at the root without testing it, so it is tested here.
    if (!n->_active) return;
    if (auto* c = dynamic_cast<Canvas*>(const_cast<Node*>(n))) c->MarkDirty();
}

void Node::Layout(const Rect& p, const glm::mat3& parentWorld) {
    // Fitting applies only on axes whose anchors coincide, and not when a parent has set the size.
    // On such an axis the room is the parent's full extent; on others it is the size the node will
    // get anyway.
    if (!_arranged && ((fitWidth && anchorMin.x == anchorMax.x) || (fitHeight && anchorMin.y == anchorMax.y))) {
        glm::vec2 room{fitWidth && anchorMin.x == anchorMax.x ? p.w : p.w * (anchorMax.x - anchorMin.x) + size.x,
                       fitHeight && anchorMin.y == anchorMax.y ? p.h : p.h * (anchorMax.y - anchorMin.y) + size.y};
        // Never more than the parent holds: what does not fit gives way inside.
        glm::vec2 m = glm::min(Measure(room), room);
        if (fitWidth && anchorMin.x == anchorMax.x) size.x = m.x;
        if (fitHeight && anchorMin.y == anchorMax.y) size.y = m.y;
    }
    // The anchor box runs from a0 to a1. Pinned anchors make it a point, so size alone gives the
    // width and height.
    glm::vec2 a0{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    glm::vec2 a1{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    glm::vec2 wh = (a1 - a0) + size;
    glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + position;
    _rect = {pivotPoint.x - pivot.x * wh.x, pivotPoint.y - pivot.y * wh.y, wh.x, wh.y};
    float r = glm::radians(rotationDegrees), cs = std::cos(r), sn = std::sin(r);
    // T(pivot) * R * S * T(-pivot), column-major.
    glm::mat3 t1(1.0f), rs(1.0f), t0(1.0f);
    t1[2] = glm::vec3(pivotPoint, 1.0f);
    t0[2] = glm::vec3(-pivotPoint, 1.0f);
    rs[0] = glm::vec3(cs * scale.x, sn * scale.x, 0);
    rs[1] = glm::vec3(-sn * scale.y, cs * scale.y, 0);
    // The pivot is moved to the origin, scaled and rotated there, then moved back, so it stays in
    // place. Offsets are already in _rect, which children receive in the same coordinates; without
    // scale and rotation the matrix is therefore the identity.
    _local = t1 * rs * t0;
    _world = parentWorld * _local;
    // Needs _rect, and must precede the loop because it may rewrite the children's placement and
    // even _rect itself.
    ArrangeChildren();
    for (auto& c : _children) {
        if (c->_active) c->Layout(_rect, _world);
    }
}

}  // namespace engine::ui
