/*
 * Draws one faction as a button with an emblem over its icon and a badge for factions that cannot
 * be played yet. Init binds the faction and the tap, and UpdateView then sets the look from the
 * faction's availability, so it has to run after Init.
 */
#include "ui/menus/UICountryChoiseSlot.h"

#include "content/ContentEnums.h"
#include "content/ContentRecords.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "ui/UIFractionEmblem.h"

namespace gameui {

using namespace engine::ui;

UICountryChoiseSlot::UICountryChoiseSlot() : Button("", Style::Secondary, ICON_PUBLIC) {
    _badge = Add<Label>(TextRole::Caption, "", "ComingSoon");
    _badge->Anchor(0.5f, 1.0f, 300, 40, 0, -28);
    _badge->hAlign = engine::HAlign::Center;
    _badge->colorRole = ColorRole::Money;
    _badge->wrap = false;
    _badge->autoSize = true;
    // Keeps the badge from taking the taps meant for the slot beneath it.
    _badge->raycastTarget = false;
    _badge->SetTerm("CommonUI/FractionInfo/AcceptButton/AddedSoon");
    _badge->Hide();
}

void UICountryChoiseSlot::Init(const core::FractionData& fraction, std::function<void()> onClick) {
    _fraction = &fraction;
    name = core::EnumName(fraction.Id());
    Clicked.Add([onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    GetLabel()->SetTerm(fraction.NameTerm());
    // The emblem sits where the button's icon is: the glyph keeps the layout's place, unseen.
    if (auto* icon = GetIcon()) {
        icon->SetColor(engine::Color{0, 0, 0, 0});
        // Made once and then only recoloured. It is 1.15 times the icon size, so an icon of 40
        // gives an emblem of 46.
        if (!_emblem) {
            const float d = Theme::Current().iconSize * 1.15f;
            _emblem = icon->Add<UIFractionEmblem>(d);
            _emblem->Anchor(0.5f, 0.5f, d, d);
        }
        _emblem->SetColors(fraction.Emblem());
    }
}

void UICountryChoiseSlot::UpdateView() {
    // A slot with no faction counts as unavailable. Only the look changes here: the button stays
    // pressable, so the faction's facts can still be opened.
    const bool available = _fraction && _fraction->Available();
    SetStyle(available ? Style::Secondary : Style::Ghost);
    _badge->SetActive(!available);
    if (_emblem) _emblem->SetMuted(!available);
}

}  // namespace gameui
