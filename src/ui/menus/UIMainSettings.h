#pragma once

#include "ui/menus/UIBaseSettings.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace gameui {

class UILanguageChoise;

// The menu's settings: the switches of the base, and the language button that turns the window
// to the language page (back from it returns to the switches).
class UIMainSettings : public UIBaseSettings {
public:
    UIMainSettings(core::GameState& gameState, std::function<void()> save);

    void Init() override;
    UILanguageChoise* LanguageChoise() const { return _languageChoiseWindow; }
    engine::ui::Button* LanguageButton() const { return _languageButton; }
    void OpenLanguages();
    bool OnBack() override;

private:
    void ShowLanguageName();
    engine::ui::Button* _languageButton = nullptr;
    UILanguageChoise* _languageChoiseWindow = nullptr;
};

}  // namespace gameui
