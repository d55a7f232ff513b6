#pragma once

#include "content/ContentEnums.h"
#include "engine/ui/Node.h"
#include "ui/menus/MenuContext.h"

#include <functional>
#include <vector>

namespace core {
class GameState;
class FractionData;
class FractionState;
}  // namespace core

namespace engine::ui {
class ScreenStack;
class Table;
}  // namespace engine::ui

namespace gameui {

class UICountryChoiseSlot;
class UIFractionInfoWindow;
class UIIndustryChoiseWindow;

// The faction grid of a new game, available factions first. A faction opens its information
// window; accepting it opens the industry window, whose industry starts the game. Closing the
// industry window goes back to the information window, closing that back to the grid.
class UICountryChoiseScreen : public engine::ui::Node {
public:
    UICountryChoiseScreen(const MenuContext& context, engine::ui::ScreenStack* windows);

    void Init(core::GameState& gameState, std::function<void()> onBack);
    // Redraws the slots; the owner shows the page.
    void Refresh();

    // What a tap on a faction does: its information window.
    UIFractionInfoWindow* OpenInfo(const core::FractionData& fraction);
    // The industry window for the faction.
    UIIndustryChoiseWindow* OpenIndustries(const core::FractionData& fraction);
    // Starts the game: the level's music, then the game manager's new game.
    void StartGame(core::FractionId fraction, core::IndustryId industry, int enemiesAmount);

    const std::vector<UICountryChoiseSlot*>& Slots() const { return _slots; }
    int EnemiesAmount() const { return _enemiesAmount; }
    void Back();

private:
    engine::ui::ScreenStack* Windows();
    const core::FractionState* StateOf(core::FractionId id) const;
    const MenuContext& _context;
    engine::ui::ScreenStack* _windows;
    core::GameState* _gameState = nullptr;
    std::function<void()> _onBack;
    engine::ui::Table* _slotsParent = nullptr;
    std::vector<UICountryChoiseSlot*> _slots;
    // The number of rivals keeps its value while the menu lives.
    int _enemiesAmount = 4;
};

}  // namespace gameui
