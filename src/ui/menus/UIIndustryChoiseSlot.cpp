/*
 * A reusable button that Show binds to an industry; its click handler, added once at construction,
 * reads the bound record and callback at the moment of the tap, so binding again replaces the
 * action.
 */
#include "ui/menus/UIIndustryChoiseSlot.h"

#include "content/ContentRecords.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "ui/Icons.h"

namespace gameui {

UIIndustryChoiseSlot::UIIndustryChoiseSlot() : Button("", Style::Secondary, engine::ui::ICON_FACTORY) {
    Clicked.Add([this] {
        if (_industry && _onClick) _onClick(_industry->Id());
    });
}

void UIIndustryChoiseSlot::Show(const core::IndustryData& industry, std::function<void(core::IndustryId)> onClick) {
    // Only the address is kept, so the record must outlive the slot's use of it.
    _industry = &industry;
    _onClick = std::move(onClick);
    name = core::EnumName(industry.Id());
    GetLabel()->SetTerm("Industries/" + core::EnumName(industry.Id()) + "/Title");
    // The industry's own icon; the factory for an older record that names none.
    if (auto* icon = GetIcon())
        icon->SetText(industry.Icon().empty() ? engine::EncodeUtf8(engine::ui::ICON_FACTORY)
                                              : Icons::Glyph(industry.Icon()));
    Node::Show();
}

}  // namespace gameui
