#pragma once

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"

#include <functional>
#include <memory>
#include <string>

namespace core {

// A game manager, a calendar and a level controller run without any scene, frame by frame on the
// main clock at a fixed step, in the level's frame order. Used by the sim commands, the scenario
// tests and the benchmarks.
class HeadlessGame {
public:
    explicit HeadlessGame(std::shared_ptr<ContentSet> content, float frameStep = 1.0f / 60.0f);
    ~HeadlessGame();

    GameManager& Manager() { return _manager; }
    TimeManager& Calendar() { return _calendar; }
    LevelController& Controller() { return _controller; }
    // The running level, for writing: the controller reads every market again next frame.
    LevelState& Level() {
        _controller.MarkSharesChanged();
        return *_manager.GameState().Level;
    }

    // Builds a new game; false when the content cannot give it.
    bool NewGame(FractionId fraction, IndustryId industry, int rivals);
    // Takes a loaded save document once the saved-game check passes it; false, with the check's
    // one line in *why, when it holds no sound game that can run with this content.
    bool Resume(std::shared_ptr<GameState> state, std::string* why = nullptr);

    // Runs frames until `days` more day events have happened and the day cycle of the last one
    // has finished (or the game has ended). Returns the frames run.
    long long RunDays(int days);
    // Creates the level controller on the game (the first frame does it otherwise), with the
    // views of a scene when one is given (a test's globe).
    void StartLevel(LevelViews* views = nullptr);
    // One frame: the clock advances by the fixed step, then the level's frame.
    void RunFrame();

    // Called at the end of every day cycle (after its last step).
    std::function<void()> OnDayCycleDone;

private:
    float _frameStep;
    GameManager _manager;
    TimeManager _calendar;
    LevelController _controller;
    bool _started = false;
    engine::Subscription _statsSubscription;
};

}  // namespace core
