#pragma once

#include "engine/ui/Image.h"

namespace app {

// A horizontal bar: a frame (this node) and a fill anchored at the frame's left edge. The fill is
// never narrower than _minWidth, so even an empty bar shows its rounded cap.
class UIProgressBarSimple : public engine::ui::Image {
public:
    explicit UIProgressBarSimple(float minWidth = 0.0f);

    // A fraction 0..1; values outside are clamped.
    void SetFill(float percent);
    float Fill() const { return _percent; }
    engine::ui::Image* FillImage() const { return _fill; }
    float MinWidth() const { return _minWidth; }

    // The fill's width follows the frame's width at every layout pass.
    void ArrangeChildren() override;

private:
    void ApplyWidth();
    engine::ui::Image* _fill = nullptr;
    float _minWidth = 0.0f;
    float _percent = 0.0f;
};

}  // namespace app
