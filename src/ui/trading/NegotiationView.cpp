/*
 * Keeps the state and clock of one negotiation and derives texts, dots and icon from them on
 * request. Start resets both, Advance adds real time, and Finish sets the answer; running out of
 * time does not end the negotiation.
 */
#include "ui/trading/NegotiationView.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace gameui {

const char* TradingStateName(TradingStateType type) {
    switch (type) {
        case TradingStateType::Processing:
            return "Processing";
        case TradingStateType::Success:
            return "Success";
        case TradingStateType::Failure:
            return "Failure";
    }
    // Reached only by a value outside the enumerators.
    return "Processing";
}

void NegotiationView::Start(float seconds) {
    _state = TradingStateType::Processing;
    // A negative length becomes 0, which IconDegrees handles apart.
    _seconds = std::max(0.0f, seconds);
    _elapsed = 0.0f;
}

void NegotiationView::Advance(float realSeconds) {
    // Negative, infinite or NaN steps are ignored, so the clock never runs back or gets stuck on a
    // bad value.
    if (_state == TradingStateType::Processing && std::isfinite(realSeconds) && realSeconds > 0.0f)
        _elapsed += realSeconds;
}

void NegotiationView::Finish(bool granted) { _state = granted ? TradingStateType::Success : TradingStateType::Failure; }

std::string NegotiationView::TitleTerm() const {
    return fmt::format("CommonUI/Trade/{}/Title", TradingStateName(_state));
}
std::string NegotiationView::DescTerm() const {
    return fmt::format("CommonUI/Trade/{}/Desc", TradingStateName(_state));
}

int NegotiationView::Dots() const {
    if (_state != TradingStateType::Processing) return 0;
    // A little slack so that steps of exactly 0.3 s summed in floats land on their dot.
    return static_cast<int>(std::floor(_elapsed / DOT_SECONDS + 1e-3f)) % 4;
}

float NegotiationView::IconDegrees() const {
    if (_state != TradingStateType::Processing) return 0.0f;
    // 3 s leaves a remainder of 1 s, hence 180 degrees.
    if (_turn == Turn::EveryTwoSeconds) return std::fmod(_elapsed, 2.0f) / 2.0f * 360.0f;
    // Avoids dividing by zero: a negotiation without length counts as fully turned.
    if (_seconds <= 0.0f) return 360.0f;
    // 1.5 s of 6 s gives 90 degrees; a late answer leaves the icon at 360.
    return std::min(1.0f, _elapsed / _seconds) * 360.0f;
}

char32_t NegotiationView::Icon() const {
    switch (_state) {
        case TradingStateType::Processing:
            return 0xE863;  // autorenew
        case TradingStateType::Success:
            return 0xEBCB;  // handshake
        case TradingStateType::Failure:
            return 0xE5C9;  // cancel
    }
    return 0;
}

}  // namespace gameui
