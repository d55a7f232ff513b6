/*
 * Opens the audio, then applies the stored switches; before Init there are no groups to set.
 */
#include "audio/LauncherAudio.h"

#include "audio/AudioManager.h"
#include "state/GameState.h"

namespace audio {

void StartLauncherAudio(AudioManager& manager, const core::GameState& state) {
    manager.Init(LAUNCHER_MAX_MUSIC_VOLUME);
    manager.SetMusicVolume(state.MusicIsOn);
    manager.SetSoundVolume(state.SoundIsOn);
}

}  // namespace audio
