#pragma once

#include <string>

namespace engine {

// An output that sources route through, with one exposed volume parameter in decibels. The
// mixer has no volume per group, so every source multiplies its own volume by the group's gain.
class MixerGroup {
public:
    // At or below this level the group is silent.
    static constexpr float SILENCE_DB = -80.0f;

    MixerGroup(std::string name, std::string volumeParameter)
        : _name(std::move(name)), _parameter(std::move(volumeParameter)) {}

    const std::string& Name() const { return _name; }
    const std::string& VolumeParameter() const { return _parameter; }

    // Sets the exposed parameter; false when the group exposes no parameter of that name.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;

    float Decibels() const { return _decibels; }
    // The linear factor of the level: 1 at 0 dB, 0 at or below SILENCE_DB.
    float Gain() const;

private:
    std::string _name;
    std::string _parameter;
    float _decibels = 0.0f;
};

}  // namespace engine
