#pragma once

#include <functional>

namespace engine {
class SettingsStore;
}

namespace gameui {

// How the game draws, chosen in the settings and kept in the stored settings beside the saved
// game: the interface's size, the frame-rate cap and full screen (desktop only).
struct DisplaySettings {
    static constexpr const char* UI_SCALE_KEY = "UiScalePercent";
    static constexpr const char* FRAME_CAP_KEY = "FrameRateCap";
    static constexpr const char* FULLSCREEN_KEY = "Fullscreen";
    // The sizes offered, in percent of the standard size.
    static constexpr int UI_SCALES[] = {90, 100, 115};
    static constexpr int FRAME_CAPS[] = {30, 60};

    int UiScalePercent = 100;
    int FrameRateCap = 60;
    bool Fullscreen = false;

    float UiScale() const { return static_cast<float>(UiScalePercent) / 100.0f; }

    // Unknown stored values fall back to the standard ones.
    static DisplaySettings Load(const engine::SettingsStore& store);
    void Save(engine::SettingsStore& store) const;

    // Where a change goes (the windowed game applies it to its window, canvas and frame pacer).
    static void SetApplier(std::function<void(const DisplaySettings&)> apply);
    static void Apply(const DisplaySettings& settings);
};

}  // namespace gameui
