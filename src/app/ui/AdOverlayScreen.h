#pragma once

#include "services/DesktopAdMediation.h"

#include <functional>

namespace engine::ui {
class Button;
class Image;
class Label;
class Screen;
class ScreenStack;
}  // namespace engine::ui

namespace app {

// The desktop "advertisement": a full-screen overlay with a made-up sponsor's message, a
// countdown to the reward and a close button. Closing before the end skips the reward; back
// does what the close button does. Each showing opens a fresh screen on the overlay stack.
class AdOverlayScreen : public services::IAdOverlayPresenter {
public:
    // `onClose` is the close button (normally the mediation's Close).
    AdOverlayScreen(engine::ui::ScreenStack* overlays, std::function<void()> onClose);
    ~AdOverlayScreen() override;

    void ShowAdOverlay(int totalSeconds) override;
    void SetCountdown(int secondsLeft) override;
    void ShowRewardEarned() override;
    void HideAdOverlay() override;

    bool IsShown() const;
    // The open overlay's parts (nothing while it is closed).
    engine::ui::Screen* Root() const { return _screen; }
    engine::ui::Button* CloseButton() const { return _close; }
    engine::ui::Label* CountdownText() const { return _countdown; }
    engine::ui::Label* NoteText() const { return _note; }

private:
    engine::ui::ScreenStack* _overlays;
    std::function<void()> _onClose;
    engine::ui::Screen* _screen = nullptr;
    engine::ui::Image* _ring = nullptr;
    engine::ui::Label* _countdown = nullptr;
    engine::ui::Label* _note = nullptr;
    engine::ui::Button* _close = nullptr;
    int _total = 0;
};

}  // namespace app
