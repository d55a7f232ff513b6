/*
 * Builds view and projection matrices from the camera's public fields and uses them to convert
 * between viewport pixels and world space. Nothing is cached, so a changed field takes effect on
 * the next call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Camera::View() const { return glm::lookAt(position, target, up); }

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (projection == ProjectionKind::Orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 point, glm::vec2 viewport) const {
    float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
    glm::mat4 inv = glm::inverse(ProjectionMatrix(aspect) * View());
    // Pixel y grows down but NDC y grows up, hence the flip: in an 800x600 viewport, (400, 150)
    // becomes (0, 0.5).
    glm::vec2 ndc{point.x / viewport.x * 2.0f - 1.0f, 1.0f - point.y / viewport.y * 2.0f};
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // Dividing by w undoes the projection; the ray therefore starts on the near plane, not at the
    // camera position.
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 viewport) const {
    float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
    glm::vec4 c = ProjectionMatrix(aspect) * View() * glm::vec4(world, 1.0f);
    glm::vec3 ndc = glm::vec3(c) / c.w;
    return {(ndc.x + 1.0f) * 0.5f * viewport.x, (1.0f - ndc.y) * 0.5f * viewport.y, ndc.z * 0.5f + 0.5f};
}

}  // namespace engine
