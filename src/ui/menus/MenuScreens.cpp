/*
 * Registers the menu scene's pages and windows by name, each with a function that builds its
 * screen on demand. Each function starts from OpenMainMenu, which puts the game state into a known
 * condition and pushes a new main menu; the deeper entries then go on from that menu to the
 * faction grid, the settings or the how-to-play page. They share the manager's game state, so
 * opening an entry overwrites its language, first-launch and restart values. When the menu cannot
 * be opened, the result is null.
 */
#include "ui/menus/MenuScreens.h"

#include "content/ContentSet.h"
#include "core/GameManager.h"
#include "engine/core/NumberCulture.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/ScreenStack.h"
#include "services/StoreReviewService.h"
#include "state/GameState.h"
#include "ui/menus/AutoScrollTitles.h"
#include "ui/menus/UICountryChoiseScreen.h"
#include "ui/menus/UIFractionInfoWindow.h"
#include "ui/menus/UIHowToPlayScreen.h"
#include "ui/menus/UIIndustryChoiseWindow.h"
#include "ui/menus/UIMainMenuScreen.h"
#include "ui/menus/UIMainSettings.h"
#include "ui/menus/UIRatingWindow.h"
#include "ui/menus/UIReviewWindow.h"
#include "ui/menus/UIStartMenuScreen.h"

namespace gameui {

namespace {
// The main menu over the tools' game: in the language the tool chose, as after a first launch,
// with nothing stored and no rating asked for.
UIMainMenuScreen* OpenMainMenu(ScreenContext& c) {
    // A reference to the manager's own state, so the values stay changed after the screen closes.
    // They are set before the menu is built, so that it finds them in place.
    auto& state = c.manager.GameState();
    state.CurrentLanguageIndex = engine::Localization::Main().CurrentLanguageIndex();
    state.IsFirstLaunch = false;
    state.FirstGameCompleted = false;
    state.RestartGame = false;
    // Save, ShowLeaderboard and DeviceLanguageName stay empty here. Calling an empty std::function
    // throws, so code that uses this context has to test them first, as the how-to-play page does
    // with Save.
    MenuContext context;
    context.Manager = &c.manager;
    context.Version = MG_VERSION;
    // The culture is asked for at each call and not captured, so figures follow a culture that is
    // set later.
    context.FormatNumber = [](double value, const char* format) {
        return engine::FormatWith(value, format, engine::NumberCulture::Current());
    };
    context.StoreReview = std::make_shared<services::DesktopStoreReviewService>();
    // The cast gives null if Push returns null or a screen of another type; the functions below
    // test for that null before going deeper.
    return dynamic_cast<UIMainMenuScreen*>(c.screens.Push(std::make_unique<UIMainMenuScreen>(std::move(context))));
}

// Hands a null menu on as null, so a caller can nest this around OpenMainMenu and test just the
// result.
UICountryChoiseScreen* OpenGrid(UIMainMenuScreen* menu) {
    if (!menu) return nullptr;
    auto* grid = menu->StartMenu()->CountryChoise();
    // Refresh only redraws the slots that already exist; OpenWindow is what brings the page up.
    grid->Refresh();
    menu->StartMenu()->OpenWindow(grid);
    return grid;
}

const core::FractionData* Faction(ScreenContext& c, core::FractionId id) { return c.manager.GetFraction(id); }
}  // namespace

void RegisterMenuScreens(GameScreenRegistry& r) {
    r.Register("main-menu", "The main menu: start or continue, leaderboard, how to play, settings",
               [](ScreenContext& c) -> engine::ui::Screen* { return OpenMainMenu(c); });
    r.Register("country-choise", "The faction grid of a new game, playable factions first",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* menu = OpenMainMenu(c);
                   // The grid is a Node and not a Screen, so the menu that holds it is returned in
                   // its place.
                   return OpenGrid(menu) ? menu : nullptr;
               });
    r.Register("fraction-info", "A playable faction's facts (the United States) and its play button",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* grid = OpenGrid(OpenMainMenu(c));
                   auto* f = Faction(c, core::FractionId::US);
                   // OpenInfo takes a reference, so a missing faction has to be ruled out before
                   // the pointer is followed.
                   return grid && f ? static_cast<engine::ui::Screen*>(grid->OpenInfo(*f)) : nullptr;
               });
    r.Register("fraction-info-soon", "A faction that is not playable yet (Kazakhstan): coming soon",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* grid = OpenGrid(OpenMainMenu(c));
                   auto* f = Faction(c, core::FractionId::KZ);
                   return grid && f ? static_cast<engine::ui::Screen*>(grid->OpenInfo(*f)) : nullptr;
               });
    r.Register("industry-choise", "The industries of the United States and the rival counter",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* grid = OpenGrid(OpenMainMenu(c));
                   auto* f = Faction(c, core::FractionId::US);
                   // Goes straight to the industry window, without the information window before
                   // it. The result is also null when the saved factions have no entry for this
                   // one.
                   return grid && f ? static_cast<engine::ui::Screen*>(grid->OpenIndustries(*f)) : nullptr;
               });
    r.Register("settings", "The menu's settings: music, sounds, language", [](ScreenContext& c) -> engine::ui::Screen* {
        auto* menu = OpenMainMenu(c);
        return menu ? static_cast<engine::ui::Screen*>(menu->OpenSettings()) : nullptr;
    });
    r.Register("language-choise", "The language page of the settings", [](ScreenContext& c) -> engine::ui::Screen* {
        auto* menu = OpenMainMenu(c);
        auto* settings = menu ? menu->OpenSettings() : nullptr;
        if (settings) settings->OpenLanguages();
        return static_cast<engine::ui::Screen*>(settings);
    });
    r.Register("how-to-play", "The rules in tabs, with the credits button",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* menu = OpenMainMenu(c);
                   if (menu) menu->StartMenu()->OpenWindow(menu->StartMenu()->HowToPlay());
                   return menu;
               });
    r.Register("replay-tutorials", "The question before the tutorials are shown again, over how to play",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* menu = OpenMainMenu(c);
                   if (!menu) return nullptr;
                   auto* how = menu->StartMenu()->HowToPlay();
                   menu->StartMenu()->OpenWindow(how);
                   // A player who has finished the first walk.
                   c.manager.GameState().CompletedTutorials = {0};
                   // Has to follow the filling of CompletedTutorials: the call returns without
                   // opening a window while that list is empty.
                   how->AskReplayTutorials();
                   // AskReplayTutorials returns nothing, so its window is looked up by name.
                   return c.screens.FindScreen("ReplayTutorials");
               });
    r.Register("credits", "The credits roll, at its start", [](ScreenContext& c) -> engine::ui::Screen* {
        auto* menu = OpenMainMenu(c);
        if (!menu) return nullptr;
        auto* how = menu->StartMenu()->HowToPlay();
        menu->StartMenu()->OpenWindow(how);
        how->Credits()->OpenCredits();
        return menu;
    });
    r.Register("rating", "The five-star rating after a first finished game",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* menu = OpenMainMenu(c);
                   return menu ? static_cast<engine::ui::Screen*>(menu->OpenRating()) : nullptr;
               });
    r.Register("review", "The request for a store review after five stars",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* menu = OpenMainMenu(c);
                   return menu ? static_cast<engine::ui::Screen*>(menu->OpenReview()) : nullptr;
               });
}

}  // namespace gameui
