/*
 * Moves one source between stopped, delayed and playing, and drives its backend voice to match.
 * Play starts the voice at once or leaves a delay for Update to count down, and StartVoice is the
 * one place where a clip is handed to the backend. Pause and UnPause only set a flag; the next
 * Update passes the change to the voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <cmath>

namespace engine {

void AudioSource::Play(float delay) {
    auto* backend = _system->Backend();
    // The old sound is stopped while the state still says it is playing; a delayed source has no
    // running voice to stop.
    if (_state == State::Playing && backend) backend->Stop(_voice);
    ++_serial;
    _paused = false;
    _voicePaused = false;
    _time = 0.0f;
    // Without a clip the call still counts in the serial, but the source ends up stopped.
    if (!Clip) {
        _state = State::Stopped;
        return;
    }
    _state = State::Delayed;
    _delayLeft = delay;
    if (delay <= 0.0f) StartVoice();
}

void AudioSource::StartVoice() {
    _state = State::Playing;
    _appliedGain = Volume * (Output ? Output->Gain() : 1.0f);
    if (auto* backend = _system->Backend()) {
        backend->Start(_voice, *Clip, Loop, _appliedGain);
        // A listener pause in force holds the new voice at once.
        _voicePaused = Halted(_system->ListenerPaused());
        if (_voicePaused) backend->SetPaused(_voice, true);
    }
}

void AudioSource::Stop() {
    if (_state == State::Playing) {
        if (auto* backend = _system->Backend()) backend->Stop(_voice);
    }
    _state = State::Stopped;
    _paused = false;
    _voicePaused = false;
    _time = 0.0f;
}

void AudioSource::Pause() {
    if (_state == State::Stopped) return;
    _paused = true;
}

void AudioSource::UnPause() { _paused = false; }

void AudioSource::SyncGain() {
    float gain = Volume * (Output ? Output->Gain() : 1.0f);
    // The backend hears of a gain only when it changes, not every frame.
    if (gain == _appliedGain) return;
    _appliedGain = gain;
    if (auto* backend = _system->Backend()) backend->SetGain(_voice, gain);
}

void AudioSource::Update(float seconds, bool listenerPaused) {
    auto* backend = _system->Backend();
    const bool halted = Halted(listenerPaused);
    if (_state == State::Delayed) {
        // The delay stands still during a pause: 0.5 seconds left stay 0.5 until the source is
        // released.
        if (halted) return;
        _delayLeft -= seconds;
        if (_delayLeft <= 0.0f) StartVoice();
        return;
    }
    if (_state != State::Playing) return;
    // _voicePaused remembers what the backend was last told, so it is called only when the pause
    // changes.
    if (backend && halted != _voicePaused) {
        backend->SetPaused(_voice, halted);
        _voicePaused = halted;
    }
    if (backend && backend->Finished(_voice)) {
        _state = State::Stopped;
        _paused = false;
        _time = 0.0f;
        return;
    }
    // A position from the device wins over counted frame time, which would drift from what is
    // heard.
    const double position = backend ? backend->Position(_voice) : -1.0;
    if (position >= 0.0) {
        _time = static_cast<float>(position);
    } else if (!halted) {
        _time += seconds;
        const float length = Clip ? Clip->Length() : 0.0f;
        // Keeps the overshoot of a loop: 9.9 + 0.3 seconds in a 10 second clip gives 0.2, not 0.
        if (Loop && length > 0.0f) _time = std::fmod(_time, length);
    }
    SyncGain();
}

}  // namespace engine
