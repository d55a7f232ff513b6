#include "ui/trading/TradingScreens.h"

#include "content/ContentEnums.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/ScreenStack.h"
#include "ui/trading/SanctionsView.h"
#include "ui/trading/TradingFlow.h"
#include "ui/trading/UICountryInfoWindow.h"
#include "ui/trading/UISanctionsWindow.h"
#include "ui/trading/UITradingWindow.h"

#include <fmt/format.h>

namespace gameui {

namespace {

// The flow that owns the windows lives with the interface's canvas, next to the stacks.
TradingFlow& Flow(ScreenContext& c) {
    engine::ui::Node* root = c.screens.Parent() ? c.screens.Parent() : &c.screens;
    if (auto* existing = dynamic_cast<TradingFlow*>(root->Find("TradingFlow"))) return *existing;
    return *root->Add<TradingFlow>(c.level, c.manager, &c.screens);
}

// The market asked for with --select, else the first that suits.
template <typename Suits>
core::CountryId Pick(ScreenContext& c, Suits suits) {
    if (auto asked = core::EnumFromName<core::CountryId>(c.select)) return *asked;
    core::LevelState& level = c.level.Level();
    for (const auto& e : level.Enemies)
        if (suits(e->CountryId)) return e->CountryId;
    for (const core::CountryState& m : level.Countries)
        if (suits(m.CountryId)) return m.CountryId;
    return level.Enemies.empty() ? level.Player->CountryId : level.Enemies.front()->CountryId;
}

core::CountryId Rival(ScreenContext& c, size_t index) {
    core::LevelState& level = c.level.Level();
    return Pick(
        c, [&](core::CountryId id) { return level.Enemies.size() > index && level.Enemies[index]->CountryId == id; });
}

// A market where the player restricts imports: one is made on the rival when there is none.
core::CountryId Restricted(ScreenContext& c) {
    core::LevelState& level = c.level.Level();
    const core::CountryId id = Rival(c, level.Enemies.size() > 1 ? 1 : 0);
    if (core::CountryState* home = level.FindCountry(level.Player->CountryId); home && !home->FindEmbargo(id))
        home->AddTradeEmbargo(id, 0.1f);
    return id;
}

core::CountryId Tradable(ScreenContext& c) {
    core::PlayerOperations ops(c.level, c.manager);
    return Pick(c, [&](core::CountryId id) { return ops.CanRequestTradeAgreement(id) == core::Refusal::None; });
}

}  // namespace

void RegisterTradingScreens(GameScreenRegistry& r) {
    using engine::ui::Screen;
    r.Register("country-window", "The country window: the market's pie, sanctions, trade and cities",
               [](ScreenContext& c) -> Screen* { return Flow(c).OpenCountry(Rival(c, 0)); });
    r.Register("country-window-lift", "The country window of a market whose imports the player restricts",
               [](ScreenContext& c) -> Screen* { return Flow(c).OpenCountry(Restricted(c)); });
    const std::pair<const char*, TradingStateType> states[] = {{"", TradingStateType::Processing},
                                                               {"-success", TradingStateType::Success},
                                                               {"-failure", TradingStateType::Failure}};
    for (const auto& [suffix, state] : states) {
        const TradingStateType shown = state;
        r.Register(fmt::format("trading-window{}", suffix),
                   fmt::format("The trading window, {}", TradingStateName(state)),
                   [shown](ScreenContext& c) -> Screen* {
                       auto* w = Flow(c).OpenTrading(Tradable(c));
                       if (w) w->ShowState(shown);
                       return w;
                   });
        r.Register(fmt::format("cancel-restrictions-window{}", suffix),
                   fmt::format("The cancel-restrictions window, {}", TradingStateName(state)),
                   [shown](ScreenContext& c) -> Screen* {
                       auto* w = Flow(c).OpenLiftRestrictions(Restricted(c));
                       if (w) w->ShowState(shown);
                       return w;
                   });
    }
    r.Register("sanctions-window", "The sanctions window for a rival's country",
               [](ScreenContext& c) -> Screen* { return Flow(c).OpenSanctions(Rival(c, 0)); });
    r.Register("sanction-answer", "A sanction's answer over the sanctions window (an embargo)",
               [](ScreenContext& c) -> Screen* {
                   const core::CountryId id = Rival(c, 0);
                   Flow(c).OpenSanctions(id);
                   auto& l10n = engine::Localization::Main();
                   const std::string caption =
                       l10n.Translate(SanctionsView::CaptionTerm(core::SanctionsType::ImportRestrictions));
                   const TermText text = SanctionsView::Retaliation(
                       core::SanctionsType::ImportRestrictions, false,
                       l10n.Translate(fmt::format("Countries/{}/Title", core::EnumName(id))), caption);
                   return c.screens.Open<UISanctionResultWindow>(UISanctionResultWindow::ANSWER, caption,
                                                                 l10n.Translate(text.Term, text.Args));
               });
}

}  // namespace gameui
