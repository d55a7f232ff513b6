#pragma once

#include <string>
#include <vector>

namespace engine::ui {

class Canvas;

// One thing on a laid-out canvas that breaks the interface's bar.
struct UiProblem {
    std::string path;  // the node's name path
    std::string what;
};

// Looks at everything shown on the canvas (after its motion has settled) the way a player
// would: every text inside its box and not cut, never below the caption size; every tappable
// element at least the theme's touch size both ways, overlapping no other tappable element of
// the same layer (what a modal window covers is not counted) and inside the safe area; every icon
// named by a tooltip, by the text of its control or by a text beside it, and every control whose
// face is only an icon saying what it does in a tooltip.
std::vector<UiProblem> CheckCanvas(Canvas& canvas);

}  // namespace engine::ui
