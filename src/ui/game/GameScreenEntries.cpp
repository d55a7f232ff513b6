/*
 * Registers named entries that bring the game screen into a given state. An entry's callback takes
 * the game screen from OpenGame, drives it with navigator steps or shows a country on it, and
 * returns the screen to look at. Popups that the game screen opens itself are then looked up by
 * name on the stack, while the result popup is opened here directly. The order of steps matters,
 * since each button acts on the state the earlier ones left.
 */
#include "ui/game/GameScreenEntries.h"

#include "content/ContentEnums.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "engine/ui/ScreenStack.h"
#include "ui/game/UIGameScreen.h"
#include "ui/game/UIWindows.h"
#include "ui/policy/UIGovernmentScreen.h"
#include "ui/policy/UINationalStandardsWindow.h"

#include <memory>

namespace gameui::game {

namespace {

// Reuses a game screen already on the stack, so entries opened one after another share it. The raw
// pointer is taken before the move, because the unique_ptr is empty afterwards.
UIGameScreen* OpenGame(ScreenContext& c) {
    if (auto* open = dynamic_cast<UIGameScreen*>(c.screens.FindScreen("Game"))) return open;
    auto screen = std::make_unique<UIGameScreen>(c.level, c.manager, GameScreenServices{});
    auto* raw = screen.get();
    c.screens.Push(std::move(screen), false);
    return raw;
}

// The market asked for with --select, else the first one the player may trade with, else the
// first other market.
const core::CountryState* PickedCountry(ScreenContext& c, UIGameScreen& game) {
    // A --select name that yields no id, or an id the level does not have, falls through to the
    // searches below, which go in the order of level.Countries.
    core::LevelState& level = c.level.Level();
    if (auto id = core::EnumFromName<core::CountryId>(c.select))
        if (const core::CountryState* s = level.FindCountry(*id)) return s;
    for (auto& s : level.Countries)
        if (game.Operations().CanOfferTrade(s.CountryId) == core::Refusal::None) return &s;
    for (auto& s : level.Countries)
        if (s.CountryId != level.Player->CountryId) return &s;
    return nullptr;
}

// The market asked for with --select, else the first other market the player may not trade with
// (its panel stands over the ranking and the diagram instead of the trade button).
const core::CountryState* ClosedCountry(ScreenContext& c, UIGameScreen& game) {
    // A selected market is returned even when it allows trade; ShowPicked works out the trade flag
    // for itself.
    core::LevelState& level = c.level.Level();
    if (auto id = core::EnumFromName<core::CountryId>(c.select))
        if (const core::CountryState* s = level.FindCountry(*id)) return s;
    // The player's own country is ruled out first, so that a refusal for it cannot make it the
    // pick.
    for (auto& s : level.Countries)
        if (s.CountryId != level.Player->CountryId &&
            game.Operations().CanOfferTrade(s.CountryId) != core::Refusal::None)
            return &s;
    return nullptr;
}

// Shows the market's panel as a tap on the globe does.
engine::ui::Screen* ShowPicked(ScreenContext& c, UIGameScreen* game, const core::CountryState* s) {
    // With no market, or no content data for it, the game screen is returned without opening a
    // panel.
    if (s)
        if (const core::CountryData* d = c.manager.GetCountry(s->CountryId))
            game->ShowCountryPanel(*d, *s, game->Operations().CanOfferTrade(s->CountryId) == core::Refusal::None);
    return game;
}

using Step = void (*)(GameScreenNavigator&);

// Step is a plain function pointer, so only lambdas without captures fit, and the callback holds
// its own copy after this call has returned.
void Screen(GameScreenRegistry& r, const char* name, const char* what, Step step) {
    r.Register(name, what, [step](ScreenContext& c) -> engine::ui::Screen* {
        UIGameScreen* game = OpenGame(c);
        game->Navigate(step);
        return game;
    });
}

// GameOver comes first, so the tabs and the government button no longer respond under the popup.
void Result(GameScreenRegistry& r, const char* name, const char* what, core::GameResultType result) {
    r.Register(name, what, [result](ScreenContext& c) -> engine::ui::Screen* {
        UIGameScreen* game = OpenGame(c);
        game->Navigator().GameOver();
        auto* popup = c.screens.Open<UIResultPopup>(c.level, c.manager);
        popup->ShowResult(result);
        return popup;
    });
}

}  // namespace

void RegisterGameScreenEntries(GameScreenRegistry& r) {
    r.Register("game", "The game screen over the globe: stats, time controls, country panel, ranking, footer",
               [](ScreenContext& c) -> engine::ui::Screen* { return OpenGame(c); });
    r.Register("game-country", "The game screen with a market picked (--select ID): its panel, the trade button",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   UIGameScreen* game = OpenGame(c);
                   return ShowPicked(c, game, PickedCountry(c, *game));
               });
    r.Register("game-country-closed",
               "The game screen with a market picked that offers no trade (--select ID): its panel over the "
               "ranking and the diagram",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   // When every other market offers trade and none is selected, this shows the
                   // game screen with no panel opened.
                   UIGameScreen* game = OpenGame(c);
                   return ShowPicked(c, game, ClosedCountry(c, *game));
               });
    Screen(r, "game-government", "The government screen with the footer tabs",
           [](GameScreenNavigator& n) { n.GovernmentMainButton(); });
    r.Register("game-national-standards", "The national standards window over the game's government screen",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   UIGameScreen* game = OpenGame(c);
                   game->Navigate([](GameScreenNavigator& n) { n.GovernmentMainButton(); });
                   // The lookup follows the navigation step because it needs the government screen
                   // in place. The cast gives null if the path leads to nothing or to another
                   // type, and the entry then returns null.
                   auto* gov = dynamic_cast<UIGovernmentScreen*>(game->FindPath("GovernmentScreen"));
                   return gov ? static_cast<engine::ui::Screen*>(gov->OpenNationalStandards()) : nullptr;
               });
    Screen(r, "game-central-bank", "The central bank screen; the game pauses", [](GameScreenNavigator& n) {
        // CentralBankButton does nothing unless the government screen is current, so that screen
        // has to be opened first.
        n.GovernmentMainButton();
        n.CentralBankButton();
    });
    Screen(r, "game-science", "The science perks (a placeholder) with the perks statistic",
           [](GameScreenNavigator& n) { n.UpgradeButton(); });
    Screen(r, "game-production", "The production perks (a placeholder) with the perks statistic",
           [](GameScreenNavigator& n) {
               // ProductionTab alone would show the perks but not raise the footer tabs.
               // GovernmentMainButton raises them, and the tab press then moves the selection from
               // Government to Production.
               n.GovernmentMainButton();
               n.ProductionTab();
           });
    Screen(r, "game-news", "The news list (a placeholder)", [](GameScreenNavigator& n) { n.NewsButton(); });
    Screen(r, "game-settings", "The in-game settings: music, sound, new game, save and quit",
           [](GameScreenNavigator& n) { n.SettingsButton(); });
    r.Register("stats-popup", "The player's statistics: charts over the game and the day's budget",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   // The game screen opens the popup itself, so the entry has to find it on the
                   // stack to return it.
                   OpenGame(c)->OpenStatsPopup();
                   return c.screens.FindScreen("StatsPopup");
               });
    r.Register("perks-info", "The information window of the science perks",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   UIGameScreen* game = OpenGame(c);
                   game->Navigate([](GameScreenNavigator& n) { n.UpgradeButton(); });
                   game->OpenPerksInfo();
                   return c.screens.FindScreen("InfoWindow");
               });
    r.Register("rewarded-offer", "The offer of a rewarded advertisement for +1000 budget",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   OpenGame(c)->OpenRewardOffer();
                   return c.screens.FindScreen("RewardedAdWindow");
               });
    Result(r, "result-victory", "The result popup after a victory", core::GameResultType::Victory);
    Result(r, "result-defeat", "The result popup after a defeat", core::GameResultType::Defeat);
    // MakeResultPopupView pairs this result with the defeat title and a text of its own.
    Result(r, "result-default", "The result popup after a bankruptcy (defeat title, default text)",
           core::GameResultType::Default);
}

}  // namespace gameui::game
