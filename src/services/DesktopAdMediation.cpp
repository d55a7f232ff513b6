/*
 * Plays a pretend rewarded ad as a small state machine: Empty, Loading, Ready, Playing, Finished
 * and back to Empty. LoadRewarded and ShowRewarded act only from Empty and Ready, and Update moves
 * the two timed states on, with one timer serving both. Finish is the common way out for a watched
 * and a skipped ad.
 */
#include "services/DesktopAdMediation.h"

#include <algorithm>
#include <cmath>

namespace services {

void DesktopAdMediation::Initialize() {
    if (_options.AutoLoad) LoadRewarded();
}

void DesktopAdMediation::LoadRewarded() {
    // A load while one is loaded, loading or showing changes nothing.
    if (_state != DesktopAdState::Empty) return;
    _state = DesktopAdState::Loading;
    _left = _options.LoadSeconds;
}

void DesktopAdMediation::ShowRewarded() {
    if (_state != DesktopAdState::Ready) return;
    _state = DesktopAdState::Playing;
    _left = _options.AdSeconds;
    _shownSeconds = WholeSecondsLeft();
    ++_shows;
    if (_presenter) _presenter->ShowAdOverlay(_shownSeconds);
}

// Rounds up, so 14.2 seconds show as 15 and 0 appears only when the time is up. The max covers a
// frame that overshoots the end.
int DesktopAdMediation::WholeSecondsLeft() const { return static_cast<int>(std::ceil(std::max(_left, 0.0f))); }

void DesktopAdMediation::Update(float realDeltaSeconds) {
    switch (_state) {
        case DesktopAdState::Loading:
            _left -= realDeltaSeconds;
            if (_left > 0.0f) return;
            _left = 0.0f;
            if (_options.HasFill) {
                // The state changes before the event is raised, so a handler that asks
                // IsRewardedReady gets the new answer.
                _state = DesktopAdState::Ready;
                OnRewardedLoaded.Raise();
            } else {
                _state = DesktopAdState::Empty;
                OnRewardedFailedToLoad.Raise("No rewarded ad is available (no fill)");
            }
            return;
        case DesktopAdState::Playing: {
            _left -= realDeltaSeconds;
            const int shown = WholeSecondsLeft();
            if (shown != _shownSeconds) {
                _shownSeconds = shown;
                if (_presenter) _presenter->SetCountdown(shown);
            }
            if (_left > 0.0f) return;
            _left = 0.0f;
            _state = DesktopAdState::Finished;
            if (_presenter) _presenter->ShowRewardEarned();
            OnRewardedCompleted.Raise();
            // A completion handler may already have called Close; the state test keeps the ad from
            // being closed twice.
            if (!_presenter && _state == DesktopAdState::Finished) Finish();
            return;
        }
        default:
            return;
    }
}

void DesktopAdMediation::Close() {
    if (_state != DesktopAdState::Playing && _state != DesktopAdState::Finished) return;
    Finish();
}

void DesktopAdMediation::Finish() {
    // Must be read before the state is reset on the next line.
    const bool watched = _state == DesktopAdState::Finished;
    _state = DesktopAdState::Empty;
    _left = 0.0f;
    if (_presenter) _presenter->HideAdOverlay();
    OnRewardedClosed.Raise();
    // After a skip the next load is left to the listener, as in AdsManager::HandleClosed.
    if (watched && _options.AutoLoad) LoadRewarded();
}

}  // namespace services
