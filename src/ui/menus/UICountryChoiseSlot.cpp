#include "ui/menus/UICountryChoiseSlot.h"

#include "content/ContentEnums.h"
#include "content/ContentRecords.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"

namespace gameui {

using namespace engine::ui;

UICountryChoiseSlot::UICountryChoiseSlot() : Button("", Style::Secondary, ICON_PUBLIC) {
    _badge = Add<Label>(TextRole::Caption, "", "ComingSoon");
    _badge->Anchor(0.5f, 1.0f, 300, 40, 0, -28);
    _badge->hAlign = engine::HAlign::Center;
    _badge->colorRole = ColorRole::Money;
    _badge->wrap = false;
    _badge->autoSize = true;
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
}

void UICountryChoiseSlot::UpdateView() {
    const bool available = _fraction && _fraction->Available();
    SetStyle(available ? Style::Secondary : Style::Ghost);
    _badge->SetActive(!available);
    if (auto* icon = GetIcon()) icon->SetColorRole(available ? ColorRole::Accent : ColorRole::Disabled);
}

}  // namespace gameui
