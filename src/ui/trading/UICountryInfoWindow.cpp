/*
 * Shows one market as a pie with a legend and offers sanctions, trade and cities through callbacks
 * given by the opener. Refresh rebuilds the whole view when the level's stats change, while Update
 * redraws just the diagram on a timer. Closing runs through CloseThen, which stores what is to
 * follow, and OnClosed, which runs it once the window has gone. The close button stays off until
 * the window is fully open.
 */
#include "ui/trading/UICountryInfoWindow.h"

#include "audio/AudioClipNames.h"
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/Helpers.h"
#include "ui/NumberCulture.h"
#include "ui/trading/WindowFrame.h"

#include <fmt/format.h>

#include <cmath>

namespace gameui {

using namespace engine::ui;

namespace {
constexpr float PIE_SIZE = 300;
constexpr float WIDTH = 1120;

// The checks go from the special slices to the rivals' own colours; a competitor who is neither
// the player nor a listed enemy gets the secondary text colour. The const_cast is there to reach
// Level(), and the level is only read.
engine::Color SliceColor(const core::LevelController& level, const MarketSlice& s) {
    const Theme& theme = Theme::Current();
    if (s.IsOthers) return theme.Get(ColorRole::Disabled);
    if (s.IsPlayer) return theme.Get(ColorRole::Player);
    for (const auto& e : const_cast<core::LevelController&>(level).Level().Enemies)
        if (e->CountryId == s.Competitor) {
            const core::ColorData& c = e->Color();
            return engine::Color{c.R, c.G, c.B, 1.0f};
        }
    return theme.Get(ColorRole::TextSecondary);
}
}  // namespace

UICountryInfoWindow::UICountryInfoWindow(core::LevelController& level, core::GameManager& manager,
                                         core::CountryId country, CountryWindowActions actions)
    : Screen(NAME, Kind::Modal), _level(level), _manager(manager), _country(country), _actions(std::move(actions)) {
    WindowFrame f = WindowFrame::Build(*this, WIDTH);
    _title = f.Title;
    _close = f.Close;
    // Not interactable until the window is fully in.
    _close->SetInteractable(false);
    _close->Clicked.Add([this] { CloseByPlayer(); });

    auto* body = f.Content->Add<Row>(Space::S4, "Market");
    body->alignAcross = 0.5f;
    _pie = body->Add<Node>("Diagram");
    _pie->size = {PIE_SIZE, PIE_SIZE};
    auto* ring = _pie->Add<Image>("Ring");
    ring->Stretch();
    ring->radius = PIE_SIZE / 2;
    ring->SetColorRole(ColorRole::Raised);
    _legend = body->Add<Column>(Space::S1, "Legend");
    _legend->flex = 1;

    auto* buttons = f.Content->Add<Row>(Space::S2, "Buttons");
    _sanctions = buttons->Add<Button>("", Button::Style::Secondary, 0xE90E /* gavel */);
    _sanctions->name = "Sanctions";
    _sanctions->flex = 1;
    _sanctions->GetLabel()->SetTerm("CommonUI/CountryPopup/SanctionsButton");
    _sanctions->Clicked.Add([this] {
        _close->SetInteractable(false);
        // The country and the callback are copied, so the stored action does not need this window
        // when it runs. Being set as the follow-up, it also replaces onClose: going on to
        // sanctions is not reported as leaving the country window.
        const core::CountryId c = _country;
        auto show = _actions.onSanctionShow;
        CloseThen([show, c] {
            if (show) show(c);
        });
    });
    _trade = buttons->Add<Button>("", Button::Style::Primary, 0xEBCB /* handshake */);
    _trade->name = "Trade";
    _trade->flex = 1;
    _trade->Clicked.Add([this] {
        // The window stays open beneath the one that trade opens, so closing it is blocked until
        // the next Refresh in the open state.
        _close->SetInteractable(false);
        if (_actions.onTradingShow) _actions.onTradingShow(_country);
    });
    _cities = buttons->Add<Button>("", Button::Style::Secondary, 0xE7F1 /* location_city */);
    _cities->name = "Cities";
    _cities->flex = 1;
    _cities->GetLabel()->SetTerm("CommonUI/CountryPopup/CitiesButton");
    _cities->Clicked.Add([this] {
        // Closing is left to the callback here, unlike for sanctions.
        if (_actions.onCitiesShow) _actions.onCitiesShow(_country);
    });

    Listen(level.OnStatsChanged, [this] { Refresh(); });
    Refresh();
    _close->SetInteractable(false);
}

void UICountryInfoWindow::Refresh() {
    core::PlayerOperations ops(_level, _manager);
    _view = CountryWindowView::Of(_level, ops, _country);
    _title->SetTerm(_view.TitleTerm);
    _trade->SetActive(_view.ShowTrade);
    _trade->GetLabel()->SetTerm(_view.TradeTerm, _view.TradeArgs);
    _trade->SetInteractable(_view.TradeEnabled);
    _sanctions->SetInteractable(_view.SanctionsEnabled);
    _cities->SetInteractable(_view.CitiesEnabled);
    // Stats may change while the window is still coming in; the state check keeps such a refresh
    // from enabling the button before OnOpened does.
    if (GetState() == State::Open) _close->SetInteractable(true);
    RefreshDiagram();
}

void UICountryInfoWindow::RefreshDiagram() {
    // Any redraw restarts the timer, so a refresh from changed stats also puts off the next timed
    // one.
    _sinceDiagram = 0.0f;
    // The pieces are made once and reused, so an unchanged market draws nothing new.
    while (_pieces.size() < _view.Slices.size()) {
        // Pieces and legend entries are added in pairs, so one index serves both lists and the
        // slices.
        const size_t i = _pieces.size();
        auto* piece = _pie->Add<Image>(fmt::format("Slice{}", i));
        piece->Stretch();
        piece->radialFill = true;
        piece->radius = PIE_SIZE / 2;
        _pieces.push_back(piece);
        auto* line = _legend->Add<Row>(Space::S2, fmt::format("Entry{}", i));
        auto* swatch = line->Add<Image>("Swatch");
        swatch->size = {24, 24};
        swatch->radius = 12;
        auto* who = line->Add<Label>(TextRole::Label, "", "Name");
        who->flex = 1;
        who->autoSize = true;
        who->wrap = false;
        auto* rate = line->Add<Label>(TextRole::Number, "", "Rate");
        rate->wrap = false;
        _entries.push_back({line, swatch, who, rate});
    }
    // The share of the circle already used, from 0 to 1. Rates of 0.5, 0.3 and 0.2 start at 0, 0.5
    // and 0.8, which is 0, 3.14 and 5.03 radians.
    float start = 0.0f;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        const bool shown = i < _view.Slices.size();
        // When the market has fewer slices than before, the spare pieces are hidden and kept for
        // later.
        _pieces[i]->SetActive(shown);
        _entries[i].line->SetActive(shown);
        if (!shown) continue;
        const MarketSlice& s = _view.Slices[i];
        const engine::Color color = SliceColor(_level, s);
        _pieces[i]->fillStartRadians = start * 2.0f * 3.14159265f;
        _pieces[i]->fillAmount = s.Rate;
        _pieces[i]->SetColor(color);
        start += s.Rate;
        _entries[i].swatch->SetColor(color);
        if (s.IsOthers)
            _entries[i].name->SetTerm("CommonUI/CountryPopup/DiagramOthers");
        else
            _entries[i].name->SetTerm(fmt::format("Countries/{}/Title", core::EnumName(s.Competitor)));
        _entries[i].name->SetColorRole(s.IsPlayer ? ColorRole::Player : ColorRole::Text);
        _entries[i].rate->SetText(FormatWith(s.Rate, Helpers::NUMBER_FORMAT_P1, Helpers::NumProviderInvariant()));
    }
}

