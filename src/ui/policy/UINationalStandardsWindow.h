#pragma once

#include "engine/ui/Screen.h"

#include <functional>

namespace core {
class LevelController;
class PlayerOperations;
}  // namespace core

namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui

namespace gameui {

// The national standard: the least quality a product needs to be sold in the home market. Its
// slider reaches to the best quality any competitor offers now, and never beyond MAX_VALUE; an
// earlier standard above that bound is brought down to it as the window opens.
class UINationalStandardsWindow : public engine::ui::Screen {
public:
    static constexpr float MAX_VALUE = 4.0f;

    UINationalStandardsWindow(core::LevelController& level, core::PlayerOperations& operations,
                              std::function<void()> save);
    // Bounds the slider by min(qcMax, MAX_VALUE) and puts it at min(value, MAX_VALUE); a value
    // the bound cuts is written back to the player's standard.
    void Show(float value, float qcMax);
    engine::ui::Slider* GetSlider() const { return _slider; }

protected:
    void OnClosed() override;

private:
    void ShowValue(float value);
    core::LevelController& _level;
    core::PlayerOperations& _operations;
    std::function<void()> _save;
    engine::ui::Slider* _slider = nullptr;
    engine::ui::Label* _valueText = nullptr;
    engine::ui::Label* _bound = nullptr;
};

}  // namespace gameui
