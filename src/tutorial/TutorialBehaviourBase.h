#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace core {
class GameManager;
class LevelController;
struct GameState;
}  // namespace core

namespace engine::ui {
class Node;
}

namespace tutorial {

class TutorialBaseView;

// One scripted tutorial. It starts when its host enables it, if it applies to the saved
// progress, has not been finished before and is not already running; the script then runs as a
// timed routine on real time and, at its end, enters the finished list of the progress for
// good. A host that disables it stops the script (it starts again from its beginning the next
// time), and the overlay it held lets the game go.
class TutorialBehaviourBase {
public:
    TutorialBehaviourBase(core::GameManager& manager, core::LevelController* level, TutorialBaseView* view);
    virtual ~TutorialBehaviourBase();
    TutorialBehaviourBase(const TutorialBehaviourBase&) = delete;
    TutorialBehaviourBase& operator=(const TutorialBehaviourBase&) = delete;

    virtual int TutorialId() const = 0;
    // Beyond "not finished yet": whether it is for this game at all (the base: always).
    virtual bool IsApplicable(const core::GameState&) const { return true; }

    void OnEnable();
    void OnDisable();
    bool Enabled() const { return _enabled; }
    bool IsRunning() const { return _running && !_coroutine.Done(); }
    // The script has the overlay up over the game.
    bool HoldsView() const { return _holdsView; }
    // Raised when the script has finished and its id is saved.
    engine::Event<> Finished;

    TutorialBaseView* View() const { return _view; }

protected:
    // The script; the base waits one frame and ends.
    virtual engine::Routine Tutorial_Coroutine();

    // The common pieces of the scripts.
    // Opens the overlay over the game: the game's interface stops taking input, the blocker and
    // the fader come up.
    void OpenOverlay();
    // The text window with a term, both buttons unless told, centred unless a position is given
    // (reference units, y up from the centre); the script waits on it until a shown button (or
    // back) is pressed. With no button it ends at once and the window stays up.
    // The window keeps clear of what the step shows (and of `alsoClear`).
    engine::Routine TextWindow(std::string term, glm::vec2 pos = {0, 0}, bool showClose = true, bool showAccept = true,
                               std::vector<engine::ui::Node*> alsoClear = {});
    // Hides the "show the whole text" layer (and, when told, the text window and the fader).
    void CloseWindowStep(bool hideWindowAndFader = false);
    // Pauses the game for the script and remembers the speed it had.
    void Pause();
    // The overlay without its fader: the game's interface stops taking input, the blocker is up.
    void HoldScreen();
    // Saves the id as finished and lets the game go. The game then runs at normal speed, or, when
    // the script paused it, at the speed it had before (a screen that paused the game itself
    // stays paused under it).
    void Finish();
    // Saves the id as finished and lets the game go, leaving the speed alone.
    void Complete();

    // Waits until something raises `clicked` (a button's or the transparent layer's Clicked),
    // or until back is pressed.
    engine::Routine WaitForTap(engine::Event<>& clicked);
    // Runs another routine of this script and waits for it to end; with backEnds, back also
    // ends it (only the innermost wait takes back, so a script goes on to its next step).
    engine::WaitCondition Await(engine::Routine routine, bool backEnds = false);
    // Waits until the predicate holds or back is pressed.
    engine::WaitCondition WaitUntilOrBack(std::function<bool()> predicate);
    // Back was pressed while the script held the screen (taken once).
    bool TakeBack();

    core::GameManager& _manager;
    core::LevelController* _level;
    TutorialBaseView* _view;

private:
    engine::Routine Run();

    // What the script's routines belong to, so disabling stops them all, nested ones too.
    engine::Component _routineOwner;
    engine::RoutineHandle _coroutine;
    bool _running = false;
    bool _enabled = false;
    bool _holdsView = false;
    bool _paused = false;
    int _speedBefore = 0;
};

}  // namespace tutorial
