#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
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
class Label;
class Table;
}  // namespace engine::ui

namespace gameui {

class PieChart;

// The central bank: six currency reserves bought and sold 500 at a time from the budget, the
// total, the inflation of the player and of the rivals still in the game with the next step of
// the player's, the date and the pie of the three largest reserves. A step that the budget or
// the reserve cannot pay for is refused without a change, and its button is greyed by the same
// check (a tap on it says why, in a toast). Whoever shows it pauses the game meanwhile (the game screen's navigation,
// or CentralBankScreenWindow).
class UICentralBankScreen : public engine::ui::Panel {
public:
    static constexpr int RATE = 500;

    UICentralBankScreen(core::LevelController& level, core::GameManager& manager, core::TimeManager& calendar,
                        std::function<void()> onClose = {},
                        std::vector<core::CurrencyType> defaultCurrencyList = DefaultReserveCurrencies());
    ~UICentralBankScreen() override;

    // After every step that moved money, then with the step (true for a purchase).
    engine::Event<> OnReservesChanged;
    engine::Event<bool, core::CurrencyType> OnTransactionDone;

    const std::vector<core::CurrencyType>& SlotCurrencies() const { return _slots; }
    bool Update(float dt) override;

private:
    struct Slot {
        engine::ui::Label* value = nullptr;
        engine::ui::Button* buy = nullptr;
        engine::ui::Button* sell = nullptr;
    };
    void Step(size_t slot, bool purchase);
    void SayRefusal(const std::string& why);
    void UpdateView();

    core::LevelController& _level;
    core::GameManager& _manager;
    core::TimeManager& _calendar;
    std::unique_ptr<core::PlayerOperations> _operations;
    std::vector<core::CurrencyType> _slots;
    std::vector<Slot> _slotViews;
    engine::ui::Label* _reserves = nullptr;
    engine::ui::Label* _date = nullptr;
    engine::ui::Label* _trend = nullptr;
    engine::ui::Table* _inflation = nullptr;
    PieChart* _pie = nullptr;
    engine::ui::Node* _legend = nullptr;
    std::string _shownDate;
    std::function<void()> _onClose;
    std::vector<engine::Subscription> _subscriptions;
};

// The central bank on a screen of its own over the government screen: the game waits while it
// is open and goes on at the speed the player chose when it closes.
class CentralBankScreenWindow : public engine::ui::Screen {
public:
    CentralBankScreenWindow(core::LevelController& level, core::GameManager& manager, core::TimeManager& calendar);
    ~CentralBankScreenWindow() override;
    UICentralBankScreen* Content() const { return _content; }

protected:
    void OnClosed() override;

private:
    void RestoreSpeed();
    core::LevelController& _level;
    UICentralBankScreen* _content = nullptr;
    bool _restored = false;
};

}  // namespace gameui
