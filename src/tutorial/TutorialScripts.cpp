/*
 * Plays the individual tutorials as coroutines over the game: each takes the screen, walks through
 * text windows, spotlights, lifted elements and waits, and gives the game back with Finish or
 * Complete. The first-launch walk also steers the globe through the callbacks in _globe, each
 * tested before it is called, since a host may leave them empty. The perk tree, government and
 * closing scripts call Pause before OpenOverlay, and Finish then restores the speed; the key-rate
 * hint keeps and restores the speed itself. Elements of the interface are found by path when a
 * step needs them.
 */
#include "tutorial/TutorialScripts.h"

#include "tutorial/TutorialBaseView.h"
#include "tutorial/TutorialNames.h"
#include "tutorial/TutorialWidgets.h"
#include "ui/UIModalWindow.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "state/GameState.h"

#include <algorithm>
#include <cmath>

namespace tutorial {

using engine::ui::Node;

// The paths are tried in order of preference, and a hidden element counts as found.
Node* FindFirst(Node* root, const std::vector<std::string>& paths) {
    if (!root) return nullptr;
    for (const auto& p : paths) {
        if (Node* n = root->FindPath(p)) return n;
    }
    return nullptr;
}

// A hidden match does not end the search: the next path is tried, so a visible element further
// down the list wins.
Node* FindShown(Node* root, const std::vector<std::string>& paths) {
    if (!root) return nullptr;
    for (const auto& p : paths) {
        if (Node* n = root->FindPath(p); n && n->ActiveInHierarchy()) return n;
    }
    return nullptr;
}

namespace {
// The interface root a screen sits in (its canvas), so windows opened next to it are found.
Node* RootOf(Node* n) {
    if (!n) return nullptr;
    if (auto* canvas = n->GetCanvas()) return canvas;
    while (n->Parent()) n = n->Parent();
    return n;
}

// The signed difference of two angles in degrees, in (-180, 180].
float AngleDelta(float a, float b) {
    // fmod keeps the sign of a - b, so d lies between -360 and 360 and one correction is enough.
    // Turning from 350 to 10 gives 10 - 350 = -340, and adding 360 makes it 20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

// ---------------------------------------------------------------------------------------------

FirstEnterTutorialBehaviour::FirstEnterTutorialBehaviour(core::GameManager& m, core::LevelController* l,
                                                         TutorialBaseView* v, Node* gameScreen, TutorialGlobe globe,
                                                         std::function<void()> showAmPanel)
    : TutorialBehaviourBase(m, l, v),
      _gameScreen(gameScreen),
      _globe(std::move(globe)),
      _showAmPanel(std::move(showAmPanel)) {}

int FirstEnterTutorialBehaviour::TutorialId() const { return TutorialNames::FIRST_ENTER; }

bool FirstEnterTutorialBehaviour::IsApplicable(const core::GameState& state) const {
    return state.Level && state.Level->FractionId == core::FractionId::US;
}

Node* FirstEnterTutorialBehaviour::TradeButton() const { return FindFirst(_gameScreen, {"Right/Trade", "Trade"}); }

// Returns the window only while it is open, so the same call finds the element to lift and tells
// the waiting step that it was closed. It searches from the interface root, since the window opens
// beside the game screen and not inside it.
Node* FirstEnterTutorialBehaviour::TradingWindow() const {
    Node* root = RootOf(_gameScreen);
    Node* w = FindFirst(root, {"Screens/TradingWindow", "TradingWindow"});
    auto* screen = dynamic_cast<engine::ui::Screen*>(w);
    return screen && screen->IsOpen() ? screen : nullptr;
}

engine::Routine FirstEnterTutorialBehaviour::Tutorial_Coroutine() {
    _step = 1;
    core::LevelController* level = _level;
    // A plain WaitUntil, which does not take back: the overlay is not up yet. Without a level the
    // wait ends at once.
    co_await engine::WaitUntil([level] { return !level || level->Level().DaysFromStart >= 1; });

    // Two words of welcome over the running game.
    _step = 3;
    OpenOverlay();
    co_await Await(TextWindow(WINDOW_01_DESC_TERM));
    co_await Await(TextWindow(WINDOW_02_DESC_TERM));

    // Turn the globe: the globe in a round spotlight, the hand swinging across it.
    _step = 4;
    CloseWindowStep(true);
    if (_globe.LockZooming) _globe.LockZooming(true);
    _view->ShowGlobeMask();
    // With the blocker up, the player's drag could not reach the globe under the overlay.
    _view->RaycastBlocker()->Hide();
    _view->RotationHand()->Show();
    _view->RotationHand()->Play();
    const float startYaw = _globe.PivotYawDegrees ? _globe.PivotYawDegrees() : 0.0f;
    {
        TutorialGlobe* g = &_globe;
        co_await WaitUntilOrBack([g, startYaw] {
            // A globe without these callbacks cannot report a turn, so the step passes at once
            // instead of waiting for ever. Otherwise the net angle from startYaw counts, and the
            // step ends only when the panning has stopped too, not in the middle of a drag.
            if (!g->PivotYawDegrees || !g->IsPanned) return true;
            return std::fabs(AngleDelta(g->PivotYawDegrees(), startYaw)) >= TURN_DEGREES && !g->IsPanned();
        });
    }

    // Zoom in.
    _step = 5;
    _view->RotationHand()->Stop();
    _view->RotationHand()->Hide();
    if (_globe.LockZooming) _globe.LockZooming(false);
    _view->ZoomingHand()->Show();
    _view->ZoomingHand()->Play();
    {
        TutorialGlobe* g = &_globe;
        co_await WaitUntilOrBack([g] {
            if (!g->OrthographicSize || !g->IsZooming) return true;
            // The orthographic size shrinks as the view comes nearer, so the goal is reached from
            // above; here too the movement must have ended.
            return g->OrthographicSize() <= ZOOM_TARGET && !g->IsZooming();
        });
    }
    _step = 6;
    // Back may have ended the wait early, and a gesture can go past the goal, so the size is set
    // exactly for the steps that follow.
    if (_globe.SetOrthographicSize) _globe.SetOrthographicSize(ZOOM_TARGET);
    _view->ZoomingHand()->Stop();
    _view->ZoomingHand()->Hide();
    _view->HideMask();
    _view->RaycastBlocker()->Show();
    _view->Fader()->Show();
    co_await Await(TextWindow(WINDOW_03_DESC_TERM));
    co_await Await(TextWindow(WINDOW_04_DESC_TERM));

    // The globe turns to Central America by itself, which lights up.
    _step = 7;
    CloseWindowStep(true);
    // Both gestures stay locked until step 9, so the player cannot pull the globe away while it
    // turns.
    if (_globe.LockPanning) _globe.LockPanning(true);
    if (_globe.LockZooming) _globe.LockZooming(true);
    if (_level) {
        _level->LookAtCountry(core::CountryId::AM);
        _level->HighlightSelectedCountry(core::CountryId::AM);
    }
    // This wait does not take back: a press made during it stays counted and ends the tap wait
    // that follows.
    co_await engine::WaitForSecondsRealtime(2.0f);

    // A tap anywhere opens its panel.
    _step = 8;
    _view->RaycastBlocker()->Hide();
    TapArea* anywhere = _view->TransparentButton();
    // Clearing drops the listeners, so it must come before both the handler below and the one
    // WaitForTap adds. One tap then reaches both: the first opens the panel, the second ends the
    // step.
    anywhere->Clicked.Clear();
    {
        auto* show = &_showAmPanel;
        anywhere->Clicked.Add([show] {
            if (*show) (*show)();
        });
    }
    anywhere->Show();
    co_await Await(WaitForTap(anywhere->Clicked));

    _step = 9;
    anywhere->Hide();
    // The handler points to a member of this script, so it must not stay on the shared layer.
    anywhere->Clicked.Clear();
    if (_globe.ResetSelectedColor) _globe.ResetSelectedColor();
    _view->Fader()->Show();
    _view->RaycastBlocker()->Show();
    if (_globe.LockPanning) _globe.LockPanning(false);
    if (_globe.LockZooming) _globe.LockZooming(false);
    co_await engine::WaitForSecondsRealtime(0.5f);

    // The trade button, above the overlay with the hand on it.
    _step = 10;
    Node* trade = TradeButton();
    _view->ChangeParentTransform(trade);
    _view->ShowTapHand(trade, {0, 20});
    _view->TransparentButtonSkipText()->Show();
    // With no button to press, the routine ends at once and the window stays up; what ends the
    // step is the trade button itself.
    co_await Await(TextWindow(WINDOW_05_DESC_TERM, {0, 0}, false, false));
    _step = 11;
    _view->TransparentButton()->Hide();
    // WaitForTap listens on the button's own event, beside whatever the game does on the click. If
    // the element is missing or is not a button there is no event to wait for, and the walk goes
    // on after one frame.
    if (auto* button = dynamic_cast<engine::ui::Button*>(trade)) {
        co_await Await(WaitForTap(button->Clicked));
    } else {
        co_await engine::NextFrame();
    }

    // The trading window, above the overlay, for as long as it is open.
    _step = 12;
    _view->ModalWindow()->Hide();
    _view->TapHand()->Stop();
    _view->TapHand()->Hide();
    _view->ResetParentTransform(trade);
    Node* window = TradingWindow();
    _view->ChangeParentTransform(window);
    co_await engine::WaitForSecondsRealtime(1.0f);
    _step = 13;
    {
        FirstEnterTutorialBehaviour* self = this;
        // If the window never opened, TradingWindow is already null and the wait ends on its first
        // check.
        co_await WaitUntilOrBack([self] { return self->TradingWindow() == nullptr; });
    }
    if (_view->Lifted()) _view->ResetParentTransform(_view->Lifted());
    co_await Await(TextWindow(WINDOW_06_DESC_TERM));
    co_await Await(TextWindow(WINDOW_07_DESC_TERM));

    _step = 14;
    CloseWindowStep();
    // This script never calls Pause, so Finish sets the game to Played, whatever speed it had.
    Finish();
}

// ---------------------------------------------------------------------------------------------

PerkTreeTutorialBehaviour::PerkTreeTutorialBehaviour(core::GameManager& m, core::LevelController* l,
                                                     TutorialBaseView* v, bool science, Node* screenRoot)
    : TutorialBehaviourBase(m, l, v), _science(science), _root(screenRoot) {}

Node* PerkTreeTutorialBehaviour::PerkTreeTitle(Node* root) {
    // Over the game screen the trees hide their own head and the game screen's perks bar shows
    // the title; a tree standing alone shows its own.
    return FindShown(root, {"PerksScreen/Title", "PerkTrees/Title"});
}

int PerkTreeTutorialBehaviour::TutorialId() const {
    return _science ? TutorialNames::SCIENCE : TutorialNames::PRODUCTION;
}

engine::Routine PerkTreeTutorialBehaviour::Tutorial_Coroutine() {
    Pause();
    OpenOverlay();
    Node* title = PerkTreeTitle(RootOf(_root));
    _view->ChangeParentTransform(title);
    co_await Await(TextWindow(_science ? SCIENCE_WINDOW_01_DESC_TERM : PRODUCTION_WINDOW_01_DESC_TERM));
    CloseWindowStep();
    _view->ResetParentTransform(title);
    _view->Fader()->Hide();
    Finish();
}

// ---------------------------------------------------------------------------------------------

GovernmentTutorialBehaviour::GovernmentTutorialBehaviour(core::GameManager& m, core::LevelController* l,
                                                         TutorialBaseView* v, Node* screenRoot)
    : TutorialBehaviourBase(m, l, v), _root(screenRoot) {}

int GovernmentTutorialBehaviour::TutorialId() const { return TutorialNames::GOVERNMENT; }

void GovernmentTutorialBehaviour::MaskOn(TutorialBaseView& view, Node* root, const std::vector<std::string>& paths,
                                         glm::vec2 offset) {
    // Every path that names an element counts: the taxes are two controls under one spotlight.
    Node* screen = FindFirst(root, {"GovernmentScreen"});
    if (!screen) {
        view.HideMask();
        return;
    }
    // Brings the layout up to date first, because the rectangles read below would otherwise be
    // those of an earlier layout.
    if (auto* canvas = screen->GetCanvas()) canvas->LayoutNow();
    bool any = false;
    engine::Rect all{};
    Node* single = nullptr;
    int found = 0;
    for (const auto& p : paths) {
        Node* n = screen->FindPath(p);
        if (!n || !n->ActiveInHierarchy()) continue;
        const engine::Rect r = n->CanvasRect();
        if (!any) {
            all = r;
            any = true;
        } else {
            // Grows the rectangle to hold both. {100, 200, 300, 40} and {100, 260, 300, 40} give
            // the corners 100, 200 and 400, 300, so the result is {100, 200, 300, 100}.
            const float x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
            const float x1 = std::max(all.Right(), r.Right()), y1 = std::max(all.Bottom(), r.Bottom());
            all = {x0, y0, x1 - x0, y1 - y0};
        }
        single = n;
        ++found;
    }
    if (!any) {
        // A screen without that control yet: the whole screen stays lit.
        view.HideMask();
        return;
    }
    if (found == 1) {
        view.ShowMask(single, offset, false);
        return;
    }
    // The rectangle of that example is centred on {250, 250}; at a camera size of 5 its scale is
    // 320 * 5 / 23 by 120 * 5 / 23, about 69.6 by 26.1.
    view.ShowMask(glm::vec2{all.x + all.w / 2 + offset.x, all.y + all.h / 2 + offset.y},
                  TutorialBaseView::MaskScale({all.w, all.h}, view.uiCameraSize), false);
}

engine::Routine GovernmentTutorialBehaviour::Tutorial_Coroutine() {
    Pause();
    OpenOverlay();
    co_await Await(TextWindow(WINDOW_01_DESC_TERM));
    CloseWindowStep();
    _view->Fader()->Hide();
    // The spotlight is set before the window each time, because TextWindow keeps clear of what is
    // lit at the moment it is called.
    MaskOn(*_view, _root, {"IndividualTax", "CorporateTax", "Taxes"});
    co_await Await(TextWindow(WINDOW_02_DESC_TERM, {0, -250}));
    CloseWindowStep();
    MaskOn(*_view, _root, {"KeyRate"}, {30, 0});
    co_await Await(TextWindow(WINDOW_03_DESC_TERM, {0, 250}));
    MaskOn(*_view, _root, {"NationalStandards"});
    co_await Await(TextWindow(WINDOW_04_DESC_TERM));
    MaskOn(*_view, _root, {"CentralBank"});
    co_await Await(TextWindow(WINDOW_05_DESC_TERM));
    CloseWindowStep();
    Finish();
}

// ---------------------------------------------------------------------------------------------

int EndTutorialBehaviour::TutorialId() const { return TutorialNames::END_TUTORIAL; }

bool EndTutorialBehaviour::IsApplicable(const core::GameState& state) const {
    const auto& done = state.CompletedTutorials;
    return IsCompleted(done, TutorialNames::GOVERNMENT) && IsCompleted(done, TutorialNames::PRODUCTION) &&
           IsCompleted(done, TutorialNames::SCIENCE);
}

engine::Routine EndTutorialBehaviour::Tutorial_Coroutine() {
    Pause();
    OpenOverlay();
    _view->TransparentButtonSkipText()->Show();
    _view->TransparentButton()->Hide();
    co_await Await(TextWindow(WINDOW_01_DESC_TERM));
    CloseWindowStep();
    Finish();
}

// ---------------------------------------------------------------------------------------------

KeyRateTutorialBehaviour::KeyRateTutorialBehaviour(core::GameManager& m, core::LevelController* l, TutorialBaseView* v,
                                                   Node* screenRoot)
    : TutorialBehaviourBase(m, l, v), _root(screenRoot) {}

int KeyRateTutorialBehaviour::TutorialId() const { return TutorialNames::FIRST_KEYRATE; }

engine::Routine KeyRateTutorialBehaviour::Tutorial_Coroutine() {
    KeyRateTutorialBehaviour* self = this;
    co_await engine::WaitUntil([self] { return self->KeyRateChanged; });
    // Lowered at once, so that a script stopped and started again waits for a new change instead
    // of repeating the hint for this one.
    KeyRateChanged = false;

    _lastGameSpeedState = _level ? _level->CurrentGameSpeed() : core::GameSpeedState::Played;
    HoldScreen();
    _view->ShowMask(FindFirst(_root, {"GovernmentScreen/KeyRate", "KeyRate"}), false);
    if (_level) _level->SetGameSpeed(core::GameSpeedState::Paused);
    // The window stays up while the date is lit next: it keeps clear of both.
    Node* date = FindFirst(_root, {"GovernmentScreen/Date", "TimePanel"});
    std::vector<Node*> clear(1, date);
    co_await Await(TextWindow(WINDOW_01_DESC_TERM, {0, 250}, true, false, std::move(clear)));

    // Hides only the layer for skipping the text; the window stays up while the date is lit.
    CloseWindowStep();
    _view->ShowMask(date, false);
    TapArea* anywhere = _view->TransparentButton();
    anywhere->Clicked.Clear();
    anywhere->Show();
    co_await Await(WaitForTap(anywhere->Clicked));
    anywhere->Hide();

    // Given back before Complete, which leaves the speed alone. Finish would not do here: with no
    // Pause call behind it, it would set the game to Played even if it had been paused before.
    if (_level) _level->SetGameSpeed(_lastGameSpeedState);
    _view->ModalWindow()->Hide();
    Complete();
}

}  // namespace tutorial
