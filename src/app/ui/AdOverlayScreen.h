#pragma once

#include "services/DesktopAdMediation.h"

#include <functional>

namespace engine::ui {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine::ui

namespace app {

// The desktop "advertisement": a full-screen overlay with a made-up sponsor's message, a
// countdown to the reward and a close button. Closing before the end skips the reward.
class AdOverlayScreen : public services::IAdOverlayPresenter {
public:
    // `onClose` is the close button (normally the mediation's Close).
    AdOverlayScreen(engine::ui::Node* parent, std::function<void()> onClose);
    ~AdOverlayScreen() override;

    void ShowAdOverlay(int totalSeconds) override;
    void SetCountdown(int secondsLeft) override;
    void ShowRewardEarned() override;
    void HideAdOverlay() override;

    bool IsShown() const;
    engine::ui::Node* Root() const { return _root; }
    engine::ui::Button* CloseButton() const { return _close; }
    engine::ui::Label* CountdownText() const { return _countdown; }
    engine::ui::Label* NoteText() const { return _note; }

private:
    engine::ui::Node* _root = nullptr;
    engine::ui::Image* _ring = nullptr;
    engine::ui::Label* _countdown = nullptr;
    engine::ui::Label* _note = nullptr;
    engine::ui::Button* _close = nullptr;
    int _total = 0;
};

}  // namespace app
