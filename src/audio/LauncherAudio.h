#pragma once

namespace core {
class GameState;
}

namespace audio {

class AudioManager;

// The maximum volume of the music when it is on: the launcher's choice for the whole run.
inline constexpr float LAUNCHER_MAX_MUSIC_VOLUME = 0.5f;

// The launcher's audio step: initialises the manager with the music's maximum volume, then
// applies the player's stored music and sound switches.
void StartLauncherAudio(AudioManager& manager, const core::GameState& state);

}  // namespace audio
