#include "ui/PausingScreen.h"

#include "core/LevelController.h"

namespace gameui {

PausingScreen::PausingScreen(std::string name, Kind kind, core::LevelController& level)
    : Screen(std::move(name), kind), _level(level) {}

// Paused from the first frame it shows, restored once it is out.
void PausingScreen::OnOpening() {
    if (_paused) return;
    _paused = true;
    _level.SetGameSpeed(core::GameSpeedState::Paused);
}

void PausingScreen::OnClosed() {
    if (!_paused) return;
    _paused = false;
    _level.RestoreGameSpeed();
}

PausingScreen::~PausingScreen() {
    if (_paused && _level.IsCreated()) _level.RestoreGameSpeed();
}

}  // namespace gameui
