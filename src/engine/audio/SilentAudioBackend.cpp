/*
 * Imitates playback with a clock for each voice: Start resets the slot, Advance adds the time
 * passed, and Finished turns true once a clip that does not loop reaches its length. Voice numbers
 * index the vector, and an unknown one throws.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

int SilentAudioBackend::CreateVoice() {
    _voices.emplace_back();
    return static_cast<int>(_voices.size()) - 1;
}

void SilentAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float gain) {
    Voice& v = _voices.at(voice);
    // Clears the time and any pause left by the previous clip.
    v = Voice{};
    v.playing = true;
    v.loop = loop;
    v.length = clip.Length();
    v.gain = gain;
}

void SilentAudioBackend::Stop(int voice) { _voices.at(voice).playing = false; }
void SilentAudioBackend::SetPaused(int voice, bool paused) { _voices.at(voice).paused = paused; }
void SilentAudioBackend::SetGain(int voice, float gain) { _voices.at(voice).gain = gain; }
bool SilentAudioBackend::Finished(int voice) const { return !_voices.at(voice).playing; }
float SilentAudioBackend::Gain(int voice) const { return _voices.at(voice).gain; }

void SilentAudioBackend::Advance(float seconds) {
    for (auto& v : _voices) {
        if (!v.playing || v.paused) continue;
        v.time += seconds;
        // A zero-length clip ends at the first Advance.
        if (!v.loop && v.time >= v.length) v.playing = false;
    }
}

}  // namespace engine
