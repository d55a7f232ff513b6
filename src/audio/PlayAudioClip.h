#pragma once

#include "engine/core/Component.h"

#include <string>

namespace audio {

// Plays its own sound, or a named one, on request (once, full volume, also while paused): for
// scene objects whose sound is chosen where they are built.
class PlayAudioClip : public engine::Component {
public:
    explicit PlayAudioClip(std::string clipName = {}) : _clipName(std::move(clipName)) {}
    void Play();
    void Play(const std::string& clipName);

private:
    std::string _clipName;
};

}  // namespace audio
