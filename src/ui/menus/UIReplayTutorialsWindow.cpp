/*
 * Asks a question and runs the callback from Init when the player accepts. Both buttons close the
 * window, but only accept calls back; what is then forgotten is up to the caller.
 */
#include "ui/menus/UIReplayTutorialsWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/WindowPanel.h"

namespace gameui {

using namespace engine::ui;

UIReplayTutorialsWindow::UIReplayTutorialsWindow() : Screen("ReplayTutorials", Kind::Modal) {
    auto* col = AddWindowPanel(*this, 1000).column;
    auto* title = col->Add<Label>(TextRole::Title, "", "Title");
    title->hAlign = engine::HAlign::Center;
    title->SetTerm("CommonUI/HowToPlay/ReplayTutorials");
    auto* desc = col->Add<Label>(TextRole::Body, "", "Desc");
    desc->hAlign = engine::HAlign::Center;
    desc->SetTerm("CommonUI/HowToPlay/ReplayTutorials/Desc");
    auto* buttons = col->Add<Row>(Space::S3, "Buttons");
    buttons->justify = 0.5f;
    _close = buttons->Add<Button>("", Button::Style::Secondary);
    _close->name = "Close";
    _close->GetLabel()->SetTerm("CommonUI/HowToPlay/ReplayTutorials/Cancel");
    _close->Clicked.Add([this] { Close(); });
    _accept = buttons->Add<Button>("", Button::Style::Primary);
    _accept->name = "Accept";
    _accept->GetLabel()->SetTerm("CommonUI/HowToPlay/ReplayTutorials/Accept");
    _accept->Clicked.Add([this] {
        // Once: a second tap while the window goes changes nothing more.
        if (!IsOpen()) return;
        // The callback comes before Close, so it runs while the window still counts as open; with
        // none set, accept just closes.
        if (_onAccept) _onAccept();
        Close();
    });
}

// A second call replaces the callback of the first.
void UIReplayTutorialsWindow::Init(std::function<void()> onAccept) { _onAccept = std::move(onAccept); }

}  // namespace gameui
