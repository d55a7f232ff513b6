/*
 * Loads, stores and hands on the display choices. Load checks the stored numbers against the
 * offered lists, Save writes all three values back, and Apply passes settings to one process-wide
 * callback. Saving and applying are independent, so a caller that wants both has to call both.
 */
#include "ui/menus/DisplaySettings.h"

#include "engine/core/SettingsStore.h"

#include <algorithm>
#include <iterator>

namespace gameui {

namespace {
std::function<void(const DisplaySettings&)>& Applier() {
    static std::function<void(const DisplaySettings&)> apply;
    return apply;
}

template <size_t N>
bool Offered(const int (&values)[N], int v) {
    return std::find(std::begin(values), std::end(values), v) != std::end(values);
}
}  // namespace

DisplaySettings DisplaySettings::Load(const engine::SettingsStore& store) {
    DisplaySettings s;
    const int scale = store.GetInt(UI_SCALE_KEY, s.UiScalePercent);
    // A stored 110 is not among 90, 100 and 115, so the default 100 stays.
    if (Offered(UI_SCALES, scale)) s.UiScalePercent = scale;
    const int cap = store.GetInt(FRAME_CAP_KEY, s.FrameRateCap);
    if (Offered(FRAME_CAPS, cap)) s.FrameRateCap = cap;
    s.Fullscreen = store.GetInt(FULLSCREEN_KEY, 0) != 0;
    return s;
}

void DisplaySettings::Save(engine::SettingsStore& store) const {
    store.SetInt(UI_SCALE_KEY, UiScalePercent);
    store.SetInt(FRAME_CAP_KEY, FrameRateCap);
    store.SetInt(FULLSCREEN_KEY, Fullscreen ? 1 : 0);
    // The values are set first, then the store is saved once for all three.
    store.Save();
}

void DisplaySettings::SetApplier(std::function<void(const DisplaySettings&)> apply) { Applier() = std::move(apply); }

void DisplaySettings::Apply(const DisplaySettings& settings) {
    // Does nothing until an applier has been set.
    if (Applier()) Applier()(settings);
}

}  // namespace gameui
