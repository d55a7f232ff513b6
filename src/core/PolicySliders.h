#pragma once

#include <algorithm>
#include <cmath>

namespace core {

// The range and the step of one policy slider, in the units of the figure it sets (rates as
// fractions: 0.05 is 5 %).
struct SliderRange {
    float Min = 0.0f;
    float Max = 1.0f;
    float Step = 0.01f;

    // The value the slider settles on: within its range, on a whole number of steps from Min.
    float Snap(float value) const {
        const float clamped = std::clamp(value, Min, Max);
        const float steps = std::round((clamped - Min) / Step);
        // Rounded to a millionth in double, so that a whole number of steps lands on the float the
        // rules compare with: 72 steps of 0.005 give 0.36f, not the 0.35999998f of float arithmetic
        // (the float 0.005f lies below 0.005), which would fall into the tax branch below 36 %.
        const double snapped = static_cast<double>(Min) + static_cast<double>(steps) * static_cast<double>(Step);
        return std::min(Max, static_cast<float>(std::round(snapped * 1e6) / 1e6));
    }
};

// The sliders of the government screen and the national standards window. They bound what the
// player can set, and the economy is balanced for these ranges: a key rate above 20 % already
// costs production every week, so the top of its range is a brake for a runaway inflation, not
// a setting to keep; household tax from 36 % and corporate tax from 36 % cut wealth or
// production, so the tax sliders reach well into that region but stop short of the ruinous top.
namespace PolicySliders {
inline constexpr SliderRange INDIVIDUAL_TAX{0.0f, 0.8f, 0.005f};
inline constexpr SliderRange CORPORATE_TAX{0.0f, 0.8f, 0.005f};
inline constexpr SliderRange KEY_RATE{0.0f, 0.5f, 0.0025f};
// The upper bound is also held to the best quality on offer (PlayerOperations).
inline constexpr SliderRange NATIONAL_STANDARD{0.0f, 4.0f, 0.1f};
}  // namespace PolicySliders

}  // namespace core
