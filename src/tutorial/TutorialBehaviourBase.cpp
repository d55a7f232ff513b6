/*
 * Starts, stops and finishes a tutorial script, and supplies the waits the scripts are built from.
 * OnEnable starts Run on the main scheduler, Run awaits the derived Tutorial_Coroutine, and every
 * routine started here carries _routineOwner, so one StopOwnedBy ends the script at whatever depth
 * it is waiting. The flags _holdsView and _paused record what has been taken from the game, and
 * OnDisable uses them to give it back when a script is cut short. Complete, which Finish also goes
 * through, clears both.
 */
#include "tutorial/TutorialBehaviourBase.h"

#include "tutorial/TutorialBaseView.h"
#include "tutorial/TutorialNames.h"
#include "tutorial/TutorialWidgets.h"
#include "ui/UIModalWindow.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/core/Log.h"

namespace tutorial {

TutorialBehaviourBase::TutorialBehaviourBase(core::GameManager& manager, core::LevelController* level,
                                             TutorialBaseView* view)
    : _manager(manager), _level(level), _view(view) {}

TutorialBehaviourBase::~TutorialBehaviourBase() { engine::RoutineScheduler::Main().StopOwnedBy(&_routineOwner); }

void TutorialBehaviourBase::OnEnable() {
    _enabled = true;
    if (!_view) return;
    const core::GameState& state = _manager.GameState();
    if (IsCompleted(state.CompletedTutorials, TutorialId()) || !IsApplicable(state)) return;
    if (IsRunning()) return;
    _running = true;
    _paused = false;
    _coroutine = engine::RoutineScheduler::Main().Start(Run(), &_routineOwner);
}

void TutorialBehaviourBase::OnDisable() {
    _enabled = false;
    if (!IsRunning()) {
        _running = false;
        return;
    }
    engine::RoutineScheduler::Main().StopOwnedBy(&_routineOwner);
    _coroutine = {};
    _running = false;
    // A script stopped half way leaves nothing over the game: no overlay, no dead interface,
    // and the game at the speed it had before the script paused it.
    if (_holdsView && _view) _view->Deactivate();
    _holdsView = false;
    if (_paused && _level) _level->SetGameSpeed(static_cast<core::GameSpeedState>(_speedBefore));
    _paused = false;
}

engine::Routine TutorialBehaviourBase::Run() {
    co_await Await(Tutorial_Coroutine());
    _running = false;
}

engine::Routine TutorialBehaviourBase::Tutorial_Coroutine() { co_await engine::NextFrame(); }

void TutorialBehaviourBase::OpenOverlay() {
    _holdsView = true;
    _view->Activate();
    // Drops a back press left from before, which would otherwise end the first wait at once.
    _view->TakeBack();
    _view->ActivateMainRaycaster(false);
    _view->RaycastBlocker()->Show();
    _view->Fader()->Show();
}

engine::Routine TutorialBehaviourBase::TextWindow(std::string term, glm::vec2 pos, bool showClose, bool showAccept,
                                                  std::vector<engine::ui::Node*> alsoClear) {
    gameui::UIModalWindow* window = _view->ModalWindow();
    TapArea* skip = _view->TransparentButtonSkipText();
    skip->Show();
    // The layer is shared by the steps, so the previous handler goes first; without this each
    // window would add one more.
    skip->Clicked.Clear();
    skip->Clicked.Add([window] { window->SkipTextAnimation(); });
    // Positions come in reference units with y up from the centre; the interface's y runs down.
    const glm::vec2 at = _view->WindowPlace(glm::vec2{pos.x, -pos.y}, alsoClear);
    co_await Await(window->Show(std::move(term), at, showClose, showAccept), true);
}

void TutorialBehaviourBase::CloseWindowStep(bool hideWindowAndFader) {
    _view->TransparentButtonSkipText()->Hide();
    if (hideWindowAndFader) {
        _view->ModalWindow()->Hide();
        _view->Fader()->Hide();
    }
}

void TutorialBehaviourBase::Pause() {
    if (!_level) return;
    // Only the first call stores the speed: a second one would read Paused and lose the speed to
    // return to.
    if (!_paused) _speedBefore = static_cast<int>(_level->CurrentGameSpeed());
    _paused = true;
    _level->SetGameSpeed(core::GameSpeedState::Paused);
}

void TutorialBehaviourBase::HoldScreen() {
    _holdsView = true;
    _view->Activate();
    _view->TakeBack();
    _view->ActivateMainRaycaster(false);
    _view->RaycastBlocker()->Show();
    _view->Fader()->Hide();
}

// The id is listed before SaveData so that the save contains it, and Finished is raised last, once
// the overlay is released.
void TutorialBehaviourBase::Complete() {
    MarkCompleted(_manager.GameState().CompletedTutorials, TutorialId());
    _manager.SaveData();
    _view->Deactivate();
    _holdsView = false;
    _paused = false;
    Finished.Raise();
}

void TutorialBehaviourBase::Finish() {
    // Read now, because Complete clears the flag.
    const bool paused = _paused;
    Complete();
    if (!_level) return;
    _level->SetGameSpeed(paused ? static_cast<core::GameSpeedState>(_speedBefore) : core::GameSpeedState::Played);
}

engine::Routine TutorialBehaviourBase::WaitForTap(engine::Event<>& clicked) {
    bool pressed = false;
    // The flag carries the click from the event to the condition, which is polled; both live in
    // this routine's frame while it waits.
    engine::Subscription listener(clicked, [&pressed] { pressed = true; });
    co_await WaitUntilOrBack([&pressed] { return pressed; });
}

// Starts the routine and returns a condition that polls it. Done is tested before back, so a press
// that arrives as the routine ends stays counted for the next wait. In Await(TextWindow(...)) the
// outer condition only watches for the end, while the one around the window's Show takes the
// press.
engine::WaitCondition TutorialBehaviourBase::Await(engine::Routine routine, bool backEnds) {
    engine::RoutineHandle inner = engine::RoutineScheduler::Main().Start(std::move(routine), &_routineOwner);
    return engine::WaitCondition{[inner, backEnds, this]() mutable {
        if (inner.Done()) return true;
        if (backEnds && TakeBack()) {
            inner.Stop();
            return true;
        }
        return false;
    }};
}

engine::WaitCondition TutorialBehaviourBase::WaitUntilOrBack(std::function<bool()> predicate) {
    return engine::WaitCondition{[p = std::move(predicate), this] { return p() || TakeBack(); }};
}

bool TutorialBehaviourBase::TakeBack() { return _view && _view->TakeBack(); }

}  // namespace tutorial
