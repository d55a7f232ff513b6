#pragma once

#include "engine/ui/Screen.h"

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
    // already open shows the new item in place of the old one.
    static void Init(engine::ui::Screen& owner, core::LevelController& level, engine::ui::ScreenStack* stack = nullptr);

private:
    void Write();
    const core::NewsData* _data = nullptr;
    std::unique_ptr<core::NewsState> _state;
    engine::ui::Label* _icon = nullptr;
    engine::ui::Label* _title = nullptr;
    engine::ui::Label* _desc = nullptr;
};

}  // namespace gameui
