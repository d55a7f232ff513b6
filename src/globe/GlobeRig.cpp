/*
 * Keeps the camera placed by the pivot and maps points between the screen, the world and the
 * planet's map. Picking and projecting read the stored camera, so UpdateCamera has to run after
 * the pivot, the distance or the planet's position changes.
 */
#include "globe/GlobeRig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace globe {

GlobeRig::GlobeRig() {
    camera.projection = engine::Camera::ProjectionKind::Orthographic;
    camera.orthographicSize = 1.2f;
    camera.nearPlane = 0.1f;
    camera.farPlane = 40.0f;
    camera.clearColor = {0.02f, 0.03f, 0.07f, 1.0f};
    UpdateCamera();
}

glm::mat4 GlobeRig::PlanetModel() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), planetPosition) * glm::mat4_cast(planetRotation);
    return glm::scale(m, glm::vec3(planetRadius));
}

void GlobeRig::UpdateCamera() {
    glm::vec3 forward = PivotForward();
    camera.target = planetPosition;
    camera.position = planetPosition - forward * cameraDistance;
    camera.up = pivotRotation * glm::vec3(0, 1, 0);
}

std::optional<glm::vec2> GlobeRig::PickUv(glm::vec2 screenPoint, float maxDistance) const {
    engine::Ray ray = camera.ScreenPointToRay(screenPoint, glm::vec2(viewport));
    auto t = RaySphere(ray.origin, ray.direction, planetPosition, planetRadius, maxDistance);
    if (!t) return std::nullopt;
    // The hit is taken back into the planet's own frame first, so the map coordinate stays right
    // however far the planet has turned.
    return LocalToUv(WorldToPlanet(ray.origin + ray.direction * *t));
}

glm::vec3 GlobeRig::ScreenPointOf(glm::vec3 local) const {
    return camera.WorldToScreenPoint(PlanetToWorld(local), glm::vec2(viewport));
}

bool GlobeRig::FacesCamera(glm::vec3 local) const {
    glm::vec3 normal = planetRotation * glm::normalize(local);
    // An orthographic camera looks along one direction everywhere, so one dot product decides; a
    // point exactly on the limb counts as facing away.
    return glm::dot(normal, camera.position - camera.target) > 0.0f;
}

}  // namespace globe
