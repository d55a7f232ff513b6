#pragma once

#include <map>
#include "content/ContentRecords.h"
#include "engine/ui/Screen.h"
#include "state/GameState.h"
#include "state/LevelTypes.h"
#include "ui/game/GameScreenNavigator.h"
#include "ui/news/UINewsPopup.h"
#include "ui/policy/UIGovernmentScreen.h"

#include <functional>
#include <memory>
#include <optional>

namespace core {
class GameManager;
class LevelController;
class PlayerOperations;
}  // namespace core
namespace engine::ui {
class Button;
class Label;
class Toggle;
}  // namespace engine::ui

namespace gameui {
class TradingFlow;
class UINewsScreen;
class UINewsPanel;
}  // namespace gameui

namespace gameui::game {

class UICommonWindow;
class UICountryDiagram;
class UICountryInfoPanel;
class UIMenuButton;
class UIPlayerStatsPanel;
class UIResultPopup;
class UIStatsPopup;
class UITabButton;
class UITimeControlPanel;

// What the program hands the game screen from the layers it does not see: the rewarded
// advertisements, the globe's selector and motion.
struct GameScreenServices {
    std::function<bool()> RewardedAdReady;
    std::function<void(std::function<void(bool)>)> ShowRewardedAd;
    std::function<void(bool)> EnableCountrySelector;
    std::function<void(bool)> ShowPlanetActors;
};

// The root of the level's interface: the globe view with its stats, time controls, country
// panel, ranking, diagram, trade button and footer; the screens it switches to (the later
// screens as titled placeholders) with their chrome; the windows over it; the rewarded offer and
// the end of the game. Every action goes through the player's operations.
class UIGameScreen : public engine::ui::Screen, public GameScreenHost {
public:
    UIGameScreen(core::LevelController& level, core::GameManager& manager, GameScreenServices services);
    // The windows it opens over itself, by name; they go with it.
    static constexpr const char* WINDOW_NAMES[] = {
        "InfoWindow", "RewardedAdWindow", "TradingWindow", "LeaveWindow", "StatsPopup", "ResultPopup",
        // The trading flow's windows.
        "CountryInfoWindow", "SanctionsWindow", "SanctionApplied", "SanctionAnswer", "CancelRestrictionsWindow",
        // The news list (kept closed for the level, listening to the language and the calendar),
        // a news popup, the perk trees and the perk popup.
        "NewsList", "NewsPopup", "PerkTrees", "PerkPopup"};
    ~UIGameScreen() override;

    // The panel part of the level's views.
    void ShowCountryPanel(const core::CountryData& data, const core::CountryState& state, bool enableTradeButton);
    void ShowGlobalMarketPanel();
    void UpdateGlobalMarketRating();
    void ClickChangeDiagram();
    bool IsGlobalDiagram() const { return _isGlobalDiagram; }

    GameScreenNavigator& Navigator() { return _nav; }
    // Raised by the government screen on the first key-rate change; the tutorials read it.
    gameui::KeyRateTutorialFlag KeyRateTutorial;
    // The news popups, held back while a tutorial has the screen.
    gameui::NewsPopupGate NewsPopups;
    // Drives the navigation as the buttons do, then shows the result.
    void Navigate(const std::function<void(GameScreenNavigator&)>& step) {
        step(_nav);
        ApplyNavigation();
    }
    // The windows the buttons open.
    void OpenStatsPopup();
    void OpenTrading();
    // The country window of the market whose panel shows (a tap on the panel, or a second pick
    // of the same market on the globe).
    void OpenCountryWindow();
    void OpenRewardOffer();
    void OpenPerksInfo();
    core::PlayerOperations& Operations() { return *_ops; }
    bool TradeButtonShown() const;

    bool Update(float dt) override;
    bool OnBack() override;

    // GameScreenHost
    void PauseForScreen() override;
    void RestoreGameSpeed() override;
    void EnableCountrySelector(bool enabled) override;
    void ShowPlanetActors(bool show) override;
    void SaveGame() override;
    void ShowPerkScreen(bool isScience) override;
    void ShowNewsList() override;

private:
    void Build();
    void ApplyNavigation();
    void ShowHideRightPanel(const core::CountryData* country, bool enableTradeButton);
    void OnGameOver(core::GameResultType result);
    void UpdatePerksStats();
    bool EnsureNewsList();
    engine::ui::Node* Placeholder(const char* name, const char* titleTerm);
    // A window over the game screen (one of a name at a time).
    UICommonWindow* Window(const char* name);

    core::LevelController& _level;
    core::GameManager& _manager;
    GameScreenServices _services;
    std::unique_ptr<core::PlayerOperations> _ops;
    GameScreenNavigator _nav{*this};
    bool _isGlobalDiagram = false;
    std::optional<core::CountryId> _tradeCountry;
    float _rightPanelScale = 1.0f, _rightPanelTarget = 1.0f;
    bool _tradePending = false;

    engine::ui::Node* _background = nullptr;
    engine::ui::Node* _safe = nullptr;
    engine::ui::Node* _mainScreen = nullptr;
    std::map<GameScreenId, engine::ui::Node*> _screens;
    UIPlayerStatsPanel* _statsPanel = nullptr;
    UIPlayerStatsPanel* _statsPanelExtended = nullptr;
    UITimeControlPanel* _timePanel = nullptr;
    engine::ui::Button* _backButton = nullptr;
    UICountryInfoPanel* _countryPanel = nullptr;
    engine::ui::Node* _rightColumn = nullptr;
    engine::ui::Node* _rightPanel = nullptr;
    engine::ui::Label* _ranking = nullptr;
    engine::ui::Button* _diagramSwitch = nullptr;
    UICountryDiagram* _diagram = nullptr;
    engine::ui::Button* _tradeButton = nullptr;
    TradingFlow* _trading = nullptr;
    engine::ui::Node* _footerTabs = nullptr;
    engine::ui::Node* _footerBG = nullptr;
    UITabButton* _governmentTab = nullptr;
    UITabButton* _productionTab = nullptr;
    UITabButton* _scienceTab = nullptr;
    engine::ui::Button* _adButton = nullptr;
    engine::ui::Node* _perksStat = nullptr;
    engine::ui::Label* _perksStatCaption = nullptr;
    engine::ui::Label* _perksStatIcon = nullptr;
    engine::ui::Label* _perksStatValue = nullptr;
    engine::ui::Label* _perksTitle = nullptr;
    engine::ui::Toggle* _musicToggle = nullptr;
    engine::ui::Toggle* _soundToggle = nullptr;
    UINewsScreen* _newsList = nullptr;
    UINewsPanel* _ticker = nullptr;
};

}  // namespace gameui::game
