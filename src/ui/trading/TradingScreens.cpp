#include "ui/trading/TradingScreens.h"

#include "content/ContentEnums.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenStack.h"
#include "ui/game/UIGameScreen.h"
#include "ui/trading/SanctionsView.h"
#include "ui/trading/TradingFlow.h"
#include "ui/trading/UICountryInfoWindow.h"
#include "ui/trading/UISanctionsWindow.h"
#include "ui/trading/UITradingWindow.h"

#include <fmt/format.h>

namespace gameui {

namespace {

// The windows open over the game screen from the flow the game screen keeps, as in the game;
// without a game screen, from one that lives with the interface's canvas, next to the stacks.
// The market's panel is up where it offers trade (the trade button then replaces the ranking);
// a picked market without the offer still squeezes the ranking out of the right-hand column,
// so those windows are shown over the world market panel until the column makes room.
TradingFlow& Flow(ScreenContext& c, core::CountryId country) {
    ScreenContext picked = c;
    picked.select = core::EnumName(country);
    const bool offered = core::PlayerOperations(c.level, c.manager).CanOfferTrade(country) == core::Refusal::None;
    if (const auto* game = GameScreens().Find(offered ? "game-country" : "game"))
        if (engine::ui::Screen* screen = game->open(picked))
            if (auto* own = dynamic_cast<TradingFlow*>(screen->Find("TradingFlow"))) return *own;
    engine::ui::Node* root = c.screens.Parent() ? c.screens.Parent() : &c.screens;
    if (auto* existing = dynamic_cast<TradingFlow*>(root->Find("TradingFlow"))) return *existing;
    return *root->Add<TradingFlow>(c.level, c.manager, &c.screens);
}

// The trading window from the game screen's trade button, as a player opens it.
UITradingWindow* OpenTrading(ScreenContext& c, core::CountryId country) {
    TradingFlow& flow = Flow(c, country);
    if (auto* game = dynamic_cast<game::UIGameScreen*>(c.screens.FindScreen("Game"))) {
        // The panel gives way to the trade button first, as it has before a player can tap it.
        game->Update(1.0f);
        game->OpenTrading();
        if (auto* w = dynamic_cast<UITradingWindow*>(c.screens.FindScreen(UITradingWindow::NAME))) return w;
    }
    return flow.OpenTrading(country);
}

// The cancel-restrictions window over the country window it is asked from.
UICancelRestrictionsWindow* OpenLift(ScreenContext& c, core::CountryId country) {
    TradingFlow& flow = Flow(c, country);
    flow.OpenCountry(country);
    return flow.OpenLiftRestrictions(country);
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
               [](ScreenContext& c) -> Screen* {
                   const core::CountryId id = Rival(c, 0);
                   return Flow(c, id).OpenCountry(id);
               });
    r.Register("country-window-lift", "The country window of a market whose imports the player restricts",
               [](ScreenContext& c) -> Screen* {
                   const core::CountryId id = Restricted(c);
                   return Flow(c, id).OpenCountry(id);
               });
    const std::pair<const char*, TradingStateType> states[] = {{"", TradingStateType::Processing},
                                                               {"-success", TradingStateType::Success},
                                                               {"-failure", TradingStateType::Failure}};
    for (const auto& [suffix, state] : states) {
        const TradingStateType shown = state;
        r.Register(fmt::format("trading-window{}", suffix),
                   fmt::format("The trading window, {}", TradingStateName(state)),
                   [shown](ScreenContext& c) -> Screen* {
                       auto* w = OpenTrading(c, Tradable(c));
                       if (w) w->ShowState(shown);
                       return w;
                   });
        r.Register(fmt::format("cancel-restrictions-window{}", suffix),
                   fmt::format("The cancel-restrictions window, {}", TradingStateName(state)),
                   [shown](ScreenContext& c) -> Screen* {
                       auto* w = OpenLift(c, Restricted(c));
                       if (w) w->ShowState(shown);
                       return w;
                   });
    }
    r.Register("sanctions-window", "The sanctions window for a rival's country", [](ScreenContext& c) -> Screen* {
        const core::CountryId id = Rival(c, 0);
        return Flow(c, id).OpenSanctions(id);
    });
    r.Register("sanctions-window-pending",
               "The sanctions window after import restrictions and a freeze of assets: awaiting, applied",
               [](ScreenContext& c) -> Screen* {
                   const core::CountryId id = Rival(c, 0);
                   core::PlayerOperations ops(c.level, c.manager);
                   ops.ApplySanction(id, core::SanctionsType::ImportRestrictions);
                   ops.ApplySanction(id, core::SanctionsType::FreezeAssets);
                   return Flow(c, id).OpenSanctions(id);
               });
    r.Register("sanction-applied", "The message of a sanction just applied (a freeze of assets), by a tap",
               [](ScreenContext& c) -> Screen* {
                   core::PlayerOperations ops(c.level, c.manager);
                   const core::CountryId id = Pick(c, [&](core::CountryId market) {
                       return ops.CanApplySanction(market, core::SanctionsType::FreezeAssets) == core::Refusal::None;
                   });
                   UISanctionsWindow* w = Flow(c, id).OpenSanctions(id);
                   auto* freeze = w ? dynamic_cast<engine::ui::Button*>(
                                          w->Find(SanctionsTypeName(core::SanctionsType::FreezeAssets)))
                                    : nullptr;
                   if (freeze) freeze->Clicked.Raise();
                   return c.screens.FindScreen(UISanctionResultWindow::APPLIED);
               });
    r.Register("sanction-answer", "A sanction's answer over the sanctions window (an embargo)",
               [](ScreenContext& c) -> Screen* {
                   const core::CountryId id = Rival(c, 0);
                   Flow(c, id).OpenSanctions(id);
                   auto& l10n = engine::Localization::Main();
                   const std::string caption =
                       l10n.Translate(SanctionsView::CaptionTerm(core::SanctionsType::ImportRestrictions));
                   const MessageText text = SanctionsView::Retaliation(
                       core::SanctionsType::ImportRestrictions, false,
                       l10n.Translate(fmt::format("Countries/{}/Title", core::EnumName(id))), caption);
                   return c.screens.Open<UISanctionResultWindow>(UISanctionResultWindow::ANSWER, caption,
                                                                 l10n.Translate(text.Term, text.Args));
               });
}

}  // namespace gameui
