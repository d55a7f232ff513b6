/*
 * Turns one perk's state into texts and flags, then keeps a modal window in step with them.
 * ViewPerkPopup works out what to show without touching a widget, and Refresh copies the answer
 * into the labels and the buy button. Refresh runs at the end of the constructor and again
 * whenever the level reports changed stats. The constructor selects the slot and pauses the game;
 * OnClosed takes both back, also when a successful Buy closes the window.
 */
#include "ui/perks/UIPerkPopup.h"

#include "content/ContentRecords.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "state/GameState.h"
#include "ui/Figures.h"
#include "ui/NumberCulture.h"
#include "ui/news/NewsPerkIcons.h"
#include "ui/perks/PerkLockText.h"
#include "ui/perks/PerkSlot.h"
#include "ui/perks/PerkTreeLayout.h"

#include <fmt/format.h>

namespace gameui {

using namespace engine::ui;
using core::Refusal;

PerkPopupView ViewPerkPopup(const core::ContentSet& content, core::LevelState& level, const core::PlayerState& player,
                            const core::PerkData& perk, Refusal refusal) {
    PerkPopupView v;
    const core::PerkState* state = nullptr;
    for (const auto& s : player.Perks)
        if (s.PerkId == perk.Id()) {
            state = &s;
            break;
        }
    // With no state for the perk the view keeps its defaults, and Refresh then hides price, button
    // and state line without testing valid.
    if (!state) return v;
    v.valid = true;
    v.nameTerm = fmt::format("Perks/{}/Name", perk.Id());
    v.descriptionTerm = fmt::format("Perks/{}/Description", perk.Id());
    float price = SafeFigure(state->GetPrice(player), "perk's price");
    // The cast cuts the fraction before formatting, so a price of 12500.7 shows as 12500 rather
    // than rounding up.
    v.price = fmt::format("${}", FormatWith(static_cast<long long>(price), "N0", NumberCulture::Current()));
    v.showBuy = state->State != core::PerkStateType::Purchased;
    v.refusalTerm = core::RefusalTerm(refusal);
    if (state->State == core::PerkStateType::Purchased) {
        v.stateTerm = "GameScreen/PerkPopup/Purchased";
    } else if (state->State == core::PerkStateType::Blocked) {
        // Refresh takes a non-empty list as the sign of a locked perk. Left empty, it would bring
        // the buy button back for a blocked perk, which is why a general line is added below.
        v.lockLines = PerkLockLines(content, level, player, perk);
        // Every condition holds, but the states are looked at again only once a day.
        if (v.lockLines.empty())
            v.lockLines.push_back(engine::Localization::Main().Translate("GameScreen/PerkPopup/LockedByRules"));
    }
    return v;
}

UIPerkPopup::UIPerkPopup(core::LevelController& level, core::GameManager& manager, PerkSlot& slot)
    : Screen("PerkPopup", Kind::Modal), _level(level), _ops(level, manager), _manager(manager), _slot(slot) {
    auto* panel = Safe()->Add<Panel>(PanelKind::Window, "Window");
    panel->Anchor(0.5f, 0.5f, 1100, 0);
    panel->fitHeight = true;
    auto* col = panel->Add<Column>(Space::S3);
    col->padding = Space::Padding;
    col->Stretch();
    auto* head = col->Add<Row>(Space::S3);
    auto* icon = head->Add<Label>(NewsPerkIconText(NewsPerkIcon(slot.Perk().Icon())), "Icon");
    icon->font = "icons";
    icon->fontSize = 72;
    // Equal sizes and no ellipsis keep the glyph whole: an icon cut short or replaced by dots
    // would mean nothing.
    icon->minFontSize = icon->fontSize;
    icon->ellipsis = false;
    icon->colorRole = ColorRole::Accent;
    icon->wrap = false;
    auto* name = head->Add<Label>(TextRole::Title, "", "Name");
    name->flex = 1;
    name->autoSize = true;
    name->SetTerm(fmt::format("Perks/{}/Name", slot.Perk().Id()));
    auto* close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    close->name = "Close";
    close->GetLabel()->SetTerm("GameScreen/PerkPopup/Close");
    close->Clicked.Add([this] { Close(); });
    auto* desc = col->Add<Label>(TextRole::Body, "", "Description");
    desc->SetTerm(fmt::format("Perks/{}/Description", slot.Perk().Id()));
    _state = col->Add<Label>(TextRole::Label, "", "State");
    _state->colorRole = ColorRole::TextSecondary;
    _reason = col->Add<Label>(TextRole::Label, "", "Reason");
    _reason->colorRole = ColorRole::Bad;
    _reason->Hide();
    auto* foot = col->Add<Row>(Space::S3);
    _price = foot->Add<Label>(TextRole::Number, "", "Price");
    _price->colorRole = ColorRole::Money;
    _price->wrap = false;
    foot->Add<Spacer>();
    _buy = foot->Add<Button>("", Button::Style::Primary);
    _buy->name = "Buy";
    _buy->GetLabel()->SetTerm("GameScreen/PerkPopup/Buy");
    _buy->Clicked.Add([this] { Buy(); });
    // The button hands back the term given to SetRefusal, so the reason appears only after a tap
    // on the grey button.
    _buy->Refused.Add([this](const std::string& why) {
        _reason->SetTerm(why);
        _reason->Show();
    });
    Listen(level.OnStatsChanged, [this] { Refresh(); });
    // Selecting and pausing are each undone once in OnClosed, so a step added here needs its
    // counterpart there.
    slot.SelectPerk();
    _level.SetGameSpeed(core::GameSpeedState::Paused);
    Refresh();
}

void UIPerkPopup::Refresh() {
    PerkPopupView v = ViewPerkPopup(*_manager.Content(), _level.Level(), *_level.Level().Player, _slot.Perk(),
                                    _ops.CanBuyPerk(_slot.Perk().Id()));
    _price->SetText(v.price);
    _price->SetActive(v.showBuy);
    // A purchased or locked perk has no button at all. A perk that is only refused keeps it,
    // because the button itself carries the reason.
    _buy->SetActive(v.showBuy && v.stateTerm.empty() && v.lockLines.empty());
    _buy->SetRefusal(v.refusalTerm);
    if (!v.lockLines.empty()) {
        std::string text;
        // The break goes before each line except the first, so two conditions give two lines with
        // no blank one around them.
        for (const auto& line : v.lockLines) text += (text.empty() ? "" : "\n") + line;
        _state->SetText(text);
        _state->Show();
    } else if (!v.stateTerm.empty()) {
        _state->SetTerm(v.stateTerm);
        _state->Show();
    } else {
        _state->Hide();
    }
}

void UIPerkPopup::Buy() {
    // A purchase that fails leaves the window open and the slot's look alone.
    if (!_ops.BuyPerk(_slot.Perk().Id())) return;
    _slot.SetState(core::PerkStateType::Purchased, false);
    Close();
}

void UIPerkPopup::OnClosed() {
    // A second call must do nothing: restoring the speed again could override one chosen after the
    // window closed.
    if (_restored) return;
    _restored = true;
    _slot.UnselectPerk();
    _level.RestoreGameSpeed();
}

}  // namespace gameui
