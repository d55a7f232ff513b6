#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace audio {

// One playable clip: the key it is played by and the loaded clip (none when its file was
// missing or damaged; playing it then warns that it is not found).
struct AudioClipData {
    std::string clipName;
    engine::AudioClipPtr clip;
};

// A list of clips the audio manager plays by key.
class AudioClipsData {
public:
    AudioClipsData() = default;
    explicit AudioClipsData(std::vector<AudioClipData> clips) : _clips(std::move(clips)) {}

    const std::vector<AudioClipData>& Clips() const { return _clips; }

    // Loads audio/<key>.ogg from the asset folder for every key, in order; music is streamed.
    template <typename Names>
    static AudioClipsData Load(const std::string& folder, const Names& names, bool streamed) {
        AudioClipsData data;
        for (const char* name : names) data._clips.push_back(LoadOne(folder, name, streamed));
        return data;
    }
    static AudioClipData LoadOne(const std::string& folder, const std::string& name, bool streamed);

private:
    std::vector<AudioClipData> _clips;
};

}  // namespace audio
