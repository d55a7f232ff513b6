#pragma once

#include "engine/ui/Node.h"
#include "ui/menus/MenuContext.h"

namespace engine::ui {
class Label;
class ScreenStack;
}  // namespace engine::ui

namespace gameui {

class UICountryChoiseScreen;
class UIHowToPlayScreen;
class UIStartMenuButton;

// The start menu and the pages that take its place: the title, start (or continue the saved
// game), the leaderboard, how to play and the version; the faction grid and the rules.
class UIStartMenuScreen : public engine::ui::Node {
public:
    UIStartMenuScreen(const MenuContext& context, engine::ui::ScreenStack* windows);

    void Init();
    // Hides the page shown in the menu's place and shows this one.
    void OpenWindow(engine::ui::Node* window);
    void OnStartClicked();
    // Back on a page returns to the start menu; false on the start menu itself.
    bool Back();

    engine::ui::Node* CurrentWindow() const { return _currentWindow; }
    engine::ui::Node* MenuPage() const { return _menu; }
    UICountryChoiseScreen* CountryChoise() const { return _countryChoiseWindow; }
    UIHowToPlayScreen* HowToPlay() const { return _howToPlayWindow; }
    UIStartMenuButton* StartButton() const { return _startGameButton; }

private:
    bool CanResume() const;
    const MenuContext& _context;
    engine::ui::Node* _menu = nullptr;
    UIStartMenuButton* _startGameButton = nullptr;
    UIStartMenuButton* _statisticButton = nullptr;
    UIStartMenuButton* _howToPlayButton = nullptr;
    UIHowToPlayScreen* _howToPlayWindow = nullptr;
    UICountryChoiseScreen* _countryChoiseWindow = nullptr;
    engine::ui::Label* _versionText = nullptr;
    engine::ui::Node* _currentWindow = nullptr;
};

}  // namespace gameui
