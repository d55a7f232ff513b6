#pragma once

#include "engine/ui/Image.h"

#include <functional>
#include <string>

namespace core {
class GameState;
}

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace gameui {

// The language page of the settings: previous and next switch the whole interface at once (a
// preview); accept stores the shown language, close goes back to the stored one.
class UILanguageChoise : public engine::ui::Panel {
public:
    UILanguageChoise(core::GameState& gameState, std::function<void()> save);

    // Makes the stored language current (on a first launch, the device's language when the
    // tables have it, first stored in the game state).
    static void ApplyStoredLanguage(core::GameState& gameState, const std::string& deviceLanguageName);

    void Init(std::function<void()> onClose);
    void Show();
    void Next();
    void Prev();
    void Accept();
    void Close();
    int SelectedIndex() const { return _selectedIndex; }
    engine::ui::Label* CurrentLanguageText() const { return _currentLanguageText; }

private:
    void Preview(int index);
    core::GameState& _gameState;
    std::function<void()> _save;
    std::function<void()> _onClose;
    engine::ui::Label* _currentLanguageText = nullptr;
    engine::ui::Button* _prevButton = nullptr;
    engine::ui::Button* _nextButton = nullptr;
    int _selectedIndex = 0;
};

}  // namespace gameui
