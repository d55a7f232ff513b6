#pragma once

namespace engine {

// Frame time for the whole program. Scaled time drives the game (calendar, day cycle) and
// stops while paused; unscaled time drives interface motion and real-time waits.
class Clock {
public:
    // The clock the main loop advances. Tests may Reset() it between cases.
    static Clock& Main();

    // Advances one frame. In fixed-step mode the given real time is ignored and the fixed
    // step is used instead, so headless runs are reproducible.
    void Tick(float realDeltaSeconds);
    void Reset();

    void SetTimeScale(float scale);
    float TimeScale() const { return _timeScale; }

    void SetFixedStep(float seconds) { _fixedStep = seconds; }
    void ClearFixedStep() { _fixedStep = 0.0f; }
    bool IsFixedStep() const { return _fixedStep > 0.0f; }
    float FixedStep() const { return _fixedStep; }

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled seconds since start-up (the game's time).
    float Time() const { return _time; }
    // Real seconds since start-up.
    float UnscaledTime() const { return _unscaledTime; }
    long long FrameCount() const { return _frameCount; }

private:
    float _timeScale = 1.0f;
    float _fixedStep = 0.0f;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _time = 0.0f;
    float _unscaledTime = 0.0f;
    // Accumulated in double so long sessions do not lose precision in the sum.
    double _timeAcc = 0.0;
    double _unscaledTimeAcc = 0.0;
    long long _frameCount = 0;
};

}  // namespace engine
