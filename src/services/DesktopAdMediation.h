#pragma once

#include "services/RewardedAdService.h"

namespace services {

// Draws the desktop "advertisement": a full-screen overlay with a countdown and a close
// button. The interface toolkit implements it; the close button calls DesktopAdMediation::Close.
class IAdOverlayPresenter {
public:
    virtual ~IAdOverlayPresenter() = default;
    virtual void ShowAdOverlay(int totalSeconds) = 0;
    // Whole seconds still to watch; called when the shown number changes.
    virtual void SetCountdown(int secondsLeft) = 0;
    // The ad ran to its end: the overlay shows that the reward is earned and waits for close.
    virtual void ShowRewardEarned() = 0;
    virtual void HideAdOverlay() = 0;
};

enum class DesktopAdState {
    Empty,  // no ad loaded
    Loading,
    Ready,
    Playing,   // overlay up, countdown running
    Finished,  // watched to the end, overlay waits for its close button
};

// The desktop's own ad mediation service. Instead of a network ad it plays a countdown of
// AdSeconds on the overlay; watching it to the end earns the reward, closing it early skips it.
// Time only moves through Update(), so tests drive it with whatever clock they like.
class DesktopAdMediation : public IRewardedAdService {
public:
    struct Options {
        float LoadSeconds = 0.5f;
        float AdSeconds = 15.0f;
        // False simulates "no ad available": every load fails.
        bool HasFill = true;
        // Loads the first ad when initialised, and the next one after an ad watched to the end.
        bool AutoLoad = true;
    };

    DesktopAdMediation() : DesktopAdMediation(Options{}) {}
    explicit DesktopAdMediation(Options options) : _options(options) {}

    void Initialize() override;
    bool IsRewardedReady() const override { return _state == DesktopAdState::Ready; }
    void LoadRewarded() override;
    void ShowRewarded() override;
    void Update(float realDeltaSeconds) override;

    // The overlay's close button. Before the end of the countdown the ad is skipped.
    void Close();

    // Without a presenter (headless) nobody can close the overlay: the ad plays to its end
    // and closes by itself.
    void SetPresenter(IAdOverlayPresenter* presenter) { _presenter = presenter; }
    void SetHasFill(bool hasFill) { _options.HasFill = hasFill; }

    DesktopAdState State() const { return _state; }
    float SecondsLeft() const { return _left; }
    int ShowCount() const { return _shows; }

private:
    void Finish();
    int WholeSecondsLeft() const;

    Options _options;
    IAdOverlayPresenter* _presenter = nullptr;
    DesktopAdState _state = DesktopAdState::Empty;
    float _left = 0.0f;  // loading or countdown time left
    int _shownSeconds = 0;
    int _shows = 0;
};

}  // namespace services
