#pragma once

#include "engine/ui/Screen.h"
#include "state/GameState.h"
#include "state/LevelTypes.h"
#include "ui/game/StatsPopupView.h"

#include <functional>
#include <string>
#include <vector>

namespace core {
class LevelController;
class GameManager;
}  // namespace core
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace gameui::game {

// A title-and-text information window with an optional accept and close button. Title and text
// are terms (with arguments) so they follow the language.
class UICommonWindow : public engine::ui::Screen {
public:
    explicit UICommonWindow(std::string name = "InfoWindow");
    // The accept button shows only with onAccept (the window stays open); close hides the
    // window, then runs onClose.
    void Show(const std::string& titleTerm, const std::string& descTerm, std::function<void()> onAccept,
              std::function<void()> onClose, std::vector<std::string> descArgs = {});
    bool OnBack() override;

private:
    engine::ui::Label* _title = nullptr;
    engine::ui::Label* _desc = nullptr;
    engine::ui::Button* _accept = nullptr;
    engine::ui::Button* _close = nullptr;
    std::function<void()> _onAccept, _onClose;
};

// A line chart of a few series over the same points.
class UIChart : public engine::ui::Node {
public:
    UIChart() : Node("Chart") {}
    StatsChart chart;
    void Draw(engine::ui::DrawContext& ctx) override;
    void HashState(engine::ui::StateHash& h) const override;
};

// The player's statistics: line charts over the game and what moved the budget today. It pauses
// the game while open and resumes at normal speed when closed.
class UIStatsPopup : public engine::ui::Screen {
public:
    UIStatsPopup(core::LevelController& level, std::function<void()> onClosed);
    void Refresh();
    bool OnBack() override;
    void Hide();

private:
    core::LevelController& _level;
    std::function<void()> _onClosed;
    std::vector<UIChart*> _charts;
    std::vector<engine::ui::Label*> _chartLast;
    std::vector<engine::ui::Label*> _budget;
    engine::ui::Label* _total = nullptr;
    int _shown = 0;
};

// The end of the level: the outcome with the faction's icon, the all-time income, the growth from
// the perks bought and the time played; play the same setup again or go to the menu.
class UIResultPopup : public engine::ui::Screen {
public:
    UIResultPopup(core::LevelController& level, core::GameManager& manager);
    void ShowResult(core::GameResultType result);
    bool OnBack() override { return true; }  // a finished level is left through its buttons
    core::GameResultType Result() const { return _result; }

private:
    core::LevelController& _level;
    core::GameManager& _manager;
    core::GameResultType _result = core::GameResultType::Default;
    engine::ui::Label *_icon = nullptr, *_title = nullptr, *_desc = nullptr, *_income = nullptr, *_growth = nullptr,
                      *_time = nullptr;
};

}  // namespace gameui::game
