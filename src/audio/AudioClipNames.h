#pragma once

#include <array>
#include <string_view>

namespace audio {

// The keys of every sound and piece of music the game plays. Each clip's file in the asset
// folder is audio/<key>.ogg and the clip's name is its key, so the soundtrack can compare the
// playing clip's name with these. The music generator writes the files by these names.
struct AudioClipNames {
    static constexpr const char* SOUND_MUSIC_ON = "UI_Click_Tap_Hybrid_Muffled_click";
    static constexpr const char* SOUND_SOUND_ON = "UI_Click_Tap_Hybrid_Muffled_click";
    static constexpr const char* SOUND_COUNTRY_SELECT = "UI_Click_Tap_Hybrid_Muffled_click";
    static constexpr const char* SOUND_COUNTRY_DESELECT = "UI_Click_Tap_Hybrid_Muffled_click";
    static constexpr const char* SOUND_TRADING_SUCCESS = "UI_SCI-FI_Tone_Bright_Wet_04_stereo";
    static constexpr const char* SOUND_TRADING_FAILURE = "UI_SCI-FI_Tone_Deep_Wet_01";
    static constexpr const char* SOUND_NEWS = "UI_SCI-FI_Tone_Bright_Dry_20_stereo news";
    static constexpr const char* MUSIC_MENU_THEME = "Kalvora - Menu theme";
    static constexpr const char* MUSIC_BEGINNING = "Kalvora - Beginning of a trade";
    static constexpr const char* MUSIC_EMERGENCE = "Kalvora - Emergence of the trade";
    static constexpr const char* MUSIC_CONCURRENCE = "Kalvora - The concurrence";
    static constexpr const char* MUSIC_VICTORY_IS_SOON = "Kalvora - Victory is soon";

    // The music list in its playing order (next and random music go through it).
    static constexpr std::array<const char*, 5> MUSIC_CLIPS{MUSIC_MENU_THEME, MUSIC_BEGINNING, MUSIC_EMERGENCE,
                                                            MUSIC_CONCURRENCE, MUSIC_VICTORY_IS_SOON};
    // Every distinct sound clip.
    static constexpr std::array<const char*, 4> SOUND_CLIPS{SOUND_COUNTRY_SELECT, SOUND_TRADING_SUCCESS,
                                                            SOUND_TRADING_FAILURE, SOUND_NEWS};
};

}  // namespace audio
