#include "globe/Planet.h"

#include "engine/core/Clock.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace globe {

namespace {
constexpr float SPIN_SECONDS = 10.0f;

// Pitch kept in (-180, 180] so the drag's -50..50 clamp works on it after an automatic turn.
float SignedDegrees(float d) {
    d = Wrap360(d);
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace

void Planet::Init() {
    _defaultPlanetRotation = _rig.planetRotation;
    _spinPlaying = false;
    _spinTime = 0.0f;
    SetPivot();
}

void Planet::PlayPlanetRotation() { _spinPlaying = true; }

void Planet::ResetPlanetRotation() {
    _spinPlaying = false;
    _spinTime = 0.0f;
    _rig.planetRotation = _defaultPlanetRotation;
}

void Planet::LookTo(glm::vec3 focusPointLocal) { _targetLook = focusPointLocal; }

void Planet::LookAtNow(glm::vec3 focusPointLocal) {
    _targetLook = focusPointLocal;
    _rig.pivotRotation = TargetRotation();
    glm::vec3 e = QuatToEuler(_rig.pivotRotation);
    _camRotation = {SignedDegrees(e.x), e.y, e.z};
    SetPivot();
    _targetLook.reset();
}

void Planet::Zoom(float increment) {
    _rig.camera.orthographicSize = std::clamp(_rig.camera.orthographicSize - increment, _zoomMin, _zoomMax);
}

void Planet::Attract(Body& body, float dt) const {
    glm::vec3 d = body.position - _rig.planetPosition;
    float len = glm::length(d);
    d = len <= 0.00001f ? glm::vec3(0) : d / len;
    body.AddForce(-9.8f * d, dt);
    if (len > 0.00001f) body.rotation = FromToRotation(body.rotation * glm::vec3(0, 1, 0), d) * body.rotation;
}

glm::vec2 Planet::Viewport(glm::vec2 p) const {
    glm::vec2 size = glm::max(glm::vec2(_rig.viewport), glm::vec2(1));
    return {p.x / size.x, 1.0f - p.y / size.y};  // origin bottom left, as the drag formulas read it
}

void Planet::SetPivot() {
    _rig.pivotRotation = EulerToQuat(_camRotation);
    _rig.UpdateCamera();
}

void Planet::DragStep() {
    if (PanningLocked || !_isPanned || !_input.PrimaryHeld()) return;
    glm::vec2 v = Viewport(_input.Position());
    _camRotation.x = std::clamp(_camRotation.x + (_touchStart.y - v.y) * _rotateSpeed, -50.0f, 50.0f);
    // Our camera sees the world with x to its left where the formula's camera sees it to its
    // right, so the yaw turns the other way for the ground to follow the finger.
    _camRotation.y = _camRotation.y + (_touchStart.x - v.x) * _rotateSpeed;
    SetPivot();
    _touchStart = v;
    _targetLook.reset();
}

glm::quat Planet::TargetRotation() const {
    glm::vec3 focusWorld = _rig.PlanetToWorld(*_targetLook);
    glm::vec3 dir = _rig.planetPosition - focusWorld;
    glm::vec3 d = QuatToEuler(LookRotation(dir, glm::vec3(0, 1, 0)));
    glm::vec3 c = QuatToEuler(_rig.pivotRotation);
    float dx = d.x - c.x;
    if (dx < 0.0f) dx += 360.0f;
    glm::quat t = EulerToQuat({_camRotation.x + dx, _camRotation.y + (d.y - c.y), _camRotation.z + (d.z - c.z)});
    // The x component bounds the pitch; the result is made unit length again, so the turn
    // can reach it and end.
    t.x = std::clamp(t.x, -0.4f, 0.4f);
    return glm::normalize(t);
}

void Planet::Update() { Tick(engine::Clock::Main().UnscaledDeltaTime()); }

void Planet::Tick(float unscaledDt) {
    if (_spinPlaying) {
        _spinTime = std::fmod(_spinTime + unscaledDt, SPIN_SECONDS);
        _rig.planetRotation = glm::angleAxis(glm::two_pi<float>() * _spinTime / SPIN_SECONDS, glm::vec3(0, 1, 0)) *
                              _defaultPlanetRotation;
    }

    const int touches = _input.TouchCount();
    bool overUi = _input.OverUi(_input.Position());
    if (touches == 1 && overUi) return;
    // Two fingers over the interface pinch the interface (a perk tree's view), not the globe.
    if (touches == 2 && _input.OverUi((_input.Touches()[0].position + _input.Touches()[1].position) * 0.5f)) return;
    if (_input.PrimaryDown() && !overUi && touches <= 1) {
        _isPanned = true;
        _touchStart = Viewport(_input.Position());
    }
    if (touches == 2) {
        _isZooming = true;
        if (ZoomingLocked) {
            DragStep();
        } else {
            auto& t = _input.Touches();
            float d1 = glm::distance(t[0].position, t[1].position);
            float d0 = glm::distance(t[0].previous, t[1].previous);
            Zoom((d1 - d0) * 0.002f);
            _targetLook.reset();
        }
    } else {
        if (_isZooming) {
            _isZooming = false;
            _touchStart = Viewport(_input.Position());
        }
        DragStep();
    }
    if (_input.PrimaryUp()) _isPanned = false;
    // The wheel reports notches; a notch is a tenth of the zoom speed.
    if (!ZoomingLocked && _input.WheelNotches() != 0.0f && !overUi) Zoom(_input.WheelNotches() * 0.1f * _zoomSpeed);

    if (_targetLook) {
        glm::quat t = TargetRotation();
        glm::vec3 before = QuatToEuler(_rig.pivotRotation);
        _rig.pivotRotation =
            glm::normalize(glm::slerp(_rig.pivotRotation, t, std::min(1.0f, _lookRotateSpeed * unscaledDt)));
        glm::vec3 after = QuatToEuler(_rig.pivotRotation);
        glm::vec3 change = after - before;
        if (change.x < 0.0f) change.x += 360.0f;
        _camRotation += change;
        _camRotation = {SignedDegrees(_camRotation.x), Wrap360(_camRotation.y), Wrap360(_camRotation.z)};
        SetPivot();
        if (std::fabs(glm::dot(t, _rig.pivotRotation)) > 0.999999f) _targetLook.reset();
    }
}

void Sun::Update() { Tick(engine::Clock::Main().DeltaTime()); }

}  // namespace globe
