#include "core/RealTimeWait.h"

#include <algorithm>
#include <cmath>

namespace core {

float NegotiationSeconds(float quality, float required) {
    const float seconds = 4.0f - std::fabs((quality - required) / required);
    // A requirement of 0 gives an infinite or undefined distance: the shortest negotiation.
    if (!std::isfinite(seconds)) return 0.5f;
    return std::max(0.5f, seconds);
}

}  // namespace core
