#include "ui/menus/UIIndustryChoiseSlot.h"

#include "content/ContentRecords.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"

namespace gameui {

UIIndustryChoiseSlot::UIIndustryChoiseSlot() : Button("", Style::Secondary, engine::ui::ICON_FACTORY) {
    Clicked.Add([this] {
        if (_industry && _onClick) _onClick(_industry->Id());
    });
}

void UIIndustryChoiseSlot::Show(const core::IndustryData& industry, std::function<void(core::IndustryId)> onClick) {
    _industry = &industry;
    _onClick = std::move(onClick);
    name = core::EnumName(industry.Id());
    GetLabel()->SetTerm("Industries/" + core::EnumName(industry.Id()) + "/Title");
    Node::Show();
}

}  // namespace gameui
