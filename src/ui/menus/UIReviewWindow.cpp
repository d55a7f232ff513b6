/*
 * Builds a modal window with two buttons and hands their clicks to callbacks that the caller
 * supplies. The constructor makes the layout, and Init must follow to connect the buttons. Neither
 * path closes the window here, so closing it is left to the callbacks.
 */
#include "ui/menus/UIReviewWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/WindowPanel.h"

namespace gameui {

using namespace engine::ui;

UIReviewWindow::UIReviewWindow() : Screen("Review", Kind::Modal) {
    closeOnBackdrop = false;
    auto* col = AddWindowPanel(*this, 1000).column;
    auto* desc = col->Add<Label>(TextRole::Body, "", "Desc");
    desc->hAlign = engine::HAlign::Center;
    desc->SetTerm("CommonUI/Review/Desc");
    auto* buttons = col->Add<Row>(Space::S3, "Buttons");
    buttons->justify = 0.5f;
    _close = buttons->Add<Button>("", Button::Style::Secondary);
    _close->name = "Close";
    _close->GetLabel()->SetTerm("CommonUI/Review/Close");
    _accept = buttons->Add<Button>("", Button::Style::Primary);
    _accept->name = "Accept";
    _accept->GetLabel()->SetTerm("CommonUI/Review/Accept");
}

// onClose is copied into the member before it is moved into the handler; in the other order OnBack
// would find an empty function. Handlers are added, not replaced, so call this once per window.
void UIReviewWindow::Init(std::function<void()> onClose, std::function<void()> onAccept) {
    _onClose = onClose;
    _close->Clicked.Add([onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    _accept->Clicked.Add([onAccept = std::move(onAccept)] {
        if (onAccept) onAccept();
    });
}

// Back takes the same path as the close button, and counts as handled even with no callback set.
bool UIReviewWindow::OnBack() {
    if (_onClose) _onClose();
    return true;
}

}  // namespace gameui
