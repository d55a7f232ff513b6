#pragma once

#include "engine/audio/AudioClip.h"

#include <string>

namespace engine {

class AudioSystem;
class MixerGroup;

// Something that plays one clip at a time through a mixer group. Sources belong to the audio
// system (AudioSystem::CreateSource) and keep their place for the whole run. Times are real
// seconds: delays and playback run on while the game's time is paused.
class AudioSource {
public:
    std::string Name;
    AudioClipPtr Clip;
    bool Loop = false;
    // 0 to 1, multiplied by the output group's gain.
    float Volume = 1.0f;
    // Plays on while the listener is paused (interface sounds, music).
    bool IgnoreListenerPause = false;
    // Left -1 to right 1; the mixer plays every source centred.
    float PanStereo = 0.0f;
    MixerGroup* Output = nullptr;

    // Starts the clip from its beginning after the delay (restarting it when it plays).
    void Play(float delay = 0.0f);
    void Stop();
    void Pause();
    void UnPause();

    // Started (or waiting out its delay) and not yet at its end, nor paused by Pause().
    bool IsPlaying() const { return _state != State::Stopped && !_paused; }
    bool IsPaused() const { return _paused; }
    // Seconds into the clip (wraps when it loops).
    float Time() const { return _time; }
    // Counts the calls of Play, so a listener can tell a new start from the old one.
    int PlaySerial() const { return _serial; }
    // The gain last sent to the output: volume x group gain, 0 while nothing sounds.
    float AppliedGain() const { return _appliedGain; }

private:
    friend class AudioSystem;
    AudioSource(AudioSystem& system, int voice) : _system(&system), _voice(voice) {}
    void Update(float seconds, bool listenerPaused);
    void StartVoice();
    void SyncGain();
    bool Halted(bool listenerPaused) const { return _paused || (listenerPaused && !IgnoreListenerPause); }

    enum class State { Stopped, Delayed, Playing };
    AudioSystem* _system;
    int _voice;
    State _state = State::Stopped;
    bool _paused = false;
    bool _voicePaused = false;
    float _delayLeft = 0.0f;
    float _time = 0.0f;
    int _serial = 0;
    float _appliedGain = 0.0f;
};

}  // namespace engine
