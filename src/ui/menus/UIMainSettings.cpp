#include "ui/menus/UIMainSettings.h"

#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "state/GameState.h"
#include "ui/menus/MenuIcons.h"
#include "ui/menus/UILanguageChoise.h"

namespace gameui {

using namespace engine::ui;

UIMainSettings::UIMainSettings(core::GameState& gameState, std::function<void()> save)
    : UIBaseSettings("Settings", gameState, save) {
    auto* row = Page()->Add<Row>(Space::S3, "LanguageRow");
    auto* label = row->Add<Label>(TextRole::Body, "", "Label");
    label->SetTerm("CommonUI/Settings/Language");
    label->flex = 1;
    _languageButton = row->Add<Button>("", Button::Style::Secondary, ICON_LANGUAGE);
    _languageButton->name = "Language";
    _languageButton->Clicked.Add([this] { OpenLanguages(); });

    _languageChoiseWindow = Body()->Add<UILanguageChoise>(gameState, std::move(save));
    _languageChoiseWindow->Hide();
    Listen(engine::Localization::Main().OnLanguageChanged, [this] { ShowLanguageName(); });
    Init();
}

void UIMainSettings::Init() {
    UIBaseSettings::Init();
    _languageChoiseWindow->Init([this] {
        MainWindow()->Show();
        closeOnBackdrop = true;
    });
    ShowLanguageName();
}

void UIMainSettings::ShowLanguageName() {
    auto& l10n = engine::Localization::Main();
    const int i = l10n.CurrentLanguageIndex();
    if (i >= 0 && i < static_cast<int>(l10n.Languages().size()))
        _languageButton->GetLabel()->SetText(l10n.Languages()[i].NativeName);
}

void UIMainSettings::OpenLanguages() {
    MainWindow()->Hide();
    // A tap beside the language page must not keep a preview: only its own buttons leave it.
    closeOnBackdrop = false;
    _languageChoiseWindow->Show();
}

bool UIMainSettings::OnBack() {
    if (_languageChoiseWindow->ActiveSelf()) {
        _languageChoiseWindow->Close();
        return true;
    }
    return UIBaseSettings::OnBack();
}

}  // namespace gameui
