/*
 * Draws one perk as a round icon whose look follows three inputs: its state, its outline flag and
 * whether it is selected. The setters change one input and call Draw, which picks the look, sets
 * frame, tint and visibility, and updates the lines to other slots. Those lines also depend on the
 * slots at their far ends, so after a change to several slots UpdateLines has to run again once
 * all of them are settled.
 */
#include "ui/perks/PerkSlot.h"

#include "content/ContentRecords.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "ui/news/NewsPerkIcons.h"

namespace gameui {

using namespace engine::ui;

PerkSlot::PerkSlot(const core::PerkData& perk) : Image(std::to_string(perk.Id())), _perk(perk) {
    raycastTarget = true;
    size = {SIZE, SIZE};
    pivot = {0.5f, 0.5f};
    // Half the side as the corner radius turns the square into a circle.
    radius = SIZE / 2;
    borderWidth = 4;
    SetTooltip("Perks/" + std::to_string(perk.Id()) + "/Name");
    _icon = Add<Label>(NewsPerkIconText(NewsPerkIcon(perk.Icon())), "Icon");
    _icon->font = "icons";
    _icon->fontSize = 104;
    _icon->wrap = false;
    _icon->hAlign = engine::HAlign::Center;
    _icon->Stretch();
    // The first look is set without a tween. A new slot is blocked and not outlined, so it starts
    // hidden.
    Draw(false);
}

engine::Color PerkSlot::IconColor(Look look) {
    const Theme& t = Theme::Current();
    switch (look) {
        case Look::Accessible:
            return t.Get(ColorRole::Accent);
        case Look::Purchased:
            return t.Get(ColorRole::OnAccent);
        case Look::Selected:
            return t.Get(ColorRole::Text);
        case Look::Outline:
        case Look::Hidden:
            return t.Get(ColorRole::Disabled);
    }
    return t.Get(ColorRole::Text);
}

void PerkSlot::SetState(core::PerkStateType state, bool forced) {
    if (!forced && state == _state) return;
    _state = state;
    Draw(true);
}

void PerkSlot::SetOutlined(bool outlined) {
    if (outlined == _outlined) return;
    _outlined = outlined;
    // In another state the flag does not affect the look; it is only kept, and counts once the
    // slot is drawn as blocked.
    if (_state == core::PerkStateType::Blocked) Draw(true);
}

void PerkSlot::Draw(bool animate) {
    using core::PerkStateType;
    // The first match wins: selection covers every state, and the outline flag matters only for a
    // slot that is neither purchased nor accessible.
    Look look = _selected                             ? Look::Selected
                : _state == PerkStateType::Purchased  ? Look::Purchased
                : _state == PerkStateType::Accessible ? Look::Accessible
                : _outlined                           ? Look::Outline
                                                      : Look::Hidden;
    _look = look;
    SetActive(look != Look::Hidden);
    alpha = look == Look::Outline ? 0.45f : 1.0f;
    switch (look) {
        case Look::Purchased:
            colorRole = ColorRole::Accent;
            borderRole = ColorRole::Money;
            break;
        case Look::Selected:
            colorRole = ColorRole::Raised;
            borderRole = ColorRole::Text;
            break;
        case Look::Accessible:
            colorRole = ColorRole::Raised;
            borderRole = ColorRole::Accent;
            break;
        default:
            colorRole = ColorRole::Panel;
            borderRole = ColorRole::Border;
            break;
    }
    UpdateLines();
    // A tint still running would go on writing its colour over the new one, so it is stopped
    // before the colour is set in either way.
    KillTweens(_icon);
    engine::Color to = IconColor(look);
    if (animate)
        TweenTextColor(_icon, to, TINT_SECONDS);
    else
        _icon->SetColor(to);
    MarkDirty();
}

void PerkSlot::UpdateLines() {
    using core::PerkStateType;
    // A blocked slot draws no line; a shown one draws those to slots that are not blocked.
    for (auto& line : perkLines) {
        if (!line.Line || !line.Perk) continue;
        bool shown = (_state != PerkStateType::Blocked) && line.Perk->State() != PerkStateType::Blocked;
        // Reads the look the far slot was last drawn with, so that slot's outline must be set
        // first. A far slot that is blocked and not outlined gets no line.
        line.Line->SetActive(shown || (_state != PerkStateType::Blocked && line.Perk->CurrentLook() == Look::Outline));
        line.Line->alpha = shown ? 1.0f : 0.35f;
    }
}

void PerkSlot::SelectPerk() {
    // A repeated call must not restart the tint.
    if (_selected) return;
    _selected = true;
    Draw(true);
}

void PerkSlot::UnselectPerk() {
    if (!_selected) return;
    _selected = false;
    Draw(true);
}

void PerkSlot::OnClick(const engine::PointerEvent&) { Tapped.Raise(*this); }

}  // namespace gameui
