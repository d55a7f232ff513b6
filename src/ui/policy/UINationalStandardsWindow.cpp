/*
 * Builds a modal window with one slider for the least quality the home market accepts, and passes
 * each slider change straight to the player operations. The constructor lays out the widgets and
 * connects the slider; Show must follow, since it sets the real upper bound and fills the value
 * and bound lines. The figure shown is read back from the player's QCMin, not from the slider, so
 * it tells what the level holds.
 */
#include "ui/policy/UINationalStandardsWindow.h"

#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "core/PolicySliders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "ui/NumberCulture.h"
#include "ui/WindowPanel.h"
#include "ui/policy/SlowSlider.h"

#include <fmt/format.h>

#include <algorithm>

namespace gameui {

using namespace engine::ui;

UINationalStandardsWindow::UINationalStandardsWindow(core::LevelController& level, core::PlayerOperations& operations,
                                                     std::function<void()> save)
    : Screen("NationalStandards", Kind::Modal), _level(level), _operations(operations), _save(std::move(save)) {
    auto* col = AddWindowPanel(*this, 1000).column;

    auto* head = col->Add<Row>(Space::S2);
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm("GameScreen/Goverment/NationalStandardsTitle");
    title->flex = 1;
    auto* close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    close->name = "Close";
    close->SetTooltip("CommonUI/Close");
    close->Clicked.Add([this] { Close(); });

    auto* country = col->Add<Label>(TextRole::Heading, "", "Country");
    // Without a created level or a player the heading stays empty; the slider's handler and Show
    // have no such check and need both.
    if (level.IsCreated() && level.Level().Player)
        country->SetTerm(fmt::format("Countries/{}/Title", core::EnumName(level.Level().Player->CountryId)));
    auto* desc = col->Add<Label>(TextRole::Body, "", "Description");
    desc->colorRole = ColorRole::TextSecondary;
    desc->SetTerm("GameScreen/Goverment/NationalStandardsDesc");

    auto* row = col->Add<Row>(Space::S3, "ValueRow");
    auto* label = row->Add<Label>(TextRole::Body, "", "Label");
    label->SetTerm("GameScreen/Goverment/MinimumQuality");
    label->flex = 1;
    _valueText = row->Add<Label>(TextRole::Number, "", "Value");
    _valueText->colorRole = ColorRole::Money;
    _valueText->fitWidth = true;
    // MAX_VALUE is only the starting upper end; Show replaces it with the bound in force.
    _slider = col->Add<SlowSlider>(core::PolicySliders::NATIONAL_STANDARD.Min, MAX_VALUE,
                                   core::PolicySliders::NATIONAL_STANDARD.Min);
    _slider->name = "Slider";
    _slider->ValueChanged.Add([this](float v) {
        _operations.SetNationalStandard(v);
        ShowValue(_level.Level().Player->QCMin);
    });
    _bound = col->Add<Label>(TextRole::Caption, "", "Bound");
    _bound->colorRole = ColorRole::TextSecondary;
}

void UINationalStandardsWindow::ShowValue(float value) {
    _valueText->SetText(FormatWith(value, "N1", NumberCulture::Current()));
}

void UINationalStandardsWindow::Show(float value, float qcMax) {
    // The lower limit of the clamp keeps the range from turning inside out: qcMax 6 gives 4, while
    // a qcMax below the slider's minimum gives that minimum, leaving a single possible value.
    const float upper = std::clamp(std::min(qcMax, MAX_VALUE), _slider->min, MAX_VALUE);
    _slider->max = upper;
    _bound->SetTerm("GameScreen/Goverment/NationalStandardsBound", {FormatWith(upper, "N1", NumberCulture::Current())});
    // Set with notification: a stored standard above the bound is written back clamped.
    const float before = _slider->Value();
    // The new max must already be set here. With a stored 3.5 and a bound of 2.5, a slider
    // standing elsewhere moves to 2.5 and its handler stores that; one already at 2.5 stays
    // silent, which the next check covers.
    _slider->SetValue(std::min(value, MAX_VALUE));
    if (_slider->Value() == before) {
        // The slider did not move, yet the stored value may lie above the bound.
        _operations.SetNationalStandard(_slider->Value());
    }
    // Needed when the slider did not move, because then its handler has not refreshed the figure.
    ShowValue(_level.Level().Player->QCMin);
    MarkDirty();
}

// Slider moves change the standard at once, but the save callback runs only here, on closing; an
// empty callback is skipped.
void UINationalStandardsWindow::OnClosed() {
    if (_save) _save();
}

}  // namespace gameui
