#pragma once

#include "engine/ui/Screen.h"

namespace engine::ui {
class Button;
class Column;
class Label;
class Panel;
}  // namespace engine::ui

namespace gameui {

// The frame the trading and sanctions windows share: a window panel in the middle of the safe
// area, as wide as given, its height from its content; a title and
// a close button in the first line, the content in the column below.
struct WindowFrame {
    engine::ui::Panel* Panel = nullptr;
    engine::ui::Column* Content = nullptr;
    engine::ui::Label* Title = nullptr;
    engine::ui::Button* Close = nullptr;

    static WindowFrame Build(engine::ui::Screen& screen, float width);
};

}  // namespace gameui
