/*
 * Builds a clip's .ogg path from its key and keeps the key beside the loaded clip.
 */
#include "audio/AudioClipsData.h"

#include "engine/audio/AudioSystem.h"

namespace audio {

AudioClipData AudioClipsData::LoadOne(const std::string& folder, const std::string& name, bool streamed) {
    return AudioClipData{name, engine::AudioSystem::Main().LoadClip(folder + "/" + name + ".ogg", name, streamed)};
}

}  // namespace audio
