#pragma once

#include "engine/ui/Image.h"

namespace engine::ui {
class Column;
}

namespace gameui {

// The credits: a full-screen roll that scrolls from the top to the end in 20 s and closes
// itself; any touch closes it at once. The roll's progress is shared by every roll.
class AutoScrollTitles : public engine::ui::Panel {
public:
    static constexpr float ROLL_SPEED = 0.05f;  // of the roll per second
    static float t;

    AutoScrollTitles();

    void OpenCredits();
    void CloseCredits();
    bool IsScrolling() const { return _isScrolling; }
    // 1 at the top, 0 at the end.
    float VerticalNormalizedPosition() const { return _position; }

    // It takes every press and drag over the screen (none reaches what is under it).
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const engine::PointerEvent&) override { CloseCredits(); }
    bool Update(float dt) override;
    void ArrangeChildren() override;

private:
    engine::ui::Node* _view = nullptr;
    engine::ui::Column* _content = nullptr;
    bool _isScrolling = false;
    float _position = 1.0f;
};

}  // namespace gameui
