#pragma once

#include "engine/ui/Screen.h"

#include <functional>

namespace core {
class GameState;
}

namespace engine::ui {
class Column;
class Toggle;
}  // namespace engine::ui

namespace gameui {

// A settings window with the music and sound switches, stored at once. Switching one on plays
// a click (switching off plays none). The in-game settings build on it too.
class UIBaseSettings : public engine::ui::Screen {
public:
    // save is called after every change (the game manager's SaveData).
    UIBaseSettings(std::string name, core::GameState& gameState, std::function<void()> save);

    virtual void Init();
    engine::ui::Toggle* MusicToggle() const { return _musicToggle; }
    engine::ui::Toggle* SoundToggle() const { return _soundToggle; }

protected:
    // The page the switches are on, for the settings that follow them.
    engine::ui::Column* Page() const { return _page; }
    engine::ui::Node* MainWindow() const { return _mainWindow; }
    core::GameState& _gameState;
    std::function<void()> _save;

private:
    engine::ui::Node* _mainWindow = nullptr;
    engine::ui::Column* _page = nullptr;
    engine::ui::Toggle* _musicToggle = nullptr;
    engine::ui::Toggle* _soundToggle = nullptr;
};

}  // namespace gameui
