/*
 * Drives a level from code: the constructor readies the manager and the shared main clock, NewGame
 * or Resume supplies the level, and RunDays or RunFrame plays it. The level must be in place
 * before the first frame, because the controller is bound once and keeps hold of that level.
 */
#include "core/HeadlessGame.h"

#include "state/SaveCheck.h"

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

namespace core {

HeadlessGame::HeadlessGame(std::shared_ptr<ContentSet> content, float frameStep) : _frameStep(frameStep) {
    _manager.SetContent(std::move(content));
    _manager.AdoptGameState(std::make_shared<GameState>());
    _manager.BecomeInstance();
    auto& clock = engine::Clock::Main();
    clock.Reset();
    clock.SetFixedStep(frameStep);
    clock.SetTimeScale(1.0f);
}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::NewGame(FractionId fraction, IndustryId industry, int rivals) {
    _manager.NewGame(fraction, industry, rivals);
    auto& level = _manager.GameState().Level;
    if (!level || !level->Player || level->Countries.empty()) return false;
    return true;
}

bool HeadlessGame::Resume(std::shared_ptr<GameState> state, std::string* why) {
    // Checked before adoption, so a refused document leaves the current game as it was.
    std::string refused = state ? SaveCheck::CheckPlayable(*state, *_manager.Content()) : "no document";
    if (!refused.empty()) {
        if (why) *why = std::move(refused);
        return false;
    }
    _manager.AdoptGameState(std::move(state));
    return true;
}

void HeadlessGame::StartLevel(LevelViews* views) {
    if (_started) return;
    _started = true;
    _controller.Create(_manager, _calendar, views);
    // Month and year changes raise OnStatsChanged too, hence the extra condition.
    _statsSubscription = engine::Subscription(_controller.OnStatsChanged, [this] {
        if (_controller.DayCycleFinishing() && OnDayCycleDone) OnDayCycleDone();
    });
}

void HeadlessGame::RunFrame() {
    StartLevel();
    // The clock moves first because the controller's frame compares its time with the next step's
    // due time.
    engine::Clock::Main().Tick(_frameStep);
    // Timed routines (sanction feedback) resume between frames, as the main loop does.
    engine::RoutineScheduler::Main().Tick();
    _controller.Frame();
}

long long HeadlessGame::RunDays(int days) {
    if (days <= 0) return 0;
    StartLevel();
    const int target = _calendar.DaysFromStart() + days;
    long long frames = 0;
    // A day lasts 2 s of game time; the bound only guards against a stalled clock.
    const long long limit = static_cast<long long>(days + 2) * static_cast<long long>(4.0f / _frameStep + 4.0f);
    // The target day's queued steps still run over later frames, so DayIsChanged keeps the loop
    // going. For 3 days at a step of 0.25 the limit is 5 * 20 = 100 frames.
    while (!_controller.IsStopped() && frames < limit &&
           (_calendar.DaysFromStart() < target || _controller.DayIsChanged())) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace core
