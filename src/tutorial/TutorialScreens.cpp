#include "tutorial/TutorialScreens.h"

#include "tutorial/TutorialBaseView.h"
#include "tutorial/TutorialScripts.h"
#include "tutorial/TutorialWidgets.h"
#include "ui/UIModalWindow.h"

#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"

#include <memory>
#include <string>

namespace tutorial {

namespace {
engine::ui::Screen* OpenEntry(gameui::ScreenContext& c, const char* name) {
    const auto* e = gameui::GameScreens().Find(name);
    return e ? e->open(c) : nullptr;
}

// The overlay over the context's screens, open at once, with the game's input switched off.
TutorialBaseView* Overlay(gameui::ScreenContext& c) {
    TutorialBaseView* view = TutorialBaseView::Find(&c.overlays);
    if (!view) view = static_cast<TutorialBaseView*>(c.overlays.AddChild(std::make_unique<TutorialBaseView>()));
    view->SetMainRaycaster(&c.screens);
    view->Activate();
    view->Open(false);
    view->ActivateMainRaycaster(false);
    return view;
}

// A text window as a script shows it, its whole text already typed.
void Text(TutorialBaseView* view, const std::string& term, glm::vec2 pos, bool close, bool accept) {
    engine::RoutineScheduler::Main().Start(view->ModalWindow()->Show(term, glm::vec2{pos.x, -pos.y}, close, accept));
    view->ModalWindow()->SkipTextAnimation();
    view->TransparentButtonSkipText()->Show();
}
}  // namespace

void RegisterTutorialScreens(gameui::GameScreenRegistry& r) {
    r.Register("tutorial-window", "The tutorial's text window over the game screen (the longest text, both buttons)",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   OpenEntry(c, "game");
                   auto* view = Overlay(c);
                   view->Fader()->Show();
                   view->RaycastBlocker()->Show();
                   Text(view, FirstEnterTutorialBehaviour::WINDOW_06_DESC_TERM, {0, 0}, true, true);
                   return view;
               });
    r.Register("tutorial-globe", "The first-launch tutorial's globe step: the globe in a spotlight, the turning hand",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   OpenEntry(c, "game");
                   auto* view = Overlay(c);
                   view->Fader()->Hide();
                   view->RaycastBlocker()->Hide();
                   const glm::vec2 canvas = view->GetCanvas() ? view->GetCanvas()->CanvasSize() : glm::vec2{1920, 1080};
                   const float hole = canvas.y * 0.78f;
                   view->ShowMask(canvas * 0.5f, glm::vec2{hole, hole} * view->uiCameraSize / 23.0f, true);
                   view->RotationHand()->Show();
                   return view;
               });
    r.Register("tutorial-trade", "The first-launch tutorial's trade step: the trade button lifted, the tapping hand",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   c.select = "AM";
                   engine::ui::Screen* game = OpenEntry(c, "game-country");
                   auto* view = Overlay(c);
                   view->Fader()->Show();
                   view->RaycastBlocker()->Show();
                   engine::ui::Node* trade = FindFirst(game, {"Right/Trade", "Trade"});
                   if (trade && trade->ActiveSelf()) {
                       view->ChangeParentTransform(trade);
                       view->ShowTapHand(trade, {0, 20});
                   }
                   Text(view, FirstEnterTutorialBehaviour::WINDOW_05_DESC_TERM, {0, 0}, false, false);
                   return view;
               });
    r.Register("tutorial-government", "The government tutorial's second window under a spotlight on the taxes",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   engine::ui::Screen* game = OpenEntry(c, "game-government");
                   auto* view = Overlay(c);
                   view->RaycastBlocker()->Show();
                   view->Fader()->Hide();
                   engine::ui::Node* target = FindFirst(game, {"GovernmentScreen/CorporateTax", "GovernmentScreen"});
                   if (target) view->ShowMask(target, false);
                   Text(view, GovernmentTutorialBehaviour::WINDOW_02_DESC_TERM, {0, -250}, true, true);
                   return view;
               });
}

}  // namespace tutorial
