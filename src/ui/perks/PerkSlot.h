#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

#include <vector>

namespace core {
class PerkData;
}

namespace engine::ui {
class Label;
}

namespace gameui {

class PerkSlot;

// A line from a slot to a slot it opens; drawn when its far slot is not blocked.
struct PerkLine {
    PerkSlot* Perk = nullptr;
    engine::ui::Image* Line = nullptr;
};

// One perk of a tree: a round frame with the perk's icon, in the look of its state for the
// player. Blocked perks are hidden, or drawn as a faint outline where the tree goes on (a
// prerequisite is already shown); the icon tints to a new look over 0.5 s of real time.
class PerkSlot : public engine::ui::Image {
public:
    static constexpr float SIZE = 192;
    static constexpr float TINT_SECONDS = 0.5f;
    // What the slot looks like, besides its state.
    enum class Look { Hidden, Outline, Accessible, Purchased, Selected };

    explicit PerkSlot(const core::PerkData& perk);
    const core::PerkData& Perk() const { return _perk; }

    // Shows a state; with forced = false an unchanged state changes nothing.
    void SetState(core::PerkStateType state, bool forced);
    core::PerkStateType State() const { return _state; }
    // A blocked slot is drawn faintly when the tree leads on to it.
    void SetOutlined(bool outlined);
    Look CurrentLook() const { return _look; }
    // The selection flash while the popup opens, and its end.
    void SelectPerk();
    void UnselectPerk();

    std::vector<PerkLine> perkLines;
    // Shows the lines to slots that are not blocked (faint to an outlined one).
    void UpdateLines();
    engine::Event<PerkSlot&> Tapped;

    bool HandlesPress() const override { return _look != Look::Hidden; }
    void OnClick(const engine::PointerEvent& e) override;
    engine::ui::Label* Icon() const { return _icon; }

    // The icon's colour of a look.
    static engine::Color IconColor(Look look);

private:
    void Draw(bool animate);
    const core::PerkData& _perk;
    engine::ui::Label* _icon = nullptr;
    core::PerkStateType _state = core::PerkStateType::Blocked;
    Look _look = Look::Hidden;
    bool _outlined = false;
    bool _selected = false;
};

}  // namespace gameui
