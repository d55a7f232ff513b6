/*
 * Lays out a modal window with a grid of industry slots and a stepper for the number of rivals,
 * which works on an integer owned by the caller. Show fills the slots from a faction's state and
 * gives each one a callback that adds the current count to the tapped industry. The stepper
 * changes the caller's integer in place and ends in UpdateCounter, which keeps the label and the
 * two buttons in step with it. Both the close button and back go through OnBack.
 */
#include "ui/menus/UIIndustryChoiseWindow.h"

#include "content/ContentSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/ui/Theme.h"
#include "state/GameState.h"
#include "ui/WindowPanel.h"
#include "ui/menus/UIIndustryChoiseSlot.h"

#include <algorithm>

namespace gameui {

using namespace engine::ui;

UIIndustryChoiseWindow::UIIndustryChoiseWindow(int& enemiesAmount, std::function<void()> onClose)
    : Screen("IndustryChoise", Kind::Modal), _enemiesAmount(enemiesAmount), _onClose(std::move(onClose)) {
    // Clamps the caller's own variable, not a copy: a count of 0 comes in as 4, and 12 as 8.
    _enemiesAmount = std::clamp(_enemiesAmount, MIN_ENEMIES, MAX_ENEMIES);
    closeOnBackdrop = false;

    auto* col = AddWindowPanel(*this, 1400).column;

    auto* head = col->Add<Row>(Space::S2);
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm("CommonUI/IndustryChoise/Title");
    title->flex = 1;
    auto* close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    close->name = "Close";
    close->SetTooltip("CommonUI/Close");
    close->Clicked.Add([this] { OnBack(); });

    _slotsParent = col->Add<Table>(3, Space::S2, Space::S2, "Industries");
    _slotsParent->columnFlex = {1, 1, 1};
    _slotsParent->minRowHeight = 120;

    auto* rivals = col->Add<Row>(Space::S3, "Rivals");
    rivals->justify = 0.5f;
    auto* label = rivals->Add<Label>(TextRole::Heading, "", "Label");
    label->SetTerm("CommonUI/IndustryChoise/Rivals");
    _decrease = rivals->Add<Button>("", Button::Style::Secondary, ICON_REMOVE);
    _decrease->name = "Decrease";
    _decrease->SetTooltip("CommonUI/IndustryChoise/FewerRivals");
    _decrease->Clicked.Add([this] { Decrease(); });
    _counter = rivals->Add<Label>(TextRole::Number, "", "Count");
    _counter->hAlign = engine::HAlign::Center;
    _counter->colorRole = ColorRole::Money;
    _counter->size.x = 80;
    _increase = rivals->Add<Button>("", Button::Style::Secondary, ICON_ADD);
    _increase->name = "Increase";
    _increase->SetTooltip("CommonUI/IndustryChoise/MoreRivals");
    _increase->Clicked.Add([this] { Increase(); });
    // Needs the label and both buttons to exist, so it comes last.
    UpdateCounter();
}

void UIIndustryChoiseWindow::Show(const core::FractionState& state, const core::ContentSet& content,
                                  std::function<void(core::IndustryId, int)> onClick) {
    // Slots are reused between calls; hiding them all first covers the ones a shorter list would
    // leave showing.
    for (auto* slot : _slots) slot->Hide();
    // One callback shared by the lambdas of all the slots, instead of a copy in each.
    auto shared = std::make_shared<std::function<void(core::IndustryId, int)>>(std::move(onClick));
    size_t i = 0;
    for (const auto& industryState : state.Industries) {
        const core::IndustryData* industry = content.GetIndustry(industryState.IndustryId);
        // i advances only for industries the content knows, so an unknown id leaves no gap in the
        // grid.
        if (!industry) continue;
        if (i == _slots.size()) _slots.push_back(_slotsParent->Add<UIIndustryChoiseSlot>());
        // The count is read when the slot is tapped, not when it was shown.
        _slots[i]->Show(*industry, [this, shared](core::IndustryId id) {
            if (*shared) (*shared)(id, _enemiesAmount);
        });
        ++i;
    }
}

void UIIndustryChoiseWindow::Increase() {
    if (_enemiesAmount < MAX_ENEMIES) ++_enemiesAmount;
    UpdateCounter();
}

void UIIndustryChoiseWindow::Decrease() {
    if (_enemiesAmount > MIN_ENEMIES) --_enemiesAmount;
    UpdateCounter();
}

void UIIndustryChoiseWindow::UpdateCounter() {
    _counter->SetText(std::to_string(_enemiesAmount));
    _increase->SetInteractable(_enemiesAmount < MAX_ENEMIES);
    _decrease->SetInteractable(_enemiesAmount > MIN_ENEMIES);
}

bool UIIndustryChoiseWindow::OnBack() {
    // _onClose belongs to this path alone; picking an industry neither closes the window here nor
    // calls it.
    Close();
    if (_onClose) _onClose();
    return true;
}

}  // namespace gameui
