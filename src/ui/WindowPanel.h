#pragma once

#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

#include <string>

namespace gameui {

// The centred window of a modal screen: a window panel `width` points wide whose height follows
// its content, and the padded column the window's rows go in.
struct WindowPanel {
    engine::ui::Panel* panel = nullptr;
    engine::ui::Column* column = nullptr;
};

inline WindowPanel AddWindowPanel(engine::ui::Screen& screen, float width, std::string columnName = "Column") {
    using namespace engine::ui;
    WindowPanel w;
    w.panel = screen.Body()->Add<Panel>(PanelKind::Window, "Window");
    w.panel->Anchor(0.5f, 0.5f, width, 0);
    w.panel->fitHeight = true;
    w.column = w.panel->Add<Column>(Space::S3, std::move(columnName));
    w.column->padding = Space::Padding;
    w.column->Stretch();
    return w;
}

}  // namespace gameui
