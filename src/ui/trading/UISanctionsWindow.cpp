/*
 * Builds the sanctions window of one country and the small message window it opens. Refresh asks
 * the player operations for a fresh view and writes it to the labels and buttons; it runs at
 * construction, when the stats change, on an answer for this country and after a tap. A tap goes
 * through Apply, which takes the type from the view last read, applies it and opens the message on
 * the window's own screen stack.
 */
#include "ui/trading/UISanctionsWindow.h"

#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "ui/trading/WindowFrame.h"

namespace gameui {

using namespace engine::ui;

UISanctionResultWindow::UISanctionResultWindow(std::string name, std::string title, std::string text)
    : Screen(std::move(name), Kind::Modal) {
    WindowFrame f = WindowFrame::Build(*this, 900);
    f.Title->SetText(std::move(title));
    f.Close->Clicked.Add([this] { Close(); });
    auto* body = f.Content->Add<Label>(TextRole::Body, std::move(text), "Text");
    body->fitHeight = true;
    auto* row = f.Content->Add<Row>(Space::S2, "Actions");
    row->Add<Spacer>();
    auto* ok = row->Add<Button>("", Button::Style::Primary, Theme::Current().Icon("check"));
    ok->name = "Accept";
    ok->GetLabel()->SetTerm("CommonUI/ModalWindow/Accept");
    ok->Clicked.Add([this] { Close(); });
}

UISanctionsWindow::UISanctionsWindow(core::LevelController& level, core::GameManager& manager, core::CountryId country,
                                     std::function<void()> onClose)
    : Screen(NAME, Kind::Modal), _level(level), _manager(manager), _country(country), _onClose(std::move(onClose)) {
    WindowFrame f = WindowFrame::Build(*this, 1000);
    _title = f.Title;
    f.Close->Clicked.Add([this] { Close(); });
    auto* hint = f.Content->Add<Label>(TextRole::Caption, "", "Hint");
    hint->colorRole = ColorRole::TextSecondary;
    hint->fitHeight = true;
    hint->SetTerm("CommonUI/Sanctions/Hint");
    // The index ties button, status label and view entry together. The button's name comes from
    // casting i to the type, while Apply takes the type from entry i of the view, so the two
    // orders have to agree.
    for (size_t i = 0; i < 3; ++i) {
        auto* line = f.Content->Add<Column>(Space::S1);
        line->alignAcross = 0.0f;
        auto* b = line->Add<Button>("", Button::Style::Secondary);
        b->name = SanctionsTypeName(static_cast<core::SanctionsType>(i));
        b->Clicked.Add([this, i] { Apply(i); });
        _buttons[i] = b;
        auto* status = line->Add<Label>(TextRole::Caption, "", b->name + "Status");
        status->colorRole = ColorRole::TextSecondary;
        status->fitHeight = true;
        _status[i] = status;
    }
    // Whether the answer was good or bad makes no difference here: Refresh reads the availability
    // again either way.
    Listen(level.OnSanctionAnswered, [this](core::CountryId c, core::SanctionsType, bool) {
        if (c == _country) Refresh();
    });
    Listen(level.OnStatsChanged, [this] { Refresh(); });
    Refresh();
}

void UISanctionsWindow::Refresh() {
    core::PlayerOperations ops(_level, _manager);
    _view = SanctionsView::Of(ops, _country);
    _title->SetTerm(_view.TitleTerm);
    for (size_t i = 0; i < 3; ++i) {
        const auto& b = _view.Buttons[i];
        _buttons[i]->GetLabel()->SetTerm(b.CaptionTerm);
        _buttons[i]->SetInteractable(b.Enabled);
        // An empty term means there is nothing to explain, so the label is hidden and its old term
        // stays unseen.
        _status[i]->SetActive(!b.StatusTerm.empty());
        if (!b.StatusTerm.empty()) _status[i]->SetTerm(b.StatusTerm);
    }
}

void UISanctionsWindow::Apply(size_t index) {
    const core::SanctionsType type = _view.Buttons[index].Type;
    core::PlayerOperations ops(_level, _manager);
    // The button goes grey before anything else, so a second tap finds it disabled.
    _buttons[index]->SetInteractable(false);
    // A refused sanction opens no message; Refresh sets the button greyed above back to what the
    // operations now allow.
    if (!ops.ApplySanction(_country, type)) {
        Refresh();
        return;
    }
    auto& l10n = engine::Localization::Main();
    // Translated into a copy first, because Refresh below replaces _view.
    const std::string country = l10n.Translate(_view.TitleTerm);
    const std::string caption = l10n.Translate(SanctionsView::CaptionTerm(type));
    const MessageText message = SanctionsView::Applied(type, country, caption);
    Refresh();
    if (ScreenStack* stack = Stack())
        stack->Open<UISanctionResultWindow>(UISanctionResultWindow::APPLIED, caption,
                                            l10n.Translate(message.Term, message.Args));
}

void UISanctionsWindow::OnClosed() {
    if (!_onClose) return;
    // The callback leaves the member before it runs, so a second OnClosed finds nothing to call.
    auto done = std::move(_onClose);
    _onClose = nullptr;
    done();
}

}  // namespace gameui
