/*
 * Finds which registered colliders hold a point and ranks them from top to bottom. Owners register
 * pointers with Add; ray casts then test the current shape and flags of each.
 */
#include "engine/input/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Collider2D::Contains(glm::vec2 p) const {
    glm::vec2 d = p - center;
    // Edges count as inside. Comparing squares avoids a square root.
    if (shape == Shape::Circle) return d.x * d.x + d.y * d.y <= radius * radius;
    return std::abs(d.x) <= halfSize.x && std::abs(d.y) <= halfSize.y;
}

Physics2D& Physics2D::Main() {
    static Physics2D p;
    return p;
}

// Null is ignored, and adding a collider again keeps its old place in the order.
void Physics2D::Add(Collider2D* c) {
    if (c && std::find(_colliders.begin(), _colliders.end(), c) == _colliders.end()) _colliders.push_back(c);
}

// Must run before the collider is destroyed, since the list holds bare pointers.
void Physics2D::Remove(Collider2D* c) { std::erase(_colliders, c); }

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 point, const std::string& tag, std::uint32_t layers) const {
    std::vector<std::pair<size_t, Collider2D*>> hits;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D* c = _colliders[i];
        // One shared layer bit is enough.
        if (!c->enabled || !(c->layerMask & layers)) continue;
        if (!tag.empty() && c->tag != tag) continue;
        if (c->Contains(point)) hits.push_back({i, c});
    }
    // With orders 0, 5, 5 at indices 0, 1, 2 the result is 2, 1, 0.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) {
        if (a.second->order != b.second->order) return a.second->order > b.second->order;
        return a.first > b.first;
    });
    std::vector<RaycastHit2D> out;
    for (auto& h : hits) out.push_back({h.second});
    return out;
}

RaycastHit2D Physics2D::Raycast(glm::vec2 point, const std::string& tag, std::uint32_t layers) const {
    auto all = RaycastAll(point, tag, layers);
    return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace engine
