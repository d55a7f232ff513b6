#pragma once

#include "engine/tween/TweenManager.h"
#include "engine/ui/Node.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace gameui {

// The moving picture behind the policy screens, drawn with the kit's shapes in the panel's own
// colours at a few percent: soft glows and a rising bar chart along the bottom (government) or
// a few large coins (central bank). Each time the screen is shown the shapes rise in (half a
// second) and stop; the glows drift slowly only while the game clock runs, when every frame is
// drawn anyway. Paused, it holds still, so a paused game draws nothing new.
class PolicyBackdrop : public engine::ui::Node {
public:
    enum class Motif { Chart, Coins };
    // How long the rise takes, the last shape's delay included.
    static constexpr float INTRO_SECONDS = 0.55f;

    explicit PolicyBackdrop(Motif motif);
    ~PolicyBackdrop() override;

    // The drift of the glows runs (the game runs) or holds where it is (paused).
    void SetDrifting(bool drifting);
    bool IsDrifting() const { return _drifting; }
    // Plays the rise again from the bottom (also done by itself whenever the screen is shown).
    void PlayIntro();
    bool Update(float dt) override;

private:
    void StartDrift();
    Motif _motif;
    std::vector<engine::ui::Node*> _risers;  // bars or coins, grown in by the intro
    std::vector<engine::ui::Node*> _glows;
    std::vector<engine::TweenHandle> _drift;
    bool _drifting = false;
    long long _lastFrame = -2;
};

}  // namespace gameui
