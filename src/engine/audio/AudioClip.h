#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a clip file says about itself before any decoding: enough to time a clip when no device
// plays it, and to tell a damaged file from a sound one.
struct AudioClipInfo {
    int sampleRate = 0;
    int channels = 0;
    long long frames = 0;
    float Length() const { return sampleRate > 0 ? static_cast<float>(frames) / sampleRate : 0.0f; }
};

// Reads the header of a WAV (PCM) or Ogg Vorbis file held in memory. Returns false with a
// short reason when the bytes are neither, or are cut short.
bool ReadAudioClipInfo(const std::vector<std::uint8_t>& bytes, AudioClipInfo& info, std::string& reason);

// One loaded sound or piece of music. Streamed clips are decoded while they play (music);
// the others are decoded once into memory (short sounds). A clip made with MakeSilent has a
// name and a length but no samples (tests, and a run without a device).
class AudioClip {
public:
    AudioClip(std::string name, float length, bool streamed)
        : _name(std::move(name)), _length(length), _streamed(streamed) {}

    static std::shared_ptr<AudioClip> MakeSilent(std::string name, float length, bool streamed = false) {
        return std::make_shared<AudioClip>(std::move(name), length, streamed);
    }

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Streamed() const { return _streamed; }

    // The device's own form of the clip (a decoded chunk or an open stream), if any.
    std::shared_ptr<void> Native;

private:
    std::string _name;
    float _length;
    bool _streamed;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
