#pragma once

#include "core/PlayerOperations.h"
#include "engine/ui/Screen.h"

#include <string>
#include <vector>

namespace core {
class ContentSet;
class GameManager;
class LevelController;
class LevelState;
class PerkData;
class PlayerState;
}  // namespace core

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace gameui {

class PerkSlot;

// What the perk popup shows for a perk of the player (a pure function, tested headless).
struct PerkPopupView {
    bool valid = false;  // the player has a state for the perk
    std::string nameTerm, descriptionTerm;
    std::string price;  // "$12 500" in the device's culture
    bool showBuy = false;
    // Empty when the buy button buys; else the term saying why it does not (greyed, tappable).
    std::string refusalTerm;
    // "Purchased"; empty otherwise.
    std::string stateTerm;
    // For a locked perk, what still keeps it closed, a line a condition (PerkLockLines).
    std::vector<std::string> lockLines;
};
PerkPopupView ViewPerkPopup(const core::ContentSet& content, core::LevelState& level, const core::PlayerState& player,
                            const core::PerkData& perk, core::Refusal refusal);

// The window over a tree for one perk: its icon, name, description and price, and a buy
// button. It pauses the game while open and restores the chosen speed when it closes. The
// purchase goes through the player's operations; a button the budget does not cover is grey
// and its tap says why.
class UIPerkPopup : public engine::ui::Screen {
public:
    UIPerkPopup(core::LevelController& level, core::GameManager& manager, PerkSlot& slot);
    void Buy();

protected:
    void OnClosed() override;

private:
    void Refresh();
    core::LevelController& _level;
    core::PlayerOperations _ops;
    core::GameManager& _manager;
    PerkSlot& _slot;
    engine::ui::Label* _price = nullptr;
    engine::ui::Label* _state = nullptr;
    engine::ui::Label* _reason = nullptr;
    engine::ui::Button* _buy = nullptr;
    bool _restored = false;
};

}  // namespace gameui
