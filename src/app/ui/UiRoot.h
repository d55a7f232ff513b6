#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"

#include <memory>

namespace app {

// The one interface tree of the windowed game. Scenes put their screens under Screens(),
// platform overlays (the advertisement, the leaderboard, modal windows) under Overlays(), and the
// scene loader its loading screen and fader under Loader(), which is drawn over everything.
// Headless runs build the same nodes; nothing draws them.
class UiRoot {
public:
    static UiRoot& Main();

    engine::ui::Canvas& GetCanvas() { return *_canvas; }
    engine::ui::ScreenStack* Screens() const { return _screens; }
    engine::ui::ScreenStack* Overlays() const { return _overlays; }
    engine::ui::Node* Loader() const { return _loader; }

    // True once a window draws the tree (widget views are used instead of recording ones).
    bool HasWindow() const { return _hasWindow; }
    void SetHasWindow(bool on) { _hasWindow = on; }

    // A fresh, empty tree (tests, and the start of each run).
    void Reset();
    // The back key (Escape, the system back): the top overlay, else the top screen. False when
    // nothing took it.
    bool HandleBack();

private:
    UiRoot();
    std::unique_ptr<engine::ui::Canvas> _canvas;
    engine::ui::ScreenStack* _screens = nullptr;
    engine::ui::ScreenStack* _overlays = nullptr;
    engine::ui::Node* _loader = nullptr;
    bool _hasWindow = false;
};

}  // namespace app
