#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "globe/LevelLink.h"

#include <glm/vec3.hpp>

#include <vector>

namespace globe {

// The plus sign's pop: from nothing to full size in 0.5 s, one elastic punch lasting
// _scaleSpeed seconds, back to nothing in 0.5 s, all in game time.
class ConquerPopTween {
public:
    float _scaleSpeed = 1.0f;
    void Animate() { _time = 0.0f; }
    void Advance(float dt) { _time += dt; }
    // Uniform scale at the current time.
    float Scale() const;
    bool Done() const { return _time >= 1.0f + _scaleSpeed; }

private:
    float _time = 0.0f;
};

// Fireworks over one market and, two seconds later, a plus sign in the player's colour for five
// seconds.
class CounquerEffectController {
public:
    CounquerEffectController(core::CountryId country, glm::vec3 point) : _country(country), _point(point) {}
    core::CountryId Country() const { return _country; }
    glm::vec3 Point() const { return _point; }
    void ShowConquerEffect(engine::Color color);
    // Advances the effect by dt seconds of game time.
    void Advance(float dt);

    bool FireworksActive() const { return _fireworks; }
    bool PlusActive() const { return _plus; }
    float FireworksTime() const { return _fireworksTime; }
    engine::Color PlusColor() const { return _plusColor; }
    const ConquerPopTween& Pop() const { return _pop; }

private:
    core::CountryId _country;
    glm::vec3 _point;
    bool _fireworks = false, _plus = false;
    float _fireworksTime = 0.0f;
    float _timer = -1.0f;  // seconds since the effect started, -1 when idle
    engine::Color _plusColor{1, 1, 1, 1};
    ConquerPopTween _pop;
};

// Celebrates the player's conquests: every effect of the conquered market plays, unless the
// level is still in its first days (conquests found while they are calculated are not news).
class ConquerEffectsMainController : public engine::Component {
public:
    explicit ConquerEffectsMainController(LevelLink& level) : _levelController(level) {}
    void MarketIsConquered(core::CountryId countryId);
    std::vector<CounquerEffectController>& Effects() { return _conquerEffects; }
    void Advance(float dt) {
        for (auto& e : _conquerEffects) e.Advance(dt);
    }

protected:
    void OnEnable() override;
    void OnDisable() override { _subscription.Reset(); }
    void Update() override;

private:
    std::vector<CounquerEffectController> _conquerEffects;
    LevelLink& _levelController;
    engine::Subscription _subscription;
};

}  // namespace globe
