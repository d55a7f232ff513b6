#pragma once

#include "core/PlayerOperations.h"
#include "engine/ui/Screen.h"

#include <string>
#include <vector>

namespace core {
class GameManager;
class LevelController;
class PerkData;
class PlayerState;
}  // namespace core

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace gameui {

class PerkSlot;
struct PerkTreeLayout;

// What the perk popup shows for a perk of the player (a pure function, tested headless).
struct PerkPopupView {
    bool valid = false;  // the player has a state for the perk
    std::string nameTerm, descriptionTerm;
    std::string price;  // "$12 500" in the device's culture
    bool showBuy = false;
    // Empty when the buy button buys; else the term saying why it does not (greyed, tappable).
    std::string refusalTerm;
    // "Purchased", or what still opens a locked perk ("Opens after: ...").
    std::string stateTerm;
    std::vector<std::string> stateArgs;
};
PerkPopupView ViewPerkPopup(const core::PlayerState& player, const core::PerkData& perk, core::Refusal refusal,
                            const PerkTreeLayout* tree);

// The window over a tree for one perk: its icon, name, description and price, and a buy
// button. It pauses the game while open and restores the chosen speed when it closes. The
// purchase goes through the player's operations; a button the budget does not cover is grey
// and its tap says why.
class UIPerkPopup : public engine::ui::Screen {
public:
    UIPerkPopup(core::LevelController& level, core::GameManager& manager, PerkSlot& slot, const PerkTreeLayout* tree);
    void Buy();

protected:
    void OnClosed() override;

private:
    void Refresh();
    core::LevelController& _level;
    core::PlayerOperations _ops;
    PerkSlot& _slot;
    const PerkTreeLayout* _tree;
    engine::ui::Label* _price = nullptr;
    engine::ui::Label* _state = nullptr;
    engine::ui::Label* _reason = nullptr;
    engine::ui::Button* _buy = nullptr;
    bool _restored = false;
};

}  // namespace gameui
