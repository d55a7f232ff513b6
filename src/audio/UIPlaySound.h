#pragma once

#include "engine/core/Component.h"

#include <string>

namespace audio {

// Put on a button's object: a click plays the sound (once, full volume, also while paused).
// The button's click handler calls OnClick.
class UIPlaySound : public engine::Component {
public:
    explicit UIPlaySound(std::string clipName = {}) : _clipName(std::move(clipName)) {}
    void OnClick();

private:
    std::string _clipName;
};

}  // namespace audio
