#pragma once

namespace engine {

// The easing curves interface motion uses (t and the result in 0..1, except the overshooting
// ones, which pass 1 on the way).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    OutElastic,
    OutBounce
};

float ApplyEase(Ease ease, float t);

}  // namespace engine
