/*
 * Converts between latitude and longitude, points in the planet's frame and map coordinates, and
 * provides the ray, angle and rotation helpers that go with them. All conversions share one axis
 * convention, so a point can pass from one form to another and still name the same place. No state
 * is kept between calls.
 */
#include "globe/GlobeMath.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace globe {

glm::vec3 LatLonToLocal(LatLon p, float radius) {
    float lat = glm::radians(p.lat), lon = glm::radians(p.lon);
    return glm::vec3{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)} * radius;
}

LatLon LocalToLatLon(glm::vec3 local) {
    glm::vec3 n = glm::normalize(local);
    // Rounding in the normalisation can leave y slightly above 1, where asin would return NaN.
    return {glm::degrees(std::asin(glm::clamp(n.y, -1.0f, 1.0f))), glm::degrees(std::atan2(n.x, n.z))};
}

glm::vec2 LocalToUv(glm::vec3 local) {
    LatLon p = LocalToLatLon(local);
    return {(p.lon + 180.0f) / 360.0f, (90.0f - p.lat) / 180.0f};
}

LatLon UvToLatLon(glm::vec2 uv) { return {90.0f - uv.y * 180.0f, uv.x * 360.0f - 180.0f}; }

std::optional<float> RaySphere(glm::vec3 origin, glm::vec3 dir, glm::vec3 centre, float radius, float maxDistance) {
    // Solves t*t + 2bt + c = 0, a form that needs dir to be of unit length. From 10 units away,
    // heading for the centre of a unit sphere, b is -10 and c is 99, so disc is 1 and t is 9.
    glm::vec3 oc = origin - centre;
    float b = glm::dot(oc, dir);
    float c = glm::dot(oc, oc) - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    float s = std::sqrt(disc);
    float t = -b - s;
    if (t < 0.0f) t = -b + s;  // the ray starts inside the sphere
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    return t;
}

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside [0, 360).
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

glm::quat EulerToQuat(glm::vec3 d) {
    glm::mat4 m = glm::eulerAngleYXZ(glm::radians(d.y), glm::radians(d.x), glm::radians(d.z));
    return glm::normalize(glm::quat_cast(m));
}

glm::vec3 QuatToEuler(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat FromToRotation(glm::vec3 a, glm::vec3 b) {
    float d = glm::dot(a, b);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        // Opposite directions have no usable cross product, so the half turn takes an axis
        // perpendicular to a; y replaces x when a lies along x.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    glm::vec3 c = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // When up is parallel to forward there is no right axis, so z and then x take its place.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace globe
