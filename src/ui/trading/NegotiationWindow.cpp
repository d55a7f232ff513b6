/*
 * Shows a running negotiation and its outcome, with one NegotiationView as the source of state,
 * texts, icon and dots. Begin starts the view from a ticket, Update advances it frame by frame,
 * and OnAnswer or ShowState ends it. Refresh copies the view to the widgets, so a change to the
 * view is followed by a call to it. The ticket is held only while an answer is awaited.
 */
#include "ui/trading/NegotiationWindow.h"

#include "audio/AudioClipNames.h"
#include "audio/AudioManager.h"
#include "core/LevelController.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "ui/trading/WindowFrame.h"

#include <fmt/format.h>

namespace gameui {

using namespace engine::ui;

std::string IconText(char32_t cp) {
    // The icon font's code points all lie in the basic plane: three bytes of UTF-8.
    std::string s;
    // Holds for code points from 0x800 to 0xFFFF; a larger one would spill into the marker bits of
    // the first byte. For example, 0xE90E gives the bytes EE A4 8E.
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

NegotiationWindow::NegotiationWindow(std::string name, core::LevelController& level, core::GameManager& manager,
                                     core::CountryId country, NegotiationView::Turn turn)
    : Screen(std::move(name), Kind::Modal), _level(level), _manager(manager), _country(country), _view(turn) {
    WindowFrame f = WindowFrame::Build(*this, 960);
    _title = f.Title;
    _close = f.Close;
    _close->Clicked.Add([this] { TryClose(); });

    auto* country_ = f.Content->Add<Label>(TextRole::Heading, "", "Country");
    country_->colorRole = ColorRole::TextSecondary;
    country_->autoSize = true;
    country_->hAlign = engine::HAlign::Center;
    country_->SetTerm(fmt::format("Countries/{}/Title", core::EnumName(country)));

    // The icon turns about its centre inside a fixed square, so the column does not move.
    auto* holder = f.Content->Add<Node>("IconHolder");
    holder->size = {160, 160};
    _icon = holder->Add<Label>(TextRole::None, "", "Icon");
    _icon->font = "icons";
    _icon->fontSize = 128;
    _icon->hAlign = engine::HAlign::Center;
    _icon->colorRole = ColorRole::Accent;
    _icon->wrap = false;
    _icon->ellipsis = false;
    // The window's emblem, under the texts that say what is happening.
    _icon->decorative = true;
    _icon->Anchor(0.5f, 0.5f, 160, 160);

    _desc = f.Content->Add<Label>(TextRole::Body, "", "Desc");
    _desc->hAlign = engine::HAlign::Center;
    _desc->fitHeight = true;
    // Last, because it writes through the title, icon, description and close button pointers set
    // above.
    Refresh();
}

// An empty ticket means the request was refused: the view goes straight to failure, without the
// sound that OnAnswer plays.
void NegotiationWindow::Begin(core::NegotiationTicket ticket) {
    _ticket = std::move(ticket);
    if (_ticket) {
        _view.Start(_ticket->Seconds);
    } else {
        _view.Finish(false);
    }
    Refresh();
}

void NegotiationWindow::OnAnswer(bool granted) {
    _view.Finish(granted);
    _ticket.reset();
    audio::AudioManager::PlayInterfaceSound(granted ? audio::AudioClipNames::SOUND_TRADING_SUCCESS
                                                    : audio::AudioClipNames::SOUND_TRADING_FAILURE);
    Refresh();
}

// Processing leaves the window as it is. For the other states the ticket is dropped first, so the
// real negotiation does not go on behind the state shown; no sound is played.
void NegotiationWindow::ShowState(TradingStateType state) {
    if (state == TradingStateType::Processing) return;
    _ticket.reset();
    _view.Finish(state == TradingStateType::Success);
    Refresh();
}

bool NegotiationWindow::Update(float dt) {
    bool moving = Screen::Update(dt);
    if (_view.State() != TradingStateType::Processing) return moving;
    _view.Advance(dt);
    // The sign must match the one in Refresh, or the icon would jump each time the dots change.
    _icon->SetRotation(-_view.IconDegrees());
    // The texts are rebuilt only when the number of dots changes, while the icon turns every
    // frame.
    if (_view.Dots() != _shownDots) Refresh();
    return true;
}

void NegotiationWindow::Refresh() {
    const bool processing = _view.State() == TradingStateType::Processing;
    _title->SetTerm(_view.TitleTerm());
    _shownDots = _view.Dots();
    if (processing) {
        // The dots are added to the translated text, so it is set as plain text here; with three
        // dots it ends in "...".
        _desc->SetText(engine::Localization::Main().Translate(_view.DescTerm()) + std::string(_shownDots, '.'));
    } else {
        _desc->SetTerm(_view.DescTerm());
    }
    _icon->SetText(IconText(_view.Icon()));
    _icon->SetRotation(processing ? -_view.IconDegrees() : 0.0f);
    _icon->SetColorRole(processing                                   ? ColorRole::Accent
                        : _view.State() == TradingStateType::Success ? ColorRole::Good
                                                                     : ColorRole::Bad);
    // The button and the backdrop follow the same condition that TryClose checks for back, so all
    // ways out open together.
    _close->SetInteractable(_view.CanClose());
    closeOnBackdrop = _view.CanClose();
}

void NegotiationWindow::TryClose() {
    if (_view.CanClose() && IsOpen()) Close();
}

void NegotiationWindow::OnClosed() {
    if (!_onClosed) return;
    // Moved out and cleared before the call, so it runs once and may itself set a new callback.
    auto done = std::move(_onClosed);
    _onClosed = nullptr;
    done();
}

bool NegotiationWindow::OnBack() {
    // Back during the negotiation is taken and ignored: the window may not close yet.
    TryClose();
    return true;
}

}  // namespace gameui
