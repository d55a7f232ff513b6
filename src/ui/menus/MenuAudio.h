#pragma once

#include "audio/AudioClipNames.h"

#include <functional>
#include <string>

namespace gameui {

// The clips the menus ask for.
inline constexpr const char* MUSIC_MENU_THEME = audio::AudioClipNames::MUSIC_MENU_THEME;
inline constexpr const char* MUSIC_BEGINNING = audio::AudioClipNames::MUSIC_BEGINNING;
inline constexpr const char* SOUND_MUSIC_ON = audio::AudioClipNames::SOUND_MUSIC_ON;
inline constexpr const char* SOUND_SOUND_ON = audio::AudioClipNames::SOUND_SOUND_ON;

// One request of the menus to the audio: music to play (looped, fading out what plays, also
// while paused), a click to play once, or the music and sound switches.
struct MenuAudioRequest {
    enum class Kind { PlayMusic, PlaySound, MusicOn, SoundOn };
    Kind Kind = Kind::PlaySound;
    std::string Clip;
    bool On = true;
};

// Every sound of the menus goes through here, to the audio manager; a test may send the
// requests elsewhere instead.
void MenuAudio(const MenuAudioRequest& request);
void SetMenuAudioSink(std::function<void(const MenuAudioRequest&)> sink);

// The music and sound switches of both settings panels (menu and in-game): the group's volume,
// and the click only when a switch is turned on.
void SwitchMusic(bool on);
void SwitchSound(bool on);

}  // namespace gameui
