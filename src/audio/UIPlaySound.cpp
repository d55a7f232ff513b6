/*
 * Passes the click to the manager; an empty name stays silent.
 */
#include "audio/UIPlaySound.h"

#include "audio/AudioManager.h"

namespace audio {

void UIPlaySound::OnClick() { AudioManager::PlayInterfaceSound(_clipName); }

}  // namespace audio
