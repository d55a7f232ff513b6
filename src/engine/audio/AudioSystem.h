#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The program's sound output: the device, its clips, sources and mixer groups. With no device,
// in a headless run or with SDL_AUDIODRIVER=dummy it stays silent (one log line says why) and
// still keeps time, so everything that waits for a sound to end behaves the same.
class AudioSystem {
public:
    static AudioSystem& Main();

    // Opens the device once; later calls do nothing. Returns whether anything will be heard.
    bool Open();
    // Asks the next Open for silence (a headless run), with the reason for the log line.
    void RequestSilence(std::string reason) { _silenceReason = std::move(reason); }
    // Plays through the given backend from now on (tests).
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    // Stops and forgets every source, clip and group and closes the device.
    void Close();

    bool IsOpen() const { return _backend != nullptr; }
    bool IsAudible() const { return _backend && _backend->Audible(); }
    AudioBackend* Backend() const { return _backend.get(); }

    // Reads a clip file (through SDL's file layer). A missing or damaged file gives one warning
    // naming it and no clip. Streamed clips (music) are decoded while they play.
    AudioClipPtr LoadClip(const std::string& path, const std::string& name, bool streamed);

    AudioSource* CreateSource(std::string name);
    MixerGroup* CreateGroup(std::string name, std::string volumeParameter);

    // Pauses every source that does not ignore the listener's pause.
    void SetListenerPaused(bool paused) { _listenerPaused = paused; }
    bool ListenerPaused() const { return _listenerPaused; }

    // Real seconds since the last call: delays count down, ends are noticed, gains follow the
    // groups. Called once a frame.
    void Update(float seconds);

private:
    friend class AudioSource;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<std::unique_ptr<AudioSource>> _sources;
    std::vector<std::unique_ptr<MixerGroup>> _groups;
    std::string _silenceReason;
    bool _listenerPaused = false;
};

}  // namespace engine
