#pragma once

#include "engine/ui/Screen.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace gameui {

// Asks before the tutorials are shown again: accept forgets the finished ones, so the next game
// teaches from the start; cancel, back or a tap beside the window change nothing.
class UIReplayTutorialsWindow : public engine::ui::Screen {
public:
    UIReplayTutorialsWindow();
    void Init(std::function<void()> onAccept);
    engine::ui::Button* AcceptButton() const { return _accept; }
    engine::ui::Button* CloseButton() const { return _close; }

private:
    engine::ui::Button* _accept = nullptr;
    engine::ui::Button* _close = nullptr;
    std::function<void()> _onAccept;
};

}  // namespace gameui
