#pragma once

#include "core/PolicyForecast.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "ui/policy/PolicyBackdrop.h"
#include "ui/policy/PolicyViews.h"

#include <functional>
#include <memory>
#include <vector>

namespace core {
class GameManager;
class LevelController;
class PlayerOperations;
class TimeManager;
}  // namespace core

namespace engine::ui {
class Button;
class Column;
class Label;
class Slider;
}  // namespace engine::ui

namespace gameui {

class FillBar;
class PieChart;
class UINationalStandardsWindow;

// The tutorial that waits for the player's first key-rate change reads this flag.
struct KeyRateTutorialFlag {
    bool KeyRateChanged = false;
};

// The national economic policy: household tax, corporate tax and the key rate on fine sliders,
// each with a line saying what the rules will do with the value; the figures they move (tax and
// trade income, household wealth, company welfare, production, inflation with its next step);
// the date; the market pie the game screen's switch chose; and the ways to the central bank and
// the national standards window. Every change goes through the player operations.
class UIGovernmentScreen : public engine::ui::Panel {
public:
    struct Options {
        // Whether the game screen shows the world market (else the home market).
        std::function<bool()> isGlobalDiagram;
        std::function<void()> onCentralBankClick;
        KeyRateTutorialFlag* keyRateTutorial = nullptr;
        // The close button leaves the screen; without it the button is not shown (the game
        // screen has its own back button).
        std::function<void()> onClose;
    };
    // The tutorial id of the first key-rate change.
    static constexpr int FIRST_KEYRATE = 6;

    UIGovernmentScreen(core::LevelController& level, core::GameManager& manager, core::TimeManager& calendar,
                       Options options);
    ~UIGovernmentScreen() override;

    bool Update(float dt) override;
    UINationalStandardsWindow* OpenNationalStandards();
    // Draws the pie again (the game screen's switch moved).
    void RefreshDiagram();
    core::PlayerOperations& Operations() { return *_operations; }

private:
    struct RateSlider {
        core::PolicyRate rate;
        engine::ui::Slider* slider = nullptr;
        engine::ui::Label* caption = nullptr;
        engine::ui::Label* hint = nullptr;
        std::vector<TermText> parts;
    };
    void AddRateSlider(engine::ui::Node* parent, core::PolicyRate rate, const char* name, const char* term);
    void OnRateChanged(RateSlider& s, float value);
    void ShowHint(RateSlider& s);
    float RateOf(core::PolicyRate rate) const;
    void UpdateView();
    void ShowDate();

    core::LevelController& _level;
    core::GameManager& _manager;
    core::TimeManager& _calendar;
    Options _options;
    std::unique_ptr<core::PlayerOperations> _operations;
    std::vector<std::unique_ptr<RateSlider>> _sliders;
    // The sliders' captions and values, each group as wide as its widest.
    std::shared_ptr<std::vector<engine::ui::Label*>> _captionGroup, _valueGroup;
    engine::ui::Label* _taxIncome = nullptr;
    engine::ui::Label* _tradeIncome = nullptr;
    engine::ui::Label* _wealth = nullptr;
    engine::ui::Label* _welfare = nullptr;
    engine::ui::Label* _production = nullptr;
    engine::ui::Label* _inflation = nullptr;
    engine::ui::Label* _trend = nullptr;
    engine::ui::Label* _warning = nullptr;
    engine::ui::Label* _date = nullptr;
    engine::ui::Label* _pieTitle = nullptr;
    FillBar* _inflationBar = nullptr;
    PieChart* _pie = nullptr;
    engine::ui::Node* _legend = nullptr;
    std::string _shownDate;
    bool _shownGlobal = false;
    std::vector<engine::Subscription> _subscriptions;
};

// The government screen on a screen of its own, over whatever is open (tools and tests).
class GovernmentScreenWindow : public engine::ui::Screen {
public:
    GovernmentScreenWindow(core::LevelController& level, core::GameManager& manager, core::TimeManager& calendar,
                           UIGovernmentScreen::Options options);
    UIGovernmentScreen* Content() const { return _content; }

private:
    UIGovernmentScreen* _content = nullptr;
};

// The stack of the screen a node is on; nothing when it is on none.
engine::ui::ScreenStack* StackOf(engine::ui::Node* node);

// The body both policy screens share: their moving backdrop under everything (drifting while the
// game runs, still while it is paused; `subscriptions` keeps the screen's listener) and the padded
// column the screen's rows go in, which is returned.
engine::ui::Column* AddPolicyBody(engine::ui::Panel* panel, PolicyBackdrop::Motif motif, core::LevelController& level,
                                  std::vector<engine::Subscription>& subscriptions);

// The header row both policy screens share: the title, the date (returned, for the screen to
// fill each day) and the information button that opens the screen's modal text; the screen adds
// its own close button to `*head`.
engine::ui::Label* AddPolicyHeader(engine::ui::Node* column, const std::string& titleTerm, const std::string& infoTerm,
                                   engine::ui::Node** head);

// Lists the chart's entries as caption and share lines under `legend` (rebuilt each time).
void FillLegend(engine::ui::Node* legend, const std::vector<ChartEntry>& entries);

// Shows the parts of a hint joined into one line in the current language.
std::string JoinHint(const std::vector<TermText>& parts);

}  // namespace gameui
