/*
 * Routes the menus' audio requests through one function, which gives them to a replacement sink if
 * one is set and otherwise to the audio manager. The switches send their requests the same way, so
 * a sink sees them too.
 */
#include "ui/menus/MenuAudio.h"

#include "audio/AudioManager.h"

namespace gameui {

namespace {
std::function<void(const MenuAudioRequest&)>& Sink() {
    static std::function<void(const MenuAudioRequest&)> sink;
    return sink;
}

// The audio manager plays it (nothing happens when there is none: tools, tests).
void Play(const MenuAudioRequest& r) {
    // Clip matters only to the two play requests and On only to the two switches.
    switch (r.Kind) {
        case MenuAudioRequest::Kind::PlayMusic:
            audio::AudioManager::PlaySceneMusic(r.Clip);
            break;
        case MenuAudioRequest::Kind::PlaySound:
            audio::AudioManager::PlayInterfaceSound(r.Clip);
            break;
        case MenuAudioRequest::Kind::MusicOn:
            if (auto* m = audio::AudioManager::Instance()) m->SetMusicVolume(r.On);
            break;
        case MenuAudioRequest::Kind::SoundOn:
            if (auto* m = audio::AudioManager::Instance()) m->SetSoundVolume(r.On);
            break;
    }
}
}  // namespace

void MenuAudio(const MenuAudioRequest& request) {
    if (Sink())
        Sink()(request);
    else
        Play(request);
}

// Setting an empty function brings back the audio manager.
void SetMenuAudioSink(std::function<void(const MenuAudioRequest&)> sink) { Sink() = std::move(sink); }

void SwitchMusic(bool on) {
    MenuAudio({MenuAudioRequest::Kind::MusicOn, "", on});
    if (on) MenuAudio({MenuAudioRequest::Kind::PlaySound, SOUND_MUSIC_ON, true});
}

void SwitchSound(bool on) {
    MenuAudio({MenuAudioRequest::Kind::SoundOn, "", on});
    // The click is requested after the sound group is switched on, so it is not sent while the
    // group is still off.
    if (on) MenuAudio({MenuAudioRequest::Kind::PlaySound, SOUND_SOUND_ON, true});
}

}  // namespace gameui
