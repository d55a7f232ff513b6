#pragma once

#include <string>

namespace gameui::game {

// The screens the game screen switches between.
enum class GameScreenId { Main, Government, CentralBank, Perks, Settings, News };
const char* GameScreenName(GameScreenId id);

// The footer tabs.
enum class FooterTab { None, Government, Production, Science };

// The chrome around a screen: the back button, the footer background and the extended stats
// panel (Extended), the full-screen background, and the perks statistic line.
struct ScreenChrome {
    bool Extended = false, Background = false, PerksStat = false;
    bool operator==(const ScreenChrome&) const = default;
};

// What the navigation does to the rest of the level: the game speed (through the player's
// operations), the globe's selector and motion, saving, and the screens' own openers.
class GameScreenHost {
public:
    virtual ~GameScreenHost() = default;
    virtual void PauseForScreen() = 0;
    virtual void RestoreGameSpeed() = 0;
    virtual void EnableCountrySelector(bool enabled) = 0;
    // The globe's airplanes and its still orientation on the globe view; slow rotation elsewhere.
    virtual void ShowPlanetActors(bool show) = 0;
    virtual void SaveGame() = 0;
    virtual void ShowPerkScreen(bool isScience) = 0;
    virtual void ShowNewsList() = 0;
};

// The game screen's navigation rules, apart from drawing: which screen is shown with which
// chrome, which footer tab is selected, whether the footer bar is up, and the speed changes that
// go with the central bank screen. The drawn game screen follows its state.
class GameScreenNavigator {
public:
    explicit GameScreenNavigator(GameScreenHost& host) : _host(host) {}

    void ShowScreen(GameScreenId target, ScreenChrome chrome);
    void ShowMainScreen();
    bool TryShowGovernmentScreen();

    // The buttons.
    void GovernmentTab() { TryShowGovernmentScreen(); }
    void GovernmentMainButton();
    void ProductionTab() { PerksTab(false); }
    void ScienceTab() { PerksTab(true); }
    void UpgradeButton();
    void CentralBankButton();
    void Back();
    void SettingsButton();
    void SettingsFromNews();
    void SettingsClosed();
    void NewsButton();
    // The end of the game: the tabs and the government main button stop working.
    void GameOver() { _canUseUI = false; }

    GameScreenId Current() const { return _current; }
    const ScreenChrome& Chrome() const { return _chrome; }
    FooterTab Selected() const { return _selected; }
    bool FooterTabsShown() const { return _footerTabsShown; }
    bool CanUseUI() const { return _canUseUI; }
    bool IsScienceScreen() const { return _isScienceScreen; }

private:
    void PerksTab(bool science);
    void Select(FooterTab tab) { _selected = tab; }

    GameScreenHost& _host;
    GameScreenId _current = GameScreenId::Main;
    ScreenChrome _chrome;
    FooterTab _selected = FooterTab::None;
    bool _footerTabsShown = false;
    bool _canUseUI = true;
    bool _isScienceScreen = false;
};

}  // namespace gameui::game
