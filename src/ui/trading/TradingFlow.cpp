/*
 * Links the country, trading, restrictions and sanctions windows by giving each one callbacks that
 * lead back to this flow. Those callbacks go through Guarded, since a window on the stack may
 * outlive the flow. Separately, sanction answers from the level are queued by OnAnswer and shown
 * one by one by ShowNextAnswer, whatever window is open.
 */
#include "ui/trading/TradingFlow.h"

#include "core/LevelController.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/ScreenStack.h"
#include "ui/trading/SanctionsView.h"
#include "ui/trading/UICountryInfoWindow.h"
#include "ui/trading/UISanctionsWindow.h"
#include "ui/trading/UITradingWindow.h"

#include <fmt/format.h>

namespace gameui {

namespace {
// A callback that runs only while the flow lives.
template <typename F>
auto Guarded(const std::shared_ptr<TradingFlow*>& self, F f) {
    // The shared cell holds just a pointer to the flow, and the flow keeps the lasting reference
    // to it. Once the flow is destroyed, lock fails and the call does nothing.
    return [weak = std::weak_ptr<TradingFlow*>(self), f](auto&&... args) {
        if (auto alive = weak.lock()) f(**alive, std::forward<decltype(args)>(args)...);
    };
}
}  // namespace

// The answer subscription may capture a plain this: it is the last member declared, so it is
// destroyed first, before the queue that OnAnswer fills.
TradingFlow::TradingFlow(core::LevelController& level, core::GameManager& manager, engine::ui::ScreenStack* screens)
    : Node("TradingFlow"),
      _level(level),
      _manager(manager),
      _screens(screens),
      _self(std::make_shared<TradingFlow*>(this)),
      _answerSubscription(level.OnSanctionAnswered,
                          [this](core::CountryId c, core::SanctionsType t, bool r) { OnAnswer(c, t, r); }) {
    size = {0, 0};
}

TradingFlow::~TradingFlow() = default;

// Looked up on each call, because a flow without its own stack depends on where it sits in the
// tree. Null when no screen is above it; the callers then open nothing.
engine::ui::ScreenStack* TradingFlow::Screens() const {
    if (_screens) return _screens;
    for (engine::ui::Node* n = Parent(); n; n = n->Parent())
        if (auto* screen = dynamic_cast<engine::ui::Screen*>(n)) return screen->Stack();
    return nullptr;
}

UICountryInfoWindow* TradingFlow::OpenCountry(core::CountryId country) {
    CountryWindowActions actions;
    // The choice is made at the tap, not when the window opens, so an embargo lifted in between is
    // noticed. It is the home country's embargo on the market that counts, not the reverse.
    actions.onTradingShow = Guarded(_self, [](TradingFlow& flow, core::CountryId c) {
        const core::CountryState* market = flow._level.Level().FindCountry(c);
        const core::CountryState* home = flow._level.Level().FindCountry(flow._level.Level().Player->CountryId);
        if (market && home && home->FindEmbargo(c))
            flow.OpenLiftRestrictions(c);
        else
            flow.OpenTrading(c);
    });
    actions.onSanctionShow = Guarded(_self, [](TradingFlow& flow, core::CountryId c) { flow.OpenSanctions(c); });
    actions.onCitiesShow = Guarded(_self, [](TradingFlow& flow, core::CountryId c) {
        // This close gives the window no follow-up action, so its OnClosed falls back to onClose
        // and OnCountryWindowClosed still runs.
        if (auto* stack = flow.Screens())
            if (auto* w = stack->FindScreen(UICountryInfoWindow::NAME); w && w->IsOpen()) w->Close();
        flow._level.LookAndZoomAtCountry(c);
    });
    actions.onClose = Guarded(_self, [](TradingFlow& flow) {
        if (flow.OnCountryWindowClosed) flow.OnCountryWindowClosed();
    });
    engine::ui::ScreenStack* stack = Screens();
    return stack ? stack->Open<UICountryInfoWindow>(_level, _manager, country, std::move(actions)) : nullptr;
}

UITradingWindow* TradingFlow::OpenTrading(core::CountryId country) {
    auto onClose = Guarded(_self, [](TradingFlow& flow, bool offered, core::CountryId c) {
        // The country window underneath is brought up to date before the outside listener hears of
        // the close.
        flow.RefreshCountryWindow();
        if (flow.OnTradeWindowClosed) flow.OnTradeWindowClosed(offered, c);
    });
    engine::ui::ScreenStack* stack = Screens();
    return stack ? stack->Open<UITradingWindow>(_level, _manager, country, onClose) : nullptr;
}

UICancelRestrictionsWindow* TradingFlow::OpenLiftRestrictions(core::CountryId country) {
    auto onClose = Guarded(_self, [](TradingFlow& flow) { flow.RefreshCountryWindow(); });
    engine::ui::ScreenStack* stack = Screens();
    return stack ? stack->Open<UICancelRestrictionsWindow>(_level, _manager, country, onClose) : nullptr;
}

UISanctionsWindow* TradingFlow::OpenSanctions(core::CountryId country) {
    // The callback brings no country, so it is captured here to return to the same market.
    auto onClose = Guarded(_self, [country](TradingFlow& flow) { flow.OpenCountry(country); });
    engine::ui::ScreenStack* stack = Screens();
    return stack ? stack->Open<UISanctionsWindow>(_level, _manager, country, onClose) : nullptr;
}

void TradingFlow::RefreshCountryWindow() {
    engine::ui::ScreenStack* stack = Screens();
    if (!stack) return;
    if (auto* w = dynamic_cast<UICountryInfoWindow*>(stack->FindScreen(UICountryInfoWindow::NAME))) w->Refresh();
}

void TradingFlow::OnAnswer(core::CountryId country, core::SanctionsType type, bool retaliated) {
    if (!retaliated) return;
    auto& l10n = engine::Localization::Main();
    const std::string name = l10n.Translate(fmt::format("Countries/{}/Title", core::EnumName(country)));
    const std::string caption = l10n.Translate(SanctionsView::CaptionTerm(type));
    const core::CountryState* market = _level.Level().FindCountry(country);
    // A market that is not found counts as no longer trading, which picks the embargo text for an
    // import restriction.
    const bool stillTrades = market && market->CanTrade(_level.Level().Player->CountryId);
    const MessageText text = SanctionsView::Retaliation(type, stillTrades, name, caption);
    // Translated on arrival, so a queued answer keeps the language and trade status of that
    // moment.
    _answers.push_back({caption, l10n.Translate(text.Term, text.Args)});
    ShowNextAnswer();
}

void TradingFlow::ShowNextAnswer() {
    engine::ui::ScreenStack* stack = Screens();
    if (_answers.empty() || !stack) return;
    // If two answers come together, the first opens and the second waits here; closing the first
    // calls this method again and opens the second.
    if (auto* shown = stack->FindScreen(UISanctionResultWindow::ANSWER); shown && shown->IsOpen()) return;
    Answer next = std::move(_answers.front());
    _answers.pop_front();
    auto* w = stack->Open<UISanctionResultWindow>(UISanctionResultWindow::ANSWER, next.title, next.text);
    if (w) w->Keep(engine::Subscription(w->Closed, Guarded(_self, [](TradingFlow& flow) { flow.ShowNextAnswer(); })));
}

}  // namespace gameui
