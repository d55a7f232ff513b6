#pragma once

#include <functional>
#include <string>

namespace gameui {

// The clips the menus ask for.
inline constexpr const char* MUSIC_MENU_THEME = "Kalvora - Menu theme";
inline constexpr const char* MUSIC_BEGINNING = "Kalvora - Beginning of a trade";
inline constexpr const char* SOUND_MUSIC_ON = "UI_Click_Tap_Hybrid_Muffled_click";
inline constexpr const char* SOUND_SOUND_ON = "UI_Click_Tap_Hybrid_Muffled_click";

// One request of the menus to the audio: music to play (looped, fading out what plays, also
// while paused), a click to play once, or the music and sound switches.
struct MenuAudioRequest {
    enum class Kind { PlayMusic, PlaySound, MusicOn, SoundOn };
    Kind Kind = Kind::PlaySound;
    std::string Clip;
    bool On = true;
};

// Every sound of the menus goes through here. Until the audio manager joins the program nothing
// is played; the program (or a test) sets where the requests go.
void MenuAudio(const MenuAudioRequest& request);
void SetMenuAudioSink(std::function<void(const MenuAudioRequest&)> sink);

}  // namespace gameui
