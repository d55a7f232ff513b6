#pragma once

#include "engine/core/Event.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Node.h"

#include <string>

namespace engine::ui {
class Label;
}

namespace tutorial {

// An invisible layer over the whole screen that takes a tap anywhere ("tap to go on", "tap to
// see the whole text"). It covers everything, so it is not a control of its own size.
class TapArea : public engine::ui::Node {
public:
    explicit TapArea(std::string name);
    engine::Event<> Clicked;
    bool HandlesPress() const override { return true; }
    bool IsTappable() const override { return false; }
    void OnClick(const engine::PointerEvent&) override { Clicked.Raise(); }
};

// The darkened screen with one hole in it, round or with rounded corners, that shows the
// player the one thing to look at. The hole is given in the mask's own space (the full screen).
class SpotlightMask : public engine::ui::Node {
public:
    SpotlightMask();
    glm::vec2 holeCenter{960, 540};
    glm::vec2 holeSize{200, 200};
    bool round = false;
    // What the dark part takes of the screen under it.
    float darkness = 0.72f;
    void Draw(engine::ui::DrawContext& ctx) override;
    void HashState(engine::ui::StateHash& h) const override;
};

// A pointing hand: the icon font's finger on a round raised disc with the accent's ring, so it
// reads on the dark globe and on a panel alike. It never takes a tap.
class TutorialHand : public engine::ui::Node {
public:
    enum class Gesture { Rotate, Zoom, Tap };
    TutorialHand(std::string name, Gesture gesture);
    Gesture gesture;
    // Starts its looped motion on real time (the game may be paused): a swing to the left for
    // turning the globe, a pinch for zooming, a press for tapping.
    void Play();
    void Stop();
    bool IsPlaying() const { return _motion.IsActive(); }

private:
    engine::ui::Label* _icon = nullptr;
    engine::TweenHandle _motion;
    glm::vec2 _restPosition{0};
};

}  // namespace tutorial
