/*
 * Runs the shared text window in two ways: with callbacks the caller supplies, or as a routine
 * that waits for a press. Both set which buttons are visible, fit the layout to them, set the text
 * and activate the window. They also replace the click handlers of the buttons they show, so the
 * last Show decides what a press does. Hiding is left to the caller.
 */
#include "ui/UIModalWindow.h"

#include "engine/l10n/Localization.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Theme.h"

namespace gameui {

using engine::ui::Button;

UIModalWindow::UIModalWindow(bool typewriter, glm::vec2 windowSize) : Image("ModalWindow") {
    const auto& theme = engine::ui::Theme::Current();
    Anchor(0.5f, 0.5f, windowSize.x, windowSize.y);
    // Kept because FitButtonRow changes size.y and needs the original height to grow back.
    _fullHeight = windowSize.y;
    panel = engine::ui::PanelKind::Window;
    raycastTarget = true;

    const float pad = theme.panelPadding;
    _descText = Add<engine::ui::Label>("", "DescText");
    // The bottom inset keeps the text clear of the accept button's row.
    _descText->Stretch(pad + 8, pad + 8, pad + 8, pad + theme.buttonHeight + pad);
    _descText->role = engine::ui::TextRole::Body;
    _descText->hAlign = engine::HAlign::Center;
    _descText->vAlign = engine::VAlign::Middle;

    _closeButton = Add<Button>("", Button::Style::Ghost, engine::ui::ICON_CLOSE);
    _closeButton->name = "CloseButton";
    _closeButton->SetTooltip("CommonUI/Close");
    // Anchors and pivot share the top right corner, so the position is an offset from that corner.
    _closeButton->anchorMin = _closeButton->anchorMax = _closeButton->pivot = {1, 0};
    _closeButton->size = {96, 96};
    _closeButton->position = {-8, 8};

    _acceptButton = Add<Button>(engine::Localization::Main().Translate("CommonUI/ModalWindow/Accept"));
    _acceptButton->name = "AcceptButton";
    _acceptButton->anchorMin = _acceptButton->anchorMax = _acceptButton->pivot = {0.5f, 1};
    _acceptButton->size = {320, theme.buttonHeight};
    _acceptButton->position = {0, -pad};

    if (typewriter) _textAnimator = std::make_unique<TextTypewriter>(_descText);
}

// Adds to the existing handlers, but a later Show that displays the button clears them.
void UIModalWindow::Init(std::function<void()> onClose, std::function<void()> onAccept) {
    if (onClose) _closeButton->Clicked.Add(std::move(onClose));
    if (onAccept) _acceptButton->Clicked.Add(std::move(onAccept));
}

void UIModalWindow::Show() { SetActive(true); }

void UIModalWindow::Show(const std::string& desc, std::function<void()> onClose, std::function<void()> onAccept) {
    _closeButton->SetActive(static_cast<bool>(onClose));
    if (onClose) {
        // Without the clear, actions from earlier uses of the window would fire too.
        _closeButton->Clicked.Clear();
        _closeButton->Clicked.Add(std::move(onClose));
    }
    _acceptButton->SetActive(static_cast<bool>(onAccept));
    if (onAccept) {
        _acceptButton->Clicked.Clear();
        _acceptButton->Clicked.Add(std::move(onAccept));
    }
    FitButtonRow(static_cast<bool>(onAccept));
    _descText->SetText(desc);
    // An earlier typed text may have left a limit on the visible characters; -1 lifts it.
    _descText->SetVisibleCharacters(-1);
    SetActive(true);
}

void UIModalWindow::FitButtonRow(bool accept) {
    // Without the accept button its row goes, and the window is that much lower: a short hint
    // does not sit in an empty box.
    const auto& theme = engine::ui::Theme::Current();
    const float pad = theme.panelPadding;
    const float row = theme.buttonHeight + pad;
    // Computed from the full height each time, so repeated calls do not shrink the window further.
    size.y = accept ? _fullHeight : _fullHeight - row;
    _descText->Stretch(pad + 8, pad + 8, pad + 8, accept ? pad + row : pad + 8);
    MarkDirty();
}

void UIModalWindow::OnPress(const std::shared_ptr<bool>& completed) {
    // The first press during typing only completes the text; the flag stays false and the routine
    // waits for another press.
    if (_textAnimator && !_textAnimator->IsShowingAllCharacters()) {
        _textAnimator->ShowAllCharacters();
        return;
    }
    *completed = true;
}

engine::Routine UIModalWindow::Show(std::string descTerm, glm::vec2 pos, bool showCloseButton, bool showAcceptButton) {
    // Starts as true and becomes false only when a button is shown, since otherwise nothing could
    // end the wait. It is shared because the click handlers stay on the buttons after the routine
    // has ended.
    auto completed = std::make_shared<bool>(true);
    if (showCloseButton) {
        *completed = false;
        _closeButton->Clicked.Clear();
        _closeButton->Clicked.Add([this, completed] { OnPress(completed); });
    }
    _closeButton->SetActive(showCloseButton);
    if (showAcceptButton) {
        *completed = false;
        _acceptButton->Clicked.Clear();
        _acceptButton->Clicked.Add([this, completed] { OnPress(completed); });
    }
    _acceptButton->SetActive(showAcceptButton);
    FitButtonRow(showAcceptButton);

    SetPosition(pos);
    _descText->SetText(engine::Localization::Main().Translate(descTerm));
    // Played after SetText because the typewriter counts the letters of the label's current text.
    if (_textAnimator) _textAnimator->Play();
    SetActive(true);

    while (!*completed) co_await engine::NextFrame();
}

engine::Routine UIModalWindow::Show(std::string descTerm, bool showCloseButton, bool showAcceptButton) {
    // With the window anchored at the centre, a zero position puts it in the middle.
    return Show(std::move(descTerm), glm::vec2{0, 0}, showCloseButton, showAcceptButton);
}

void UIModalWindow::Hide() { SetActive(false); }

// Completes the text only; a waiting routine still needs a button press.
void UIModalWindow::SkipTextAnimation() {
    if (_textAnimator) _textAnimator->ShowAllCharacters();
}

}  // namespace gameui
