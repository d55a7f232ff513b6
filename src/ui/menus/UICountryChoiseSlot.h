#pragma once

#include "engine/ui/Button.h"

#include <functional>

namespace core {
class FractionData;
class FractionState;
}  // namespace core

namespace engine::ui {
class Label;
}

namespace gameui {

// One faction of the faction grid: its name over an emblem, and a "coming soon" badge when it
// cannot be played yet. Tapping it opens the faction's information window (also for a faction
// that cannot be played: its facts are still shown).
class UICountryChoiseSlot : public engine::ui::Button {
public:
    UICountryChoiseSlot();

    void Init(const core::FractionData& fraction, std::function<void()> onClick);
    void SetState(const core::FractionState* state) { _state = state; }
    void UpdateView();

    const core::FractionData* Fraction() const { return _fraction; }
    const core::FractionState* State() const { return _state; }
    engine::ui::Label* Badge() const { return _badge; }

private:
    const core::FractionData* _fraction = nullptr;
    const core::FractionState* _state = nullptr;
    engine::ui::Label* _badge = nullptr;
};

}  // namespace gameui
