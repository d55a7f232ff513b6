/*
 * Builds the common window frame inside a screen's safe area and returns plain pointers to its
 * parts. The caller fills the title and connects the close button, which does nothing by itself.
 */
#include "ui/trading/WindowFrame.h"

#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace gameui {

using namespace engine::ui;

WindowFrame WindowFrame::Build(Screen& screen, float width) {
    WindowFrame f;
    f.Panel = screen.Safe()->Add<engine::ui::Panel>(PanelKind::Window, "Window");
    f.Panel->Anchor(0.5f, 0.5f, width, 0);
    f.Panel->fitHeight = true;
    f.Content = f.Panel->Add<Column>(Space::S3);
    f.Content->padding = Space::Padding;
    f.Content->Stretch();
    auto* head = f.Content->Add<Row>(Space::S2, "Head");
    f.Title = head->Add<Label>(TextRole::Title, "", "Title");
    // The title takes the width left over in the row, which keeps the close button at its end.
    f.Title->flex = 1;
    f.Title->autoSize = true;
    f.Close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    f.Close->name = "Close";
    f.Close->SetTooltip("CommonUI/Close");
    return f;
}

}  // namespace gameui
