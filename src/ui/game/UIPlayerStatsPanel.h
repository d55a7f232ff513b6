#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "ui/game/StatsPanelView.h"

#include <array>
#include <functional>
#include <memory>

namespace core {
class LevelController;
}
namespace engine::ui {
class Label;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace gameui::game {

// The player's headline figures under the faction and industry names, each coloured by the way
// it moved since the previous refresh. A tap opens the details (OnDetails, set by the owner).
class UIPlayerStatsPanel : public engine::ui::Panel {
public:
    explicit UIPlayerStatsPanel(std::string name);

    void Init(core::LevelController& level);
    void UpdateStats();
    void UpdateGlobalMarketRate();
    std::function<void()> OnDetails;

    bool HandlesPress() const override { return true; }
    void OnClick(const engine::PointerEvent&) override {
        if (OnDetails) OnDetails();
    }

private:
    core::LevelController* _level = nullptr;
    engine::ui::Label* _faction = nullptr;
    engine::ui::Label* _industry = nullptr;
    std::array<engine::ui::Label*, 6> _figures{};
    StatsFigures _previous;
    engine::Subscription _stats, _rate;
};

// Pause, play and fast: mirror every speed change; a tap records the player's chosen speed.
class UITimeControlPanel : public engine::ui::Panel {
public:
    UITimeControlPanel();
    ~UITimeControlPanel() override;
    // setSpeed applies a speed that is not current yet; select records the player's choice.
    void Init(core::LevelController& level, std::function<void(core::GameSpeedState)> setSpeed,
              std::function<void(core::GameSpeedState)> select);
    void UpdateView(core::GameSpeedState state);

private:
    std::array<engine::ui::Toggle*, 3> _toggles{};
    std::unique_ptr<engine::ui::ToggleGroup> _group;
    core::LevelController* _level = nullptr;
    engine::Subscription _speed;
    bool _updating = false;
};

}  // namespace gameui::game
