#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Event.h"
#include "engine/ui/Screen.h"
#include "ui/policy/PolicyViews.h"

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
// the player's, the date and the pie of the three largest reserves. It pauses the game while it
// is open and gives back the speed the player chose when it closes. A step that the budget or
// the reserve cannot pay for is refused without a change, and its button is greyed by the same
// check.
class UICentralBankScreen : public engine::ui::Screen {
public:
    static constexpr int RATE = 500;

    UICentralBankScreen(core::LevelController& level, core::GameManager& manager, core::TimeManager& calendar,
                        std::vector<core::CurrencyType> defaultCurrencyList = DefaultReserveCurrencies());
    ~UICentralBankScreen() override;

    // After every step that moved money, then with the step (true for a purchase).
    engine::Event<> OnReservesChanged;
    engine::Event<bool, core::CurrencyType> OnTransactionDone;

    const std::vector<core::CurrencyType>& SlotCurrencies() const { return _slots; }
    bool Update(float dt) override;

protected:
    void OnClosed() override;

private:
    struct Slot {
        engine::ui::Label* value = nullptr;
        engine::ui::Button* buy = nullptr;
        engine::ui::Button* sell = nullptr;
    };
    void Step(size_t slot, bool purchase);
    void UpdateView();
    void RestoreSpeed();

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
    bool _restored = false;
};

}  // namespace gameui
