/*
 * Registers still pictures of the tutorials, each made by a factory that opens the game screen,
 * puts the overlay above it and sets up one step by hand. No script runs here, so no tutorial is
 * entered as finished; the terms and some helpers come from the script classes. A factory first
 * opens the game window the step needs, then the overlay, then the mask or lifted element, and any
 * text last, because the text window's place depends on what is already shown. When the game
 * screen cannot be opened, the factory returns null.
 */
#include "tutorial/TutorialScreens.h"

#include "tutorial/TutorialBaseView.h"
#include "tutorial/TutorialScripts.h"
#include "tutorial/TutorialWidgets.h"
#include "ui/UIModalWindow.h"
#include "ui/game/UIGameScreen.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"

#include <memory>
#include <string>

namespace tutorial {

using gameui::game::UIGameScreen;

namespace {
// Null both when no "game" entry is registered and when the entry opens something other than a
// UIGameScreen, so callers need one test.
UIGameScreen* OpenGame(gameui::ScreenContext& c) {
    const auto* e = gameui::GameScreens().Find("game");
    return e ? dynamic_cast<UIGameScreen*>(e->open(c)) : nullptr;
}

// The overlay over the context's screens, open at once, with the game's input switched off, as
// a script's OpenOverlay leaves it (the fader and the blocker up).
TutorialBaseView* Overlay(gameui::ScreenContext& c, bool fader = true) {
    // An overlay already in the stack is used again, so a second step does not put another one
    // above it.
    TutorialBaseView* view = TutorialBaseView::Find(&c.overlays);
    if (!view) view = static_cast<TutorialBaseView*>(c.overlays.AddChild(std::make_unique<TutorialBaseView>()));
    // Has to come before ActivateMainRaycaster, which acts on the node set here.
    view->SetMainRaycaster(&c.screens);
    view->Activate();
    view->Open(false);
    view->ActivateMainRaycaster(false);
    view->RaycastBlocker()->Show();
    if (fader) view->Fader()->Show();
    return view;
}

// A text window as a script shows it, its whole text already typed.
void Text(TutorialBaseView* view, const std::string& term, glm::vec2 pos = {0, 0}, bool close = true,
          bool accept = true, const std::vector<engine::ui::Node*>& alsoClear = {}) {
    // Masks, lifted elements and the hand must be in place by now, since WindowPlace steers around
    // them. A script's {0, -250} becomes {0, 250} here, below the centre.
    const glm::vec2 at = view->WindowPlace(glm::vec2{pos.x, -pos.y}, alsoClear);
    engine::RoutineScheduler::Main().Start(view->ModalWindow()->Show(term, at, close, accept));
    // Must follow the start: Show is what puts up the text whose typing this finishes.
    view->ModalWindow()->SkipTextAnimation();
    view->TransparentButtonSkipText()->Show();
}

// A hand shown still where its motion rests (a picture of a looped motion would catch it
// anywhere).
void Still(TutorialHand* hand) {
    hand->Show();
    hand->Stop();
}

// The game screen with Central America's panel, once its trade button has come in.
UIGameScreen* GameWithAmPanel(gameui::ScreenContext& c) {
    UIGameScreen* game = OpenGame(c);
    if (!game) return nullptr;
    const core::CountryData* data = c.manager.GetCountry(core::CountryId::AM);
    const core::CountryState* state = c.level.Level().FindCountry(core::CountryId::AM);
    // Without the country's data or state the game screen is still returned, only without the
    // panel, so a caller cannot take the trade button for granted.
    if (!data || !state) return game;
    game->ShowCountryPanel(*data, *state, true);
    // Advances the screen by hand, at most 60 steps of 0.05 s, 3 seconds in all, and stops as soon
    // as the button is shown.
    for (int i = 0; i < 60 && !game->TradeButtonShown(); ++i) game->Update(0.05f);
    return game;
}

// A text window of a script over the game screen with the fader.
void Window(gameui::GameScreenRegistry& r, const char* name, const char* what, const char* term) {
    // The factory runs later and holds only the pointer, so the term must outlive the registry
    // entry; the callers pass constants of the script classes.
    r.Register(name, what, [term](gameui::ScreenContext& c) -> engine::ui::Screen* {
        if (!OpenGame(c)) return nullptr;
        auto* view = Overlay(c);
        Text(view, term);
        return view;
    });
}

// A perk tree's window, its title lifted above the overlay.
void PerkTree(gameui::GameScreenRegistry& r, const char* name, const char* what, bool science) {
    r.Register(name, what, [science](gameui::ScreenContext& c) -> engine::ui::Screen* {
        UIGameScreen* game = OpenGame(c);
        if (!game) return nullptr;
        // The tree has to be open before the title is looked for, because PerkTreeTitle accepts
        // only an element that is shown.
        game->Navigate([science](auto& n) {
            if (science) {
                n.UpgradeButton();
            } else {
                n.GovernmentMainButton();
                n.ProductionTab();
            }
        });
        auto* view = Overlay(c);
        // Searches the whole canvas, because the title may belong to the game screen's perks bar
        // and not to the tree.
        view->ChangeParentTransform(PerkTreeTutorialBehaviour::PerkTreeTitle(view->GetCanvas()));
        Text(view, science ? PerkTreeTutorialBehaviour::SCIENCE_WINDOW_01_DESC_TERM
                           : PerkTreeTutorialBehaviour::PRODUCTION_WINDOW_01_DESC_TERM);
        return view;
    });
}
}  // namespace

void RegisterTutorialScreens(gameui::GameScreenRegistry& r) {
    // The first-launch walk, step by step.
    Window(r, "tutorial-welcome", "The first-launch tutorial's welcome window over the game screen",
           FirstEnterTutorialBehaviour::WINDOW_01_DESC_TERM);
    r.Register("tutorial-globe", "The first-launch tutorial's globe step: the globe in a spotlight, the turning hand",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   if (!OpenGame(c)) return nullptr;
                   auto* view = Overlay(c, false);
                   // Overlay has just put the blocker up; the script's globe step runs without it,
                   // so it goes away again.
                   view->RaycastBlocker()->Hide();
                   view->ShowGlobeMask();
                   Still(view->RotationHand());
                   return view;
               });
    r.Register("tutorial-zoom", "The first-launch tutorial's zoom step: the globe in a spotlight, the pinching hand",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   if (!OpenGame(c)) return nullptr;
                   auto* view = Overlay(c, false);
                   view->RaycastBlocker()->Hide();
                   view->ShowGlobeMask();
                   Still(view->ZoomingHand());
                   return view;
               });
    Window(r, "tutorial-markets", "The first-launch tutorial's window on the markets' colours, after the zoom",
           FirstEnterTutorialBehaviour::WINDOW_03_DESC_TERM);
    r.Register("tutorial-trade", "The first-launch tutorial's trade step: the trade button lifted, the tapping hand",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   UIGameScreen* game = GameWithAmPanel(c);
                   if (!game) return nullptr;
                   auto* view = Overlay(c);
                   engine::ui::Node* trade = FindFirst(game, {"Right/Trade", "Trade"});
                   // The panel may not have brought the button in; the picture then has the text
                   // alone.
                   if (trade && trade->ActiveSelf()) {
                       view->ChangeParentTransform(trade);
                       view->ShowTapHand(trade, {0, 20});
                       view->TapHand()->Stop();
                   }
                   Text(view, FirstEnterTutorialBehaviour::WINDOW_05_DESC_TERM, {0, 0}, false, false);
                   return view;
               });
    r.Register("tutorial-trading", "The first-launch tutorial's trading window, lifted above the overlay",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   UIGameScreen* game = GameWithAmPanel(c);
                   if (!game) return nullptr;
                   game->OpenTrading();
                   auto* view = Overlay(c);
                   // Searched from the screen stack and not from `game`, because the trading
                   // window is a screen beside it.
                   view->ChangeParentTransform(FindFirst(&c.screens, {"TradingWindow"}));
                   return view;
               });
    Window(r, "tutorial-window", "The first-launch tutorial's window on trade agreements (the longest text)",
           FirstEnterTutorialBehaviour::WINDOW_06_DESC_TERM);

    // One step of each of the others.
    PerkTree(r, "tutorial-science", "The science tutorial: the tree's title lifted, its window", true);
    PerkTree(r, "tutorial-production", "The production tutorial: the tree's title lifted, its window", false);
    r.Register("tutorial-government", "The government tutorial's second window under a spotlight on the taxes",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   UIGameScreen* game = OpenGame(c);
                   if (!game) return nullptr;
                   game->Navigate([](auto& n) { n.GovernmentMainButton(); });
                   auto* view = Overlay(c, false);
                   // The mask comes before the text, so that the window, asked for at 250 below
                   // the centre, is moved if it would cover the lit taxes.
                   GovernmentTutorialBehaviour::MaskOn(*view, game, {"IndividualTax", "CorporateTax", "Taxes"});
                   Text(view, GovernmentTutorialBehaviour::WINDOW_02_DESC_TERM, {0, -250});
                   return view;
               });
    r.Register("tutorial-keyrate", "The key-rate hint under a spotlight on the key rate, with its close button only",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   UIGameScreen* game = OpenGame(c);
                   if (!game) return nullptr;
                   game->Navigate([](auto& n) { n.GovernmentMainButton(); });
                   auto* view = Overlay(c, false);
                   view->ShowMask(FindFirst(game, {"GovernmentScreen/KeyRate", "KeyRate"}), false);
                   // The date is kept clear as well, because the script lights it next with this
                   // same window still up.
                   Text(view, KeyRateTutorialBehaviour::WINDOW_01_DESC_TERM, {0, 250}, true, false,
                        {FindFirst(game, {"GovernmentScreen/Date", "TimePanel"})});
                   return view;
               });
    Window(r, "tutorial-end", "The closing tutorial's window over the game screen",
           EndTutorialBehaviour::WINDOW_01_DESC_TERM);
}

}  // namespace tutorial
