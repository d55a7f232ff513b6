#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "globe/GlobeMath.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <optional>

namespace globe {

// Where the planet and its camera are: the planet (turned by the idle spin), the pivot at its
// centre whose rotation carries the orthographic camera around it, and the globe's shared
// material. The picking, the planet motion and the drawing all read this one record.
struct GlobeRig {
    engine::Camera camera;
    glm::ivec2 viewport{1280, 720};

    glm::vec3 planetPosition{0};
    glm::quat planetRotation{1, 0, 0, 0};
    float planetRadius = PLANET_RADIUS;

    glm::quat pivotRotation{1, 0, 0, 0};
    float cameraDistance = 10.0f;

    engine::MaterialPtr globeMaterial;

    GlobeRig();
    glm::mat4 PlanetModel() const;
    glm::vec3 PlanetToWorld(glm::vec3 local) const { return planetPosition + planetRotation * (local * planetRadius); }
    glm::vec3 WorldToPlanet(glm::vec3 world) const {
        return glm::inverse(planetRotation) * (world - planetPosition) / planetRadius;
    }
    // Puts the camera behind the pivot: it looks along the pivot's forward axis (+z) at the centre.
    void UpdateCamera();
    glm::vec3 PivotForward() const { return pivotRotation * glm::vec3(0, 0, 1); }

    // The texture coordinate where a ray through the screen point meets the planet, if it does
    // within maxDistance.
    std::optional<glm::vec2> PickUv(glm::vec2 screenPoint, float maxDistance = 100.0f) const;
    // The screen point of a point of the planet (z is the depth), and whether it faces the camera.
    glm::vec3 ScreenPointOf(glm::vec3 local) const;
    bool FacesCamera(glm::vec3 local) const;
};

}  // namespace globe
