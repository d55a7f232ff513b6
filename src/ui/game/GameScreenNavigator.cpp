/*
 * Keeps the navigation state of the game screen and decides what its buttons do. The methods
 * change the current screen with its chrome, the selected tab and the footer flag, and call the
 * host for the game speed, the globe, saving and the perk and news views. Pressing the tab of the
 * screen already shown leads back through ShowMainScreen.
 */
#include "ui/game/GameScreenNavigator.h"

namespace gameui::game {

const char* GameScreenName(GameScreenId id) {
    switch (id) {
        case GameScreenId::Main:
            return "Main";
        case GameScreenId::Government:
            return "Government";
        case GameScreenId::CentralBank:
            return "CentralBank";
        case GameScreenId::Perks:
            return "Perks";
        case GameScreenId::Settings:
            return "Settings";
        case GameScreenId::News:
            return "News";
    }
    // Reached only by a value outside the enum, which is named as the main screen.
    return "Main";
}

namespace {
constexpr ScreenChrome PLAIN{false, false, false};
constexpr ScreenChrome EXTENDED_BG{true, true, false};
constexpr ScreenChrome PERKS{true, false, true};
constexpr ScreenChrome BG_ONLY{false, true, false};
}  // namespace

// Only records the screen and its chrome; callers see to the tab, the footer and the host
// themselves.
void GameScreenNavigator::ShowScreen(GameScreenId target, ScreenChrome chrome) {
    _current = target;
    _chrome = chrome;
}

void GameScreenNavigator::ShowMainScreen() {
    _selected = FooterTab::None;
    _host.ShowPlanetActors(true);
    ShowScreen(GameScreenId::Main, PLAIN);
    _host.EnableCountrySelector(true);
    _footerTabsShown = false;
    _host.SaveGame();
}

bool GameScreenNavigator::TryShowGovernmentScreen() {
    if (!_canUseUI) return false;
    // Has to be read before _selected is cleared below, or a second press would go unnoticed.
    const bool wasSelected = _selected == FooterTab::Government;
    _host.EnableCountrySelector(false);
    // The Government tab stays selected under the central bank, so without this branch the press
    // would count as a second one and lead to the main screen.
    if (_current == GameScreenId::CentralBank) {
        ShowScreen(GameScreenId::Government, EXTENDED_BG);
        _host.RestoreGameSpeed();
        return true;
    }
    _selected = FooterTab::None;
    if (wasSelected) {
        ShowMainScreen();
        return false;
    }
    Select(FooterTab::Government);
    ShowScreen(GameScreenId::Government, EXTENDED_BG);
    return true;
}

void GameScreenNavigator::GovernmentMainButton() {
    // On false the flag must be left alone: either the UI is locked or ShowMainScreen has just
    // lowered the bar.
    if (TryShowGovernmentScreen()) _footerTabsShown = true;
}

void GameScreenNavigator::PerksTab(bool science) {
    if (!_canUseUI) return;
    const FooterTab tab = science ? FooterTab::Science : FooterTab::Production;
    const bool wasSelected = _selected == tab;
    _host.EnableCountrySelector(false);
    _selected = FooterTab::None;
    // A second press goes back to the globe view, so the actors return exactly when the tab was
    // already selected.
    _host.ShowPlanetActors(wasSelected);
    if (wasSelected) {
        ShowMainScreen();
        return;
    }
    _isScienceScreen = science;
    Select(tab);
    ShowScreen(GameScreenId::Perks, PERKS);
    _host.ShowPerkScreen(science);
}

void GameScreenNavigator::UpgradeButton() {
    ScienceTab();
    _footerTabsShown = true;
}

void GameScreenNavigator::CentralBankButton() {
    if (_current != GameScreenId::Government) return;
    ShowScreen(GameScreenId::CentralBank, EXTENDED_BG);
    // Back and TryShowGovernmentScreen answer this pause with RestoreGameSpeed.
    _host.PauseForScreen();
}

void GameScreenNavigator::Back() {
    switch (_current) {
        case GameScreenId::Government:
        case GameScreenId::Perks:
            ShowMainScreen();
            break;
        case GameScreenId::CentralBank:
            ShowScreen(GameScreenId::Government, EXTENDED_BG);
            _host.RestoreGameSpeed();
            _host.EnableCountrySelector(false);
            break;
        // Main, Settings and News ignore Back.
        default:
            break;
    }
}

void GameScreenNavigator::SettingsButton() { ShowScreen(GameScreenId::Settings, BG_ONLY); }
void GameScreenNavigator::SettingsFromNews() { ShowScreen(GameScreenId::Settings, PLAIN); }
// A plain switch back, not ShowMainScreen: the tab and the footer bar stay as they were.
void GameScreenNavigator::SettingsClosed() { ShowScreen(GameScreenId::Main, PLAIN); }

void GameScreenNavigator::NewsButton() {
    _host.ShowNewsList();
    ShowScreen(GameScreenId::News, BG_ONLY);
}

}  // namespace gameui::game
