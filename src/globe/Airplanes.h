#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "globe/Planet.h"

#include <deque>
#include <memory>
#include <vector>

namespace globe {

// One trade airplane: grows at its start airport, flies along the surface (the planet's gravity
// keeps it down, its own speed carries it along its forward axis) and shrinks away on arrival.
class Airplane {
public:
    float _minSpeed = 0.12f, _maxSpeed = 0.2f;  // world units per second
    bool _isHiding = false;
    float _speed = 0.0f;
    float _defaultScale = 0.03f;
    Body _rb;
    float scale = 0.0f;
    bool active = false;

    void Init(const Planet* planet) {
        _planet = planet;
        _rb.isKinematic = true;
    }
    void SetPath(glm::vec3 mainPosition, glm::vec3 targetPosition, engine::Random& random);
    void Hide();
    // One physics step of dt seconds; returns true when the airplane has finished shrinking and
    // goes back to the pool.
    bool Step(float dt);
    glm::vec3 Target() const { return _targetPosition; }

private:
    const Planet* _planet = nullptr;
    glm::vec3 _targetPosition{0};
    float _surfaceRadius = 1.0f;
    // Scale tween: from the scale at its start to its end over one second.
    float _tweenFrom = 0.0f, _tweenTo = 0.0f, _tweenTime = 1.0f;
};

// Parks and hands out airplanes; the pool only grows.
class PoolsManager {
public:
    enum class PoolType { Airplane = 0 };
    glm::vec3 defaultPos{-10000, -10000, -10000};

    Airplane* TakeFromPool(PoolType type, const Planet* planet);
    void MoveToPool(Airplane* obj, PoolType type);
    const std::vector<std::unique_ptr<Airplane>>& All() const { return _all; }

private:
    std::deque<Airplane*> airplanesPool;
    std::vector<std::unique_ptr<Airplane>> _all;
};

// Keeps airplanes taking off from random airport points (in the planet's frame) to others.
class AirplanesController : public engine::Component {
public:
    AirplanesController(Planet& planet, std::vector<glm::vec3> airports)
        : _planet(planet), allAirplanesPositions(std::move(airports)) {}
    float spawnDelay = 1.5f;
    int maxSpawnCount = 3;
    float physicsStep = 0.02f;

    // One spawn time: between 1 and maxSpawnCount - 1 attempts at a pair of airports.
    void SpawnOnce();
    // Physics steps for dt seconds of game time.
    void StepPhysics(float dt);
    const PoolsManager& Pool() const { return _pool; }
    const std::vector<glm::vec3>& Airports() const { return allAirplanesPositions; }
    engine::Random random{0x51a7e5u};

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine SpawnRoutine();
    Planet& _planet;
    std::vector<glm::vec3> allAirplanesPositions;
    PoolsManager _pool;
    float _physicsTime = 0.0f;
};

}  // namespace globe
