#include "ui/Figures.h"

#include "engine/core/Log.h"

#include <cmath>
#include <set>

namespace gameui {

namespace {
std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}
}  // namespace

float SafeFigure(float value, const std::string& what, float limit) {
    float out = value;
    if (std::isnan(value))
        out = 0.0f;
    else if (value > limit)
        out = limit;
    else if (value < -limit)
        out = -limit;
    if (out != value || std::isnan(value)) {
        if (Logged().insert(what).second)
            engine::Log::Warning("The {} to show is {}; it is shown as {}", what, value, out);
    }
    return out;
}

void ResetFigureLog() { Logged().clear(); }

}  // namespace gameui
