#pragma once

#include "engine/ui/Screen.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace core {
class GameManager;
class LevelController;
}  // namespace core

namespace engine::ui {
class Image;
class Label;
class Button;
}  // namespace engine::ui

namespace gameui {

class CameraPanAndZoom;
class PerkSlot;
struct PerkTreeLayout;

// Counts how long the frame rate has stayed under 24 a second; past 2 s the trees give up
// their backdrop for the rest of the level.
class LowFpsWatch {
public:
    static constexpr float LIMIT_SECONDS = 2.0f;
    // One frame of real time; true on the frame that enters low-frame-rate mode.
    bool Frame(float dt);
    bool LowFpsMode() const { return _lowFpsMode; }

private:
    float _lowFpsTimer = 0;
    bool _lowFpsMode = false;
};

// The science and production trees of the level's industry, laid out as the authors placed
// them, seen through a view the player drags and zooms. Each tree keeps its own view while the
// level runs. Slots follow the player's perk states every frame; a tap (not a drag) on a shown
// slot opens the perk popup.
class PerksScreenBehaviour : public engine::ui::Screen {
public:
    PerksScreenBehaviour(core::LevelController& level, core::GameManager& manager, bool isScience = true,
                         std::function<void()> onBack = nullptr);

    void Show(bool isScience);
    // Shown inside another screen's frame (the game screen's content area, below its own perks
    // bar): no header or backdrop of its own, the view kept on the canvas rectangle `frame` gives.
    void EmbedIn(std::function<engine::Rect()> frame);
    bool IsScience() const { return _isScience; }
    CameraPanAndZoom* Camera() const { return _camera; }
    const std::vector<PerkSlot*>& Slots(bool science) const { return science ? _scienceSlots : _productionSlots; }
    PerkSlot* FindSlot(int perkId) const;
    const LowFpsWatch& FpsWatch() const { return _fps; }
    engine::ui::Image* Backdrop() const { return _background; }

    bool Update(float dt) override;
    bool OnBack() override;
    // The perk popup over this screen for a slot of the shown tree (what a tap on it opens).
    engine::ui::Screen* OpenPopup(PerkSlot& slot);

private:
    struct TreeView {
        glm::vec2 position{0};
        float zoom = 0;
        bool stored = false;
    };
    engine::ui::Node* BuildTree(const PerkTreeLayout* layout, std::vector<PerkSlot*>& slots, const char* name);
    void Refresh();
    void StoreCamera();

    core::LevelController& _level;
    core::GameManager& _manager;
    std::function<void()> _onBack;
    std::function<engine::Rect()> _frame;
    engine::ui::Node* _head = nullptr;
    CameraPanAndZoom* _camera = nullptr;
    engine::ui::Image* _background = nullptr;
    engine::ui::Image* _viewShade = nullptr;
    engine::ui::Label* _title = nullptr;
    engine::ui::Button* _scienceTab = nullptr;
    engine::ui::Button* _productionTab = nullptr;
    engine::ui::Node* _scienceTree = nullptr;
    engine::ui::Node* _productionTree = nullptr;
    const PerkTreeLayout* _scienceLayout = nullptr;
    const PerkTreeLayout* _productionLayout = nullptr;
    std::vector<PerkSlot*> _scienceSlots, _productionSlots;
    TreeView _scienceView, _productionView;
    LowFpsWatch _fps;
    bool _isScience = true;
    bool _shownOnce = false;
    glm::vec2 _fittedView{0};
};

}  // namespace gameui
