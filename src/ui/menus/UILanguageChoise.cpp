/*
 * Lets the player step through the languages, switching the global localization at each step, and
 * then keep or undo the change. Within the panel only Preview changes the current language; Init,
 * Show, Next, Prev and Close go through it. _selectedIndex is what is shown and the game state's
 * index is what is stored; they may differ until Accept copies the first into the second or Close
 * previews the stored one again. ApplyStoredLanguage needs no panel and sets the language from the
 * game state.
 */
#include "ui/menus/UILanguageChoise.h"

#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "state/GameState.h"

#include <algorithm>

namespace gameui {

using namespace engine::ui;

UILanguageChoise::UILanguageChoise(core::GameState& gameState, std::function<void()> save)
    : Panel(PanelKind::Window, "LanguageChoise"), _gameState(gameState), _save(std::move(save)) {
    Anchor(0.5f, 0.5f, 960, 0);
    fitHeight = true;
    auto* col = Add<Column>(Space::S3);
    col->padding = Space::Padding;
    col->Stretch();

    auto* head = col->Add<Row>(Space::S2);
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm("CommonUI/Settings/Language");
    title->flex = 1;
    auto* close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    close->name = "Close";
    close->SetTooltip("CommonUI/Close");
    close->Clicked.Add([this] { Close(); });

    auto* pick = col->Add<Row>(Space::S3, "Pick");
    _prevButton = pick->Add<Button>("", Button::Style::Secondary, ICON_CHEVRON_LEFT);
    _prevButton->name = "Prev";
    _prevButton->SetTooltip("CommonUI/Settings/PrevLanguage");
    _prevButton->Clicked.Add([this] { Prev(); });
    // The language's own name, as the language list gives it.
    _currentLanguageText = pick->Add<Label>(TextRole::Heading, "", "Current");
    _currentLanguageText->hAlign = engine::HAlign::Center;
    _currentLanguageText->flex = 1;
    _nextButton = pick->Add<Button>("", Button::Style::Secondary, ICON_CHEVRON_RIGHT);
    _nextButton->name = "Next";
    _nextButton->SetTooltip("CommonUI/Settings/NextLanguage");
    _nextButton->Clicked.Add([this] { Next(); });

    auto* accept = col->Add<Button>("", Button::Style::Primary);
    accept->name = "Accept";
    accept->GetLabel()->SetTerm("CommonUI/Settings/Accept");
    accept->Clicked.Add([this] { Accept(); });
}

void UILanguageChoise::ApplyStoredLanguage(core::GameState& gameState, const std::string& deviceLanguageName) {
    auto& l10n = engine::Localization::Main();
    const int count = static_cast<int>(l10n.Languages().size());
    if (count == 0) return;
    // On a first launch the device's language wins over the stored index; an empty device name
    // leaves the stored one.
    if (gameState.IsFirstLaunch && !deviceLanguageName.empty()) {
        gameState.CurrentLanguageIndex = l10n.MatchDeviceLanguage(deviceLanguageName);
        engine::Log::Info("First launch: the device speaks {}, the menus use {}", deviceLanguageName,
                          l10n.Languages()[gameState.CurrentLanguageIndex].Name);
    }
    // Catches an index that doesn't fit the present list: 7 with five languages becomes 0.
    if (gameState.CurrentLanguageIndex < 0 || gameState.CurrentLanguageIndex >= count)
        gameState.CurrentLanguageIndex = 0;
    if (l10n.CurrentLanguageIndex() != gameState.CurrentLanguageIndex)
        l10n.SetCurrentLanguage(gameState.CurrentLanguageIndex);
}

void UILanguageChoise::Init(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    _selectedIndex = _gameState.CurrentLanguageIndex;
    Preview(_selectedIndex);
}

void UILanguageChoise::Show() {
    // Starts from the stored language each time, so an earlier preview isn't carried over.
    _selectedIndex = _gameState.CurrentLanguageIndex;
    Preview(_selectedIndex);
    Node::Show();
}

void UILanguageChoise::Preview(int index) {
    auto& l10n = engine::Localization::Main();
    const int count = static_cast<int>(l10n.Languages().size());
    if (count == 0) return;
    // With three languages, index 5 is clamped to 2; Next then goes off (2 < 2 is false) and Prev
    // stays on.
    _selectedIndex = std::clamp(index, 0, count - 1);
    if (l10n.CurrentLanguageIndex() != _selectedIndex) l10n.SetCurrentLanguage(_selectedIndex);
    _currentLanguageText->SetText(l10n.Languages()[_selectedIndex].NativeName);
    _prevButton->SetInteractable(_selectedIndex > 0);
    _nextButton->SetInteractable(_selectedIndex < count - 1);
}

void UILanguageChoise::Next() {
    const int count = static_cast<int>(engine::Localization::Main().Languages().size());
    // With an empty list count - 1 is -1, so nothing happens.
    if (_selectedIndex < count - 1) Preview(_selectedIndex + 1);
}

void UILanguageChoise::Prev() { Preview(std::max(0, _selectedIndex - 1)); }

void UILanguageChoise::Accept() {
    Hide();
    if (_onClose) _onClose();
    // Preview has already made this language current, so only the index is left to store; without
    // this write the next Show would go back to the old one.
    _gameState.CurrentLanguageIndex = _selectedIndex;
    if (_save) _save();
}

void UILanguageChoise::Close() {
    Hide();
    if (_onClose) _onClose();
    // The preview never touched the stored index, so previewing that index undoes the switch.
    Preview(_gameState.CurrentLanguageIndex);
}

}  // namespace gameui
