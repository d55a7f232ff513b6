#pragma once

#include "ui/menus/DisplaySettings.h"
#include "ui/menus/UIBaseSettings.h"

#include <memory>
#include <vector>

namespace engine::ui {
class Button;
class Label;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace gameui {

class UILanguageChoise;

// The menu's settings: the switches of the base, the interface size, the frame-rate cap, full
// screen on the desktop, and the language button that turns the window to the language page
// (back from it returns to the switches).
class UIMainSettings : public UIBaseSettings {
public:
    UIMainSettings(core::GameState& gameState, std::function<void()> save);
    ~UIMainSettings() override;

    void Init() override;
    UILanguageChoise* LanguageChoise() const { return _languageChoiseWindow; }
    engine::ui::Button* LanguageButton() const { return _languageButton; }
    void OpenLanguages();
    bool OnBack() override;
    const DisplaySettings& Display() const { return _display; }

private:
    void ShowLanguageName();
    void AddDisplayRows();
    // Stores the display settings and has the game apply them.
    void ChangeDisplay();
    DisplaySettings _display;
    std::vector<std::unique_ptr<engine::ui::ToggleGroup>> _groups;
    std::vector<engine::ui::Toggle*> _segments;
    engine::ui::Button* _languageButton = nullptr;
    UILanguageChoise* _languageChoiseWindow = nullptr;
};

}  // namespace gameui
