/*
 * Both overloads end in the manager's interface sound; an empty name plays nothing.
 */
#include "audio/PlayAudioClip.h"

#include "audio/AudioManager.h"

namespace audio {

void PlayAudioClip::Play() { Play(_clipName); }
void PlayAudioClip::Play(const std::string& clipName) { AudioManager::PlayInterfaceSound(clipName); }

}  // namespace audio
