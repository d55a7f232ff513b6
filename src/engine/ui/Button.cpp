/*
 * Draws a themed push button and turns pointer input into either a click or a stated refusal.
 * Setters and pointer handlers change state and call MarkDirty, and Draw then derives the colours
 * from style, interactable, refusal and press. Canvas sends the down first, then an up or a
 * cancel, and a click only after the up, so the button has begun to spring back by the time its
 * listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <string>

namespace engine::ui {

// The label is made even for empty text, so Draw and ArrangeChildren can use it without a null
// check. Radius, height and font sizes are read from the theme here only; padding and colours are
// read again at each layout and draw.
Button::Button(std::string text, Style style, char32_t icon) : Image("Button"), _style(style) {
    const Theme& t = Theme::Current();
    raycastTarget = true;
    radius = t.buttonRadius;
    size = {320, t.buttonHeight};
    pivot = {0.5f, 0.5f};
    if (icon) {
        _icon = Add<Label>(EncodeUtf8(icon), "Icon");
        _icon->font = "icons";
        _icon->fontSize = t.iconSize;
        _icon->wrap = false;
        _icon->markup = false;
        _icon->hAlign = HAlign::Center;
    }
    _label = Add<Label>(std::move(text), "Text");
    _label->font = "medium";
    _label->fontSize = t.body;
    _label->hAlign = HAlign::Center;
    _label->wrap = false;
    _label->autoSize = true;
    SetStyle(style);
}

void Button::SetStyle(Style s) {
    _style = s;
    MarkDirty();
}

void Button::SetInteractable(bool on) {
    interactable = on;
    // Ends a press under way, or the button would stay shrunk.
    if (!on) Release();
    MarkDirty();
}

void Button::ArrangeChildren() {
    const Theme& t = Theme::Current();
    float pad = t.space3;
    if (_icon && _label->Text().empty()) {
        _icon->Stretch();
        return;
    }
    if (_icon) {
        _icon->Place(_rect.x + pad - _rect.x, 0, t.iconSize, _rect.h);
        // With a pad of 16, an icon of 24 and a space of 8, the text starts at 48 and ends 16
        // before the right edge; Measure adds up the same parts.
        _label->Stretch(pad + t.iconSize + t.space1, 0, pad, 0);
        _label->hAlign = HAlign::Left;
    } else {
        _label->Stretch(pad, 0, pad, 0);
    }
}

glm::vec2 Button::Measure(glm::vec2 room) {
    const Theme& t = Theme::Current();
    float w = 2 * t.space3;
    if (_icon) w += t.iconSize;
    if (_label && !_label->Text().empty()) w += _label->Measure({1e6f, room.y}).x + (_icon ? t.space1 : 0.0f);
    return {std::max(w, t.minTouch), std::max(size.y, t.minTouch)};
}

glm::vec2 Button::MinimumSize(glm::vec2 room) {
    const Theme& t = Theme::Current();
    float w = 2 * t.space3;
    if (_icon) w += t.iconSize;
    if (_label && !_label->Text().empty()) w += _label->MinimumSize(room).x + (_icon ? t.space1 : 0.0f);
    return {std::max(w, t.minTouch), std::max(size.y, t.minTouch)};
}

void Button::HashState(StateHash& h) const {
    Image::HashState(h);
    h << _style << _pressed << _refusal;
}

void Button::Draw(DrawContext& ctx) {
    const Theme& t = ctx.theme;
    Color bg, fg;
    switch (_style) {
        case Style::Primary:
            bg = t.accent;
            fg = t.onAccent;
            break;
        case Style::Secondary:
            bg = t.raised;
            fg = t.text;
            break;
        case Style::Ghost:
            bg = WithAlpha(t.raised, 0.0f);
            fg = t.text;
            break;
        case Style::Danger:
            bg = t.bad;
            fg = t.onAccent;
            break;
    }
    // Tested before the press, so a disabled or refused button never looks pressed.
    if (!interactable || !_refusal.empty()) {
        bg = _style == Style::Ghost ? bg : WithAlpha(t.raised, 0.6f);
        fg = t.disabled;
    } else if (_pressed) {
        bg = Lerp(bg, Rgb(0x000000), 0.18f);
    }
    // Written at every draw, so a colour, gradient or border set from outside does not last.
    color = bg;
    gradient.reset();
    borderWidth = (_style == Style::Secondary || _style == Style::Ghost) ? t.borderWidth : 0.0f;
    borderColor = interactable && _refusal.empty() ? t.border : WithAlpha(t.border, 0.5f);
    _label->color = fg;
    if (_icon) _icon->color = fg;
    Image::Draw(ctx);
}

void Button::OnPointerDown(const PointerEvent&) {
    const Theme& t = Theme::Current();
    _pressed = true;
    // Ends a spring back still running, so two tweens do not set the scale at once.
    KillTweens(this);
    TweenScale(this, {t.pressScale, t.pressScale}, t.pressIn, Ease::OutQuad);
    MarkDirty();
}

void Button::Release() {
    // Up, cancel and disabling can all end a press; only the first starts the spring back.
    if (!_pressed) return;
    _pressed = false;
    KillTweens(this);
    TweenScale(this, {1, 1}, Theme::Current().pressOut, Ease::OutBack);
    MarkDirty();
}

void Button::OnPointerUp(const PointerEvent&, bool) { Release(); }
void Button::OnPointerCancel() { Release(); }
void Button::SetRefusal(std::string reasonTerm) {
    if (reasonTerm == _refusal) return;
    _refusal = std::move(reasonTerm);
    MarkDirty();
}

void Button::OnClick(const PointerEvent&) {
    if (!_refusal.empty()) {
        std::string why = _refusal;  // a listener may change it
        Refused.Raise(why);
        return;
    }
    Clicked.Raise();
}

}  // namespace engine::ui
