/*
 * Times the celebration over a conquered market. The subscription made in OnEnable calls
 * MarketIsConquered, which starts the effects of that country; Update then feeds the frame's delta
 * time to the effects, and one timer in each decides when the plus appears and when everything
 * stops.
 */
#include "globe/ConquerEffects.h"

#include "engine/core/Clock.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace globe {

float ConquerPopTween::Scale() const {
    const float grow = 0.5f, shrink = 0.5f;
    if (_time < grow) return 10.0f * (_time / grow);
    float t = _time - grow;
    if (t < _scaleSpeed) {
        // One vibration of a unit punch, fading out (elasticity 1).
        float k = t / _scaleSpeed;
        // With _scaleSpeed 1, a time of 0.75 s gives k = 0.25 and a scale of 10 + 1 * 0.75 =
        // 10.75.
        return 10.0f + std::sin(k * glm::two_pi<float>()) * (1.0f - k);
    }
    t -= _scaleSpeed;
    if (t < shrink) return 10.0f * (1.0f - t / shrink);
    return 0.0f;
}

void CounquerEffectController::ShowConquerEffect(engine::Color color) {
    _fireworks = true;
    _fireworksTime = 0.0f;
    _plusColor = color;
    _plus = false;
    _timer = 0.0f;
}

void CounquerEffectController::Advance(float dt) {
    if (_timer < 0.0f) return;
    _timer += dt;
    _fireworksTime += dt;
    // The frame that starts the pop does not advance it, so the plus begins at scale 0.
    if (!_plus && _timer >= 2.0f && _timer < 7.0f) {
        _plus = true;
        _pop.Animate();
    } else if (_plus) {
        _pop.Advance(dt);
    }
    if (_timer >= 7.0f) {
        _fireworks = _plus = false;
        _timer = -1.0f;
    }
}

void ConquerEffectsMainController::OnEnable() {
    _subscription = engine::Subscription(_levelController.OnCountryConquered,
                                         [this](core::CountryId id) { MarketIsConquered(id); });
}

void ConquerEffectsMainController::MarketIsConquered(core::CountryId countryId) {
    if (_levelController.DaysFromStart() < 4) return;
    for (auto& e : _conquerEffects)
        if (e.Country() == countryId) e.ShowConquerEffect(_levelController.PlayerColor());
}

void ConquerEffectsMainController::Update() { Advance(engine::Clock::Main().DeltaTime()); }

}  // namespace globe
