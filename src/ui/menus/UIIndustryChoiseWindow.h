#pragma once

#include "content/ContentEnums.h"
#include "engine/ui/Screen.h"

#include <functional>
#include <vector>

namespace core {
class ContentSet;
class FractionState;
}  // namespace core

namespace engine::ui {
class Button;
class Label;
class Table;
}  // namespace engine::ui

namespace gameui {

class UIIndustryChoiseSlot;

// The industries of the chosen faction and the number of rivals (4 to 8). Tapping an industry
// starts the game with the count on the counter at that moment.
class UIIndustryChoiseWindow : public engine::ui::Screen {
public:
    static constexpr int MIN_ENEMIES = 4;
    static constexpr int MAX_ENEMIES = 8;

    // enemiesAmount belongs to the owner, so the count outlives the window while the menu lives.
    UIIndustryChoiseWindow(int& enemiesAmount, std::function<void()> onClose);

    // Shows the faction's industries (slots beyond them are hidden); onClick gets the industry
    // and the number of rivals.
    void Show(const core::FractionState& state, const core::ContentSet& content,
              std::function<void(core::IndustryId, int)> onClick);

    void Increase();
    void Decrease();
    int EnemiesAmount() const { return _enemiesAmount; }
    const std::vector<UIIndustryChoiseSlot*>& Slots() const { return _slots; }
    engine::ui::Button* IncreaseButton() const { return _increase; }
    engine::ui::Button* DecreaseButton() const { return _decrease; }

    bool OnBack() override;

private:
    void UpdateCounter();
    int& _enemiesAmount;
    std::function<void()> _onClose;
    engine::ui::Table* _slotsParent = nullptr;
    std::vector<UIIndustryChoiseSlot*> _slots;
    engine::ui::Label* _counter = nullptr;
    engine::ui::Button* _increase = nullptr;
    engine::ui::Button* _decrease = nullptr;
};

}  // namespace gameui