bool UICountryInfoWindow::Update(float dt) {
    bool moving = Screen::Update(dt);
    if (!IsOpen()) return moving;
    // A NaN added once would stay in the sum and make the comparison below false, stopping the
    // timed redraws until a Refresh.
    _sinceDiagram += std::isfinite(dt) ? dt : 0.0f;
    if (_sinceDiagram >= DIAGRAM_SECONDS) {
        core::PlayerOperations ops(_level, _manager);
        // The whole view is computed again, but only the diagram is redrawn; the buttons wait for
        // Refresh.
        _view = CountryWindowView::Of(_level, ops, _country);
        RefreshDiagram();
    }
    return moving;
}

void UICountryInfoWindow::OnOpened() {
    _close->SetInteractable(true);
    if (_actions.onShow) _actions.onShow();
}

void UICountryInfoWindow::CloseByPlayer() {
    audio::AudioManager::PlayInterfaceSound(audio::AudioClipNames::SOUND_COUNTRY_DESELECT);
    CloseThen(_actions.onClose);
}

bool UICountryInfoWindow::OnBack() {
    // Back is the close button, once the window may close.
    if (_close->interactable) CloseByPlayer();
    return true;
}

void UICountryInfoWindow::CloseThen(std::function<void()> then) {
    // Once the window is no longer open, a further request is dropped and the action already
    // stored stands.
    if (!IsOpen()) return;
    // Stored before Close, so that OnClosed finds it however soon it is called.
    _afterClose = std::move(then);
    Close();
}

void UICountryInfoWindow::OnClosed() {
    // Closed some other way (the backdrop): as by the close button.
    auto then = _afterClose ? std::move(_afterClose) : _actions.onClose;
    // A moved-from std::function is not certain to be empty, so it is cleared by hand. This comes
    // before the call, which works on the local copy.
    _afterClose = nullptr;
    if (then) then();
}

}  // namespace gameui
