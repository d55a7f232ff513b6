#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace globe {

// The planet's own frame: a sphere of radius 1 around the origin, north along +y, longitude 0
// along +z, longitude 90 E along +x. The sphere mesh, the maps (row 0 north, column 0 at
// longitude -180) and every point we place on the globe use this one convention.
inline constexpr float PLANET_RADIUS = 1.0f;

struct LatLon {
    float lat = 0.0f;  // degrees, north positive
    float lon = 0.0f;  // degrees, east positive
};

glm::vec3 LatLonToLocal(LatLon p, float radius = PLANET_RADIUS);
LatLon LocalToLatLon(glm::vec3 local);
// Texture coordinate of a point of the planet (u with longitude, v from the north pole down).
glm::vec2 LocalToUv(glm::vec3 local);
LatLon UvToLatLon(glm::vec2 uv);

// Where a ray meets a sphere first (distance along the ray), if it does within maxDistance.
std::optional<float> RaySphere(glm::vec3 origin, glm::vec3 dir, glm::vec3 centre, float radius, float maxDistance);

// Rotations given as Euler angles in degrees, applied about z, then x, then y (the order the
// orbit keeps its pitch, yaw and roll in).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);  // each in [0, 360)
float Wrap360(float degrees);

// The shortest rotation taking direction a onto direction b (both unit length).
glm::quat FromToRotation(glm::vec3 a, glm::vec3 b);
// A rotation whose forward (+z) axis points along forward and whose up lies towards up.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up);

}  // namespace globe
