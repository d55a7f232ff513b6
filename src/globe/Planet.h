#pragma once

#include "engine/core/Component.h"
#include "globe/GlobeInput.h"
#include "globe/GlobeRig.h"

#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace globe {

// A simple body the planet keeps on its surface (the trade airplanes): position, velocity and
// whether it is moved by forces at all.
struct Body {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 velocity{0};
    bool isKinematic = true;
    void AddForce(glm::vec3 f, float dt) {
        if (!isKinematic) velocity += f * dt;
    }
};

// Turns the view around the globe: drags orbit the camera, pinches and the wheel zoom, the game
// turns the view by itself to a market's focus point, and while a full screen covers the globe
// the planet spins slowly on its own. It also offers the gravity step of the airplanes.
class Planet : public engine::Component {
public:
    Planet(GlobeRig& rig, GlobeInput& input) : _rig(rig), _input(input) {}

    void Init();
    // Starts turning the view so the camera faces this point of the planet (its own frame).
    void LookTo(glm::vec3 focusPointLocal);
    // Faces the point at once (the level's first frame, screenshots).
    void LookAtNow(glm::vec3 focusPointLocal);
    void PlayPlanetRotation();
    void ResetPlanetRotation();
    void Attract(Body& body, float dt) const;
    void Zoom(float increment);

    bool PanningLocked = false;
    bool ZoomingLocked = false;
    bool IsPanned() const { return _isPanned; }
    bool IsZooming() const { return _isZooming; }
    bool IsTurning() const { return _targetLook.has_value(); }
    // Turning to a market, spinning on its own, or held by a drag or a pinch.
    bool IsMoving() const { return _targetLook.has_value() || _spinPlaying || _isPanned || _isZooming; }
    glm::vec3 CamRotation() const { return _camRotation; }
    GlobeRig& Rig() { return _rig; }

    // One frame of input and automatic turning (Update), and of the idle spin.
    void Tick(float unscaledDt);

    float _rotateSpeed = 150.0f;
    float _lookRotateSpeed = 2.0f;
    float _zoomMin = 0.5f, _zoomMax = 1.5f;
    float _zoomSpeed = 5.0f;

protected:
    void Update() override;

private:
    glm::vec2 Viewport(glm::vec2 pixels) const;
    void DragStep();
    void SetPivot();
    glm::quat TargetRotation() const;

    GlobeRig& _rig;
    GlobeInput& _input;
    bool _isPanned = false;
    bool _isZooming = false;
    glm::vec2 _touchStart{0};
    glm::vec3 _camRotation{0};
    std::optional<glm::vec3> _targetLook;
    glm::quat _defaultPlanetRotation{1, 0, 0, 0};
    bool _spinPlaying = false;
    float _spinTime = 0.0f;
};

// A light that circles the globe: turns about its own up axis by speed degrees per second of
// game time (it stands still while the game is paused).
class Sun : public engine::Component {
public:
    float _speed = 4.0f;
    glm::quat rotation = glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0));
    // The direction the light comes from, in world space.
    glm::vec3 Direction() const { return rotation * glm::vec3(0, 0, -1); }
    void Tick(float dt) { rotation = rotation * glm::angleAxis(glm::radians(_speed * dt), glm::vec3(0, 1, 0)); }

protected:
    void Update() override;
};

// Keeps an object (the star field, the plus signs) the same size on screen while the camera
// zooms: its scale follows the camera's orthographic size.
class ScaleFromOrthographicSize {
public:
    void Start(const engine::Camera& cam, glm::vec3 scale) {
        _defaultScale = scale;
        _defaultOrthographicSize = cam.orthographicSize;
    }
    glm::vec3 Scale(const engine::Camera& cam) const {
        float f = _defaultOrthographicSize > 0 ? cam.orthographicSize / _defaultOrthographicSize : 1.0f;
        return {_defaultScale.x * f, _defaultScale.y * f, _defaultScale.z};
    }

private:
    float _defaultOrthographicSize = 1.0f;
    glm::vec3 _defaultScale{1};
};

}  // namespace globe
