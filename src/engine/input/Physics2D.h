#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A box or circle in a 2D space (screen pixels, or a camera's world plane) with a tag, that a
// 2D ray cast can hit: the interface's drop slots, for example. The owner keeps its shape up
// to date and removes it when it goes.
struct Collider2D {
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    glm::vec2 center{0};
    glm::vec2 halfSize{0};  // box
    float radius = 0;       // circle
    std::string tag;
    std::uint32_t layerMask = 1;
    int order = 0;  // higher is on top when several overlap
    bool enabled = true;
    void* userData = nullptr;

    bool Contains(glm::vec2 p) const;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

// The colliders of a scene. Ray casts along the view axis: a point hits every collider that
// holds it; the top one (highest order, then the latest added) comes first.
class Physics2D {
public:
    static Physics2D& Main();

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Clear() { _colliders.clear(); }

    // The top collider at the point with the tag (empty tag: any) on the layers.
    RaycastHit2D Raycast(glm::vec2 point, const std::string& tag = "", std::uint32_t layers = 0xFFFFFFFFu) const;
    std::vector<RaycastHit2D> RaycastAll(glm::vec2 point, const std::string& tag = "",
                                         std::uint32_t layers = 0xFFFFFFFFu) const;

private:
    std::vector<Collider2D*> _colliders;
};

}  // namespace engine
