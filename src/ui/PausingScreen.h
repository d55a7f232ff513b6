#pragma once

#include "engine/ui/Screen.h"

namespace core {
class LevelController;
}

namespace gameui {

// A screen or window that needs the player's full attention: the game pauses when it starts to
// open and goes back to the speed the player selected (RestoreGameSpeed) when it has closed,
// or when it goes away without closing (the level ends under it).
class PausingScreen : public engine::ui::Screen {
public:
    PausingScreen(std::string name, Kind kind, core::LevelController& level);
    ~PausingScreen() override;

protected:
    core::LevelController& Level() { return _level; }
    void OnOpening() override;
    void OnClosed() override;

private:
    core::LevelController& _level;
    bool _paused = false;
};

}  // namespace gameui
