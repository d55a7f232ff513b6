#pragma once

#include "engine/ui/Screen.h"

#include <functional>
#include <memory>

namespace core {
class GameManager;
class LevelController;
class NewsData;
class NewsState;
}  // namespace core

namespace engine::ui {
class Label;
class ScreenStack;
}  // namespace engine::ui

namespace gameui {

// Keeps the news popups back while something else has the whole screen (a tutorial step, whose
// overlay would hide a popup or be hidden by it), and opens the last item kept once it lets go.
// A popup already open when the hold begins closes and comes back after it. Every item stays in
// the news list; like an open popup, the gate shows the newest of those released meanwhile.
class NewsPopupGate {
public:
    void SetHeld(bool held);
    bool Held() const { return _held; }
    bool HasPending() const { return _pendingData != nullptr; }

private:
    friend class UINewsPopup;
    void Keep(const core::NewsData& data, const core::NewsState& state);
    bool _held = false;
    const core::NewsData* _pendingData = nullptr;
    std::unique_ptr<core::NewsState> _pendingState;
    // Set by the popup's listener: opens an item, and closes an open popup into the gate.
    std::function<void(const core::NewsData&, const core::NewsState&)> _open;
    std::function<void()> _takeBack;
};

// The window that opens for a news item released while the level runs: its category icon,
// title and text, and a close button. It plays the news sound and does not pause the game.
// Jokes and items without a category open nothing.
class UINewsPopup : public engine::ui::Screen {
public:
    UINewsPopup();
    ~UINewsPopup() override;
    void Show(const core::NewsData& data, const core::NewsState& state);

    // Opens the popup on `stack` (the owner's stack when none) for every news item the level
    // releases from now on, for as long as `owner` lives (the screen the ticker is on). A popup
    // already open shows the new item in place of the old one. With a gate (living as long as
    // `owner`), items released while it holds wait in it.
    static void Init(engine::ui::Screen& owner, core::LevelController& level, engine::ui::ScreenStack* stack = nullptr,
                     NewsPopupGate* gate = nullptr);
    const core::NewsData* Data() const { return _data; }
    const core::NewsState* State() const { return _state.get(); }

private:
    void Write();
    const core::NewsData* _data = nullptr;
    std::unique_ptr<core::NewsState> _state;
    engine::ui::Label* _icon = nullptr;
    engine::ui::Label* _title = nullptr;
    engine::ui::Label* _desc = nullptr;
};

}  // namespace gameui
