#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Event.h"
#include "engine/ui/Node.h"
#include "state/LevelTypes.h"

#include <deque>
#include <functional>
#include <memory>

namespace core {
class GameManager;
class LevelController;
}  // namespace core

namespace engine::ui {
class ScreenStack;
}

namespace gameui {

class UICancelRestrictionsWindow;
class UICountryInfoWindow;
class UISanctionsWindow;
class UITradingWindow;

// The player's foreign policy on one screen stack: opens the country window for a market and
// gives it its actions (trade or lift restrictions over it, sanctions in its place and back to
// it when they close, cities: the globe turns and zooms to the market, whose cities are where
// the trade airplanes land), and shows each sanction's answer when it comes, one message at a
// time, also after the sanctions window has closed. The game screen keeps one for the level
// (it is an invisible node, so it goes with the interface). OnTradeWindowClosed tells the
// game screen whether to offer its trade button for the country again.
class TradingFlow : public engine::ui::Node {
public:
    // The windows open on `screens`; without it, on the stack of the screen the flow is part of.
    TradingFlow(core::LevelController& level, core::GameManager& manager, engine::ui::ScreenStack* screens = nullptr);
    ~TradingFlow() override;

    UICountryInfoWindow* OpenCountry(core::CountryId country);
    // Called whenever the country window goes (the game screen enables globe picking again).
    std::function<void()> OnCountryWindowClosed;
    // The trade button of the game screen or of the country window; over an open country window
    // it refreshes that window when it closes.
    UITradingWindow* OpenTrading(core::CountryId country);
    UICancelRestrictionsWindow* OpenLiftRestrictions(core::CountryId country);
    UISanctionsWindow* OpenSanctions(core::CountryId country);

    std::function<void(bool, core::CountryId)> OnTradeWindowClosed;

private:
    void OnAnswer(core::CountryId country, core::SanctionsType type, bool retaliated);
    void ShowNextAnswer();
    void RefreshCountryWindow();

    struct Answer {
        std::string title, text;
    };
    core::LevelController& _level;
    core::GameManager& _manager;
    engine::ui::ScreenStack* Screens() const;
    engine::ui::ScreenStack* _screens;
    std::deque<Answer> _answers;
    // Windows' callbacks hold this weakly: a flow that has gone is not called.
    std::shared_ptr<TradingFlow*> _self;
    engine::Subscription _answerSubscription;
};

}  // namespace gameui
