/*
 * Launches airplanes between random pairs of airports and flies them over the planet in fixed
 * physics steps. A routine wakes after each spawn delay, takes airplanes from the pool and gives
 * them a path, while the frame update turns elapsed time into steps. A step grows, moves or
 * shrinks an airplane, and one that has finished shrinking goes back to the pool for reuse. A
 * pooled airplane stays inactive until SetPath resets its state.
 */
#include "globe/Airplanes.h"

#include "engine/core/Clock.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace globe {

void Airplane::SetPath(glm::vec3 mainPosition, glm::vec3 targetPosition, engine::Random& random) {
    _isHiding = false;
    _speed = random.Range(_minSpeed, _maxSpeed);
    _rb.position = mainPosition;
    _rb.velocity = glm::vec3(0);
    _rb.isKinematic = true;
    // The start airport's distance from the origin becomes the flying height, which Step uses as a
    // floor. Positions must therefore be relative to the planet's centre.
    _surfaceRadius = glm::length(mainPosition);
    glm::vec3 up = glm::normalize(mainPosition);
    glm::vec3 toTarget = targetPosition - mainPosition;
    glm::vec3 forward = toTarget - up * glm::dot(toTarget, up);  // along the surface
    _rb.rotation = LookRotation(forward, up);
    _targetPosition = targetPosition;
    scale = 0.0f;
    _tweenFrom = 0.0f;
    _tweenTo = _defaultScale;
    _tweenTime = 0.0f;
    active = true;
}

void Airplane::Hide() {
    _isHiding = true;
    // Kinematic again, so Step stops moving the airplane while it shrinks from whatever scale it
    // had reached.
    _rb.isKinematic = true;
    _tweenFrom = scale;
    _tweenTo = _defaultScale * 0.2f;
    _tweenTime = 0.0f;
}

bool Airplane::Step(float dt) {
    if (!active) return false;
    if (_tweenTime < 1.0f) {
        _tweenTime = std::min(1.0f, _tweenTime + dt);
        scale = _tweenFrom + (_tweenTo - _tweenFrom) * _tweenTime;
        if (_tweenTime >= 1.0f) {
            if (_isHiding) {
                active = false;
                return true;
            }
            _rb.isKinematic = false;  // grown: it flies from now on
        }
    }
    if (_planet) _planet->Attract(_rb, dt);
    if (!_rb.isKinematic) {
        _rb.position += _rb.velocity * dt + (_rb.rotation * glm::vec3(0, 0, 1)) * (_speed * dt);
        // The planet's surface holds the airplane up: it never sinks below its flying height.
        float r = glm::length(_rb.position);
        if (r < _surfaceRadius) {
            glm::vec3 n = _rb.position / r;
            _rb.position = n * _surfaceRadius;
            // Removes just the inward part of the velocity, or gravity would build up step after
            // step. With an inward speed of 0.3 the dot product is -0.3, so 0.3 is added along n;
            // outward motion is left alone.
            _rb.velocity -= n * std::min(0.0f, glm::dot(_rb.velocity, n));
        }
    }
    // Without the _isHiding check, Hide would restart the tween on each step near the target and
    // the airplane would never finish shrinking.
    if (!_isHiding && glm::distance(_rb.position, _targetPosition) <= 0.15f) Hide();
    return false;
}

Airplane* PoolsManager::TakeFromPool(PoolType type, const Planet* planet) {
    if (type != PoolType::Airplane) return nullptr;
    if (airplanesPool.empty()) {
        _all.push_back(std::make_unique<Airplane>());
        _all.back()->Init(planet);
        // A new airplane is parked like a returned one, so both leave through the same path below.
        // _all owns it, and the queue holds a plain pointer that stays valid when _all grows.
        MoveToPool(_all.back().get(), type);
    }
    Airplane* a = airplanesPool.front();
    airplanesPool.pop_front();
    return a;
}

void PoolsManager::MoveToPool(Airplane* obj, PoolType type) {
    if (type != PoolType::Airplane || !obj) return;
    obj->active = false;
    obj->_rb.position = defaultPos;
    airplanesPool.push_back(obj);
}

void AirplanesController::Start() { StartRoutine(SpawnRoutine()); }

engine::Routine AirplanesController::SpawnRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(spawnDelay);
        SpawnOnce();
    }
}

void AirplanesController::SpawnOnce() {
    const int n = static_cast<int>(allAirplanesPositions.size());
    // The upper bound is excluded: a maxSpawnCount of 3 gives 1 or 2 attempts. A rejected pair
    // below still uses up its attempt, so a spawn may launch nothing.
    int count = maxSpawnCount <= 1 ? 1 : random.Range(1, maxSpawnCount);
    for (int i = 0; i < count; ++i) {
        int a = random.Range(0, n), b = random.Range(0, n);
        if (n == 0 || a == b) continue;
        if (glm::distance(allAirplanesPositions[a], allAirplanesPositions[b]) < 1.0f) continue;
        Airplane* plane = _pool.TakeFromPool(PoolsManager::PoolType::Airplane, &_planet);
        plane->SetPath(allAirplanesPositions[a], allAirplanesPositions[b], random);
    }
}

void AirplanesController::StepPhysics(float dt) {
    _physicsTime += dt;
    // Time short of a full step is carried over: 0.05 s with a step of 0.02 s runs two steps and
    // keeps about 0.01 s for the next call.
    while (_physicsTime >= physicsStep) {
        _physicsTime -= physicsStep;
        for (auto& p : _pool.All()) {
            if (p->Step(physicsStep)) _pool.MoveToPool(p.get(), PoolsManager::PoolType::Airplane);
        }
    }
}

void AirplanesController::Update() { StepPhysics(engine::Clock::Main().DeltaTime()); }

}  // namespace globe
