/*
 * Maps a pointer position to a value and draws the track and handle from that value. Presses and
 * drags both go through SetFromPoint into SetValue, which limits, rounds and announces the change.
 * The drag flag controls the handle's look, while the held flag pairs each Released with a press.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float kHandle = 40;  // the handle's diameter; the touch target is the whole height
}

Slider::Slider(float mn, float mx, float v) : Node("Slider"), min(mn), max(mx), _value(v) {
    raycastTarget = true;
    size = {480, Theme::Current().buttonHeight};
}

void Slider::SetValue(float v, bool notify) {
    // std::clamp needs ordered bounds, so the two ends are sorted in case min is above max.
    v = std::clamp(v, std::min(min, max), std::max(min, max));
    if (wholeNumbers) v = std::round(v);
    // Compared after rounding, so dragging within one whole number raises no event.
    if (v == _value) return;
    _value = v;
    MarkDirty();
    if (notify) ValueChanged.Raise(v);
}

void Slider::SetFromPoint(glm::vec2 p) {
    // The inverse transform brings the canvas point into the space of _rect, whatever the slider's
    // position or scale.
    glm::vec3 local = glm::inverse(_world) * glm::vec3(p, 1.0f);
    // The range is inset by half a handle at each end. With a 480 wide box at 0 it runs from 20 to
    // 460, so x = 130 gives t = 0.25.
    float x0 = _rect.x + kHandle * 0.5f, x1 = _rect.Right() - kHandle * 0.5f;
    float t = x1 > x0 ? std::clamp((local.x - x0) / (x1 - x0), 0.0f, 1.0f) : 0.0f;
    SetValue(min + (max - min) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    _dragging = true;
    _held = true;
    // Raised before the value moves, so listeners can still read the old one.
    Pressed.Raise();
    SetFromPoint(e.position);
}

void Slider::OnPointerUp(const PointerEvent&, bool) {
    _dragging = false;
    MarkDirty();
    // Clearing the flag first means an up followed by a cancel raises Released once.
    if (_held) {
        _held = false;
        Released.Raise();
    }
}

void Slider::OnPointerCancel() {
    _dragging = false;
    MarkDirty();
    if (_held) {
        _held = false;
        Released.Raise();
    }
}

void Slider::HashState(StateHash& h) const {
    Node::HashState(h);
    h << min << max << _value << _dragging << wholeNumbers;
}

void Slider::Draw(DrawContext& ctx) {
    const Theme& t = ctx.theme;
    auto fa = [&](Color c) { return WithAlpha(c, c.a * ctx.alpha); };
    const Rect& r = _rect;
    float cy = r.y + r.h * 0.5f;
    // The same inset as in SetFromPoint, which keeps the handle centred under the finger.
    float x0 = r.x + kHandle * 0.5f, x1 = r.Right() - kHandle * 0.5f;
    float hx = x0 + (x1 - x0) * Normalized();
    Color fill = interactable ? t.accent : t.disabled;
    ctx.batch.RoundedRect({x0 - 4, cy - 4, x1 - x0 + 8, 8}, 4, fa(t.raised));
    ctx.batch.RoundedRect({x0 - 4, cy - 4, hx - x0 + 8, 8}, 4, fa(fill));
    float d = _dragging ? kHandle + 8 : kHandle;
    if (_dragging)
        ctx.batch.RoundedRect({hx - d * 0.5f - 8, cy - d * 0.5f - 8, d + 16, d + 16}, d * 0.5f + 8,
                              fa(WithAlpha(fill, 0.25f)));
    ctx.batch.SoftShadow({hx - d * 0.5f, cy - d * 0.5f + 3, d, d}, d * 0.5f, 8, fa(WithAlpha(t.shadow, 0.6f)));
    ctx.batch.RoundedRect({hx - d * 0.5f, cy - d * 0.5f, d, d}, d * 0.5f, fa(t.text));
}

}  // namespace engine::ui
