/*
 * Owns the backend, the sources and the groups, and ties their lifetimes together. Open picks the
 * mixer or falls back to the silent backend, so after it a backend is in place either way;
 * LoadClip and CreateSource call it themselves when none is. Update first moves the backend's
 * clock and then lets each source react to it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

AudioSystem& AudioSystem::Main() {
    static AudioSystem system;
    return system;
}

bool AudioSystem::Open() {
    // With a backend already in place, the device and the silence reason are left as they are.
    if (_backend) return IsAudible();
    // A requested silence or the dummy driver fills the reason, and any reason skips the device
    // altogether.
    std::string reason = _silenceReason;
    if (reason.empty()) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver && std::strcmp(driver, "dummy") == 0) reason = "SDL_AUDIODRIVER=dummy";
    }
    if (reason.empty()) {
        std::string error;
        _backend = OpenMixerBackend(error);
        if (_backend) {
            Log::Info("Audio: playing through the {} driver", SDL_GetCurrentAudioDriver());
            return true;
        }
        reason = "no audio device (" + error + ")";
    }
    Log::Info("Audio: silent, {}", reason);
    _backend = std::make_unique<SilentAudioBackend>();
    return false;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Closing first also drops the existing sources and groups, so pointers to them from before
    // this call are no longer valid.
    Close();
    _backend = std::move(backend);
}

void AudioSystem::Close() {
    // Sources stop first because their Stop calls the backend, which must still be there. The
    // requested silence is cleared too, so the next Open tries the device again unless it is asked
    // anew.
    for (auto& s : _sources) s->Stop();
    _sources.clear();
    _groups.clear();
    _listenerPaused = false;
    if (_backend) _backend->Close();
    _backend.reset();
    _silenceReason.clear();
}

AudioClipPtr AudioSystem::LoadClip(const std::string& path, const std::string& name, bool streamed) {
    if (!_backend) Open();
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) {
        Log::Warning("Audio clip {} is missing ({}); it stays silent", path, SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    SDL_free(data);
    AudioClipInfo info;
    std::string reason;
    if (!ReadAudioClipInfo(bytes, info, reason)) {
        Log::Warning("Audio clip {} is damaged ({}); it stays silent", path, reason);
        return nullptr;
    }
    // The length comes from the file's header, so it is known even when the silent backend decodes
    // nothing.
    auto clip = std::make_shared<AudioClip>(name, info.Length(), streamed);
    if (_backend && !_backend->Prepare(*clip, std::move(bytes), reason)) {
        Log::Warning("Audio clip {} is damaged ({}); it stays silent", path, reason);
        return nullptr;
    }
    return clip;
}

AudioSource* AudioSystem::CreateSource(std::string name) {
    if (!_backend) Open();
    int voice = _backend->CreateVoice();
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not. Each source has its own allocation, so the returned pointer stays valid while the
    // vector grows, until Close.
    _sources.push_back(std::unique_ptr<AudioSource>(new AudioSource(*this, voice)));
    _sources.back()->Name = std::move(name);
    return _sources.back().get();
}

MixerGroup* AudioSystem::CreateGroup(std::string name, std::string volumeParameter) {
    _groups.push_back(std::make_unique<MixerGroup>(std::move(name), std::move(volumeParameter)));
    return _groups.back().get();
}

void AudioSystem::Update(float seconds) {
    if (!_backend) return;
    // Voices advance before the sources look at them, so a clip that ends in this frame is noticed
    // in this frame.
    _backend->Advance(seconds);
    for (auto& s : _sources) s->Update(seconds, _listenerPaused);
}

}  // namespace engine
