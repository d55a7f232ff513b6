#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The output the audio system plays through: SDL2_mixer on a device, or a silent stand-in
// that only keeps time. A voice is one numbered slot that plays one clip at a time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Whether anything is heard.
    virtual bool Audible() const = 0;
    // Turns a clip file's bytes into the backend's own form and stores it in clip.Native.
    // Returns false with a reason when the bytes cannot be played.
    virtual bool Prepare(AudioClip& clip, std::vector<std::uint8_t> bytes, std::string& reason) = 0;

    virtual int CreateVoice() = 0;
    virtual void Start(int voice, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    // True once the voice has stopped on its own (the end of a clip that does not loop).
    virtual bool Finished(int voice) const = 0;
    // Seconds into the clip as the device plays it, or a negative number when the backend
    // cannot tell (the source then counts frame time).
    virtual double Position(int /*voice*/) const { return -1.0; }
    // Real time passed since the last call (the silent backend plays on it).
    virtual void Advance(float /*seconds*/) {}
    virtual void Close() {}
};

// Plays nothing and keeps time: a voice ends when its clip's length has passed, unless it loops.
class SilentAudioBackend : public AudioBackend {
public:
    bool Audible() const override { return false; }
    bool Prepare(AudioClip&, std::vector<std::uint8_t>, std::string&) override { return true; }
    int CreateVoice() override;
    void Start(int voice, const AudioClip& clip, bool loop, float gain) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetGain(int voice, float gain) override;
    bool Finished(int voice) const override;
    void Advance(float seconds) override;

    // The gain a voice was last given (tests).
    float Gain(int voice) const;

private:
    struct Voice {
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float length = 0.0f;
        float time = 0.0f;
        float gain = 0.0f;
    };
    std::vector<Voice> _voices;
};

// SDL2_mixer on an opened device: streamed clips play on the mixer's music stream, the others
// on one mixer channel per voice.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& reason);

}  // namespace engine
