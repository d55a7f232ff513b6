#pragma once

#include "engine/ui/Screen.h"

#include <string>
#include <vector>

namespace engine::ui {

class Label;
class ScreenStack;

// A short message at the bottom of the screen (why an action was refused, what just happened)
// that goes by itself after a few seconds of real time. It takes no taps: the game under it
// goes on. A new message replaces the one showing.
class Toast : public Screen {
public:
    Toast();
    // Shows the term (with its arguments) on the stack for `seconds`.
    static Toast* Show(ScreenStack& stack, const std::string& term, std::vector<std::string> args = {},
                       float seconds = 2.5f);
    Label* Text() const { return _text; }

private:
    void Restart(float seconds);
    Label* _text = nullptr;
};

}  // namespace engine::ui
