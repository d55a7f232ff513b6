/*
 * Holds one group's level in decibels and converts it to a linear gain on request.
 */
#include "engine/audio/MixerGroup.h"

#include <cmath>

namespace engine {

bool MixerGroup::SetFloat(const std::string& parameter, float decibels) {
    if (parameter != _parameter) return false;
    _decibels = decibels;
    return true;
}

bool MixerGroup::GetFloat(const std::string& parameter, float& decibels) const {
    if (parameter != _parameter) return false;
    decibels = _decibels;
    return true;
}

float MixerGroup::Gain() const {
    // A NaN level also counts as silence. Above the floor, -20 dB gives 0.1.
    if (!(_decibels > SILENCE_DB)) return 0.0f;
    return std::pow(10.0f, _decibels / 20.0f);
}

}  // namespace engine
