/*
 * Shows the player's country, date, budget and market share in a bar over the level, with a hint
 * below. The constructor builds the labels once; later calls only change their texts. Figures are
 * refreshed by the level's stats event, while the date is polled in Update. ViewStatusStrip does
 * the formatting apart from the labels, so it needs no screen.
 */
#include "ui/StatusStrip.h"

#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/NumberCulture.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/Figures.h"
#include "ui/Helpers.h"

#include <fmt/format.h>

namespace gameui {

using namespace engine::ui;

StatusStrip::StatusStrip(core::LevelController& level, core::TimeManager& calendar)
    : Screen("StatusStrip"), _level(level), _calendar(calendar) {
    const Theme& theme = Theme::Current();
    auto* bar = Safe()->Add<Panel>(PanelKind::Panel, "TopBar");
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    // The anchors span the full width, so a negative width leaves a margin of space3 on both
    // sides; the height comes from fitHeight.
    bar->size = {-2 * theme.space3, 0};
    bar->position = {0, theme.space3};
    bar->fitHeight = true;
    auto* row = bar->Add<Row>(Space::S4);
    row->Stretch();
    row->padding = Space::S3;
    // The four texts share one setup: a single line that does not wrap, filled in later.
    auto text = [&](const char* name, TextRole role, ColorRole color) {
        auto* l = row->Add<Label>(role, "", name);
        l->colorRole = color;
        l->wrap = false;
        l->autoSize = true;
        return l;
    };
    _country = text("Country", TextRole::Heading, ColorRole::Text);
    _date = text("Date", TextRole::Heading, ColorRole::TextSecondary);
    // The spacer takes the free width and pushes budget and share to the right end.
    row->Add<Spacer>();
    _budget = text("Budget", TextRole::Number, ColorRole::Money);
    _share = text("Share", TextRole::Number, ColorRole::Good);

    auto* hint = Safe()->Add<Label>(TextRole::Caption, "", "Hint");
    hint->anchorMin = {0, 1};
    hint->anchorMax = {1, 1};
    hint->pivot = {0.5f, 1};
    hint->size = {-2 * theme.space4, theme.space6};
    hint->position = {0, -theme.space4};
    hint->hAlign = engine::HAlign::Center;
    hint->autoSize = true;
    hint->SetTerm("CommonUI/LevelShell/Hint");

    Listen(level.OnStatsChanged, [this] { Refresh(); });
    // The event only reports later changes, so the first figures and date are filled in here.
    Refresh();
    Update(0);
}

bool StatusStrip::Update(float) {
    // The date changes between day cycles; the rest follows the stats event.
    if (!_calendar.CurrentDate()) return false;
    const auto& d = *_calendar.CurrentDate();
    std::string date = engine::Localization::Main().Format(
        "{0} {1} {2}", {std::to_string(d.Day), _calendar.GetMonthNameByNumber(d.Month), std::to_string(d.Year)});
    // Update runs often but the date seldom changes, so the label is touched only when the text
    // differs.
    if (date != _shownDate) {
        _shownDate = date;
        _date->SetText(date);
    }
    return false;
}

StatusStripView ViewStatusStrip(const core::LevelState& level) {
    StatusStripView v;
    // Without a player all three texts stay empty.
    if (!level.Player) return v;
    const auto& player = *level.Player;
    v.countryTerm = fmt::format("Countries/{}/Title", core::EnumName(player.CountryId));
    float budget = SafeFigure(player.Budjet, "player's budget");
    // The figure goes through SafeFigure before the cast, because converting a NaN or out-of-range
    // float to an integer is undefined. The cast drops the fraction: 3194.7 becomes 3194, which
    // FormatNumber cuts to 3190.
    v.budget = Helpers::FormatNumber(static_cast<long long>(budget), Helpers::NUMBER_FORMAT_N0);
    float share = SafeFigure(player.GlobalMarketShare, "player's world market share", 1.0f);
    v.share = FormatWith(share, Helpers::NUMBER_FORMAT_P1, Helpers::NumProviderInvariant());
    return v;
}

void StatusStrip::Refresh() {
    // The event may arrive while there is no level or player; the labels then keep their last
    // texts.
    if (!_level.IsCreated() || !_level.Level().Player) return;
    StatusStripView v = ViewStatusStrip(_level.Level());
    _country->SetTerm(v.countryTerm);
    _budget->SetTerm("CommonUI/LevelShell/Budget", {v.budget});
    _share->SetTerm("CommonUI/LevelShell/Share", {v.share});
}

}  // namespace gameui
