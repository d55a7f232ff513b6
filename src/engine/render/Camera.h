#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

// A ray in world space (direction normalised).
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, -1};
};

// A perspective or orthographic camera. The culling mask says which layers (bit i = layer i)
// it draws, so the globe camera and an overlay camera can share a scene.
class Camera {
public:
    enum class ProjectionKind { Perspective, Orthographic };

    ProjectionKind projection = ProjectionKind::Perspective;
    glm::vec3 position{0, 0, 5};
    glm::vec3 target{0, 0, 0};
    glm::vec3 up{0, 1, 0};
    float fieldOfViewDegrees = 45.0f;  // vertical, perspective only
    float orthographicSize = 5.0f;     // half the view height in world units, orthographic only
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    glm::vec4 clearColor{0, 0, 0, 1};
    bool clear = true;

    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    glm::mat4 View() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A ray through a point of the viewport (pixels, origin top left).
    Ray ScreenPointToRay(glm::vec2 point, glm::vec2 viewport) const;
    // Where a world point lands on the viewport (pixels, origin top left); z is depth 0..1.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 viewport) const;
};

}  // namespace engine
