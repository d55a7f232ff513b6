/*
 * Lays out one news row, an icon beside a date and a text, and fills it from a record and a state.
 * UpdateUI stores both and calls Refresh, which can therefore run again later, as after a language
 * change, without being given them anew.
 */
#include "ui/news/UINewsSlot.h"

#include "content/ContentRecords.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "ui/DateText.h"
#include "ui/news/NewsPerkIcons.h"
#include "ui/news/NewsText.h"

namespace gameui {

using namespace engine::ui;

UINewsSlot::UINewsSlot(const core::TimeManager& calendar) : Panel(PanelKind::Raised, "NewsSlot"), _calendar(calendar) {
    fitHeight = true;
    auto* row = Add<Row>(Space::S3);
    row->Stretch();
    row->padding = Space::S3;
    auto* icon = _icon = row->Add<Label>("", "Icon");
    icon->font = "icons";
    icon->fontSize = 48;
    icon->minFontSize = icon->fontSize;
    icon->ellipsis = false;
    icon->colorRole = ColorRole::Accent;
    icon->wrap = false;
    // The category's picture for the item's own text beside it.
    icon->decorative = true;
    auto* col = row->Add<Column>(Space::S1);
    col->flex = 1;
    _date = col->Add<Label>(TextRole::Caption, "", "Date");
    _date->colorRole = ColorRole::TextSecondary;
    _date->wrap = false;
    _desc = col->Add<Label>(TextRole::Body, "", "Text");
}

void UINewsSlot::UpdateUI(const core::NewsData& data, const core::NewsState& state) {
    // The record is held by address, so it must outlive its use by this row. The state is copied,
    // so later changes to the caller's object do not show here.
    _data = &data;
    _state = state;
    Refresh();
}

void UINewsSlot::Refresh() {
    // A row that was never given an item has nothing to write.
    if (!_data) return;
    NewsTextView v = ViewNewsText(*_data, _state);
    ApplyNewsText(*_desc, v);
    BindDate(*_date, _state.Date);
    _icon->SetText(NewsPerkIconText(NewsPerkIcon(v.iconName)));
}

}  // namespace gameui
