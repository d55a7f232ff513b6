/*
 * Implements an on/off control and the group that lets its toggles exclude each other. A tap goes
 * through OnClick to SetOn, which changes the value and tells the group; the group then switches
 * the siblings off through their own SetOn. The value flips at once, while Update moves the knob
 * towards it over several frames and Draw turns that position into colours and places. Toggle and
 * group hold plain pointers to each other, so each destructor detaches from the other side.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Toggle::Toggle(std::string text, Style style) : Node("Toggle"), _style(style) {
    const Theme& t = Theme::Current();
    raycastTarget = true;
    size = {style == Style::Switch ? 360.0f : 200.0f, t.buttonHeight};
    _label = Add<Label>(std::move(text), "Text");
    _label->font = "medium";
    _label->fontSize = t.body;
    _label->wrap = false;
    _label->autoSize = true;
    _label->hAlign = style == Style::Segment ? HAlign::Center : HAlign::Left;
}

Toggle::~Toggle() {
    if (_group) _group->Unregister(this);
}

// Join through here: Register alone does not set the toggle's _group. The pointer is set first
// because Register may raise Changed, whose listeners then already see the toggle in its group.
// Null only leaves the old group.
void Toggle::SetGroup(ToggleGroup* g) {
    if (_group == g) return;
    if (_group) _group->Unregister(this);
    _group = g;
    if (g) g->Register(this);
}

void Toggle::SetOn(bool on, bool notify) {
    if (on == _on) return;
    if (!on && _group && !_group->CanTurnOff(this)) return;
    // Must change before Notify, since CanTurnOff lets a sibling go only when it finds another
    // toggle on. With A on and B being set, A finds B on and switches off, then the group raises
    // Changed, then B raises ValueChanged. Passing notify as false silences only B's own event.
    _on = on;
    MarkDirty();
    if (_group) _group->Notify(this, on);
    if (notify) ValueChanged.Raise(on);
}

void Toggle::HashState(StateHash& h) const {
    Node::HashState(h);
    // The knob is part of the hash because UiHost repeats the last frame's quads while the hash
    // stands still, which could skip the slide.
    h << _style << _on << _pressed << _knob;
}

glm::vec2 Toggle::Measure(glm::vec2 room) {
    const Theme& t = Theme::Current();
    float text = _label->Text().empty() ? 0.0f : _label->Measure({1e6f, room.y}).x;
    // 104 is the 88 wide track with 8 on either side. A text 150 wide needs 150 + 104 + 16 = 270
    // as a switch and 150 + 32 = 182 as a segment.
    float w = _style == Style::Switch ? text + 104 + t.space2 : text + 2 * t.space2;
    return {std::max(w, t.minTouch), std::max(size.y, t.minTouch)};
}

void Toggle::OnClick(const PointerEvent&) {
    // Raised before the value changes, so a listener still reads the old state from IsOn.
    Clicked.Raise();
    if (_style == Style::Segment && _group && _on) return;  // tapping the chosen tab keeps it
    SetOn(!_on);
}

bool Toggle::Update(float dt) {
    float target = _on ? 1.0f : 0.0f;
    if (std::abs(_knob - target) < 0.001f) {
        _knob = target;
        return false;
    }
    // The knob covers the full way in the theme's fade time: at 0.2 s, a 0.016 s frame moves it by
    // 0.08. The clamp below stops it from overshooting.
    float step = dt / Theme::Current().fade;
    _knob = _knob < target ? std::min(target, _knob + step) : std::max(target, _knob - step);
    return true;
}

void Toggle::ArrangeChildren() {
    const Theme& t = Theme::Current();
    if (_style == Style::Switch)
        _label->Stretch(0, 0, 104 + t.space2, 0);
    else
        _label->Stretch(t.space2, 0, t.space2, 0);
}

void Toggle::Draw(DrawContext& ctx) {
    const Theme& t = ctx.theme;
    auto fa = [&](Color c) { return WithAlpha(c, c.a * ctx.alpha); };
    const Rect& r = _rect;
    // Smoothstep: the stored position moves evenly and is eased only for drawing, so 0.25 becomes
    // about 0.16.
    float k = _knob * _knob * (3 - 2 * _knob);
    if (_style == Style::Switch) {
        // Track 88x48 at the right, fully round; knob 36.
        Rect track{r.Right() - 96, r.y + (r.h - 48) * 0.5f, 88, 48};
        Color off = t.raised, on = t.accent;
        if (!interactable) on = off = WithAlpha(t.raised, 0.6f);
        ctx.batch.RoundedRect(track, 24, fa(Lerp(off, on, k)));
        ctx.batch.RoundedRect(track, 24, fa(WithAlpha(t.border, 1.0f - k)), t.borderWidth);
        // The 36 wide knob keeps 6 from both ends of the track, which leaves 88 - 48 = 40 to
        // travel.
        float kx = track.x + 6 + k * (track.w - 48);
        Rect knob{kx, track.y + 6, 36, 36};
        ctx.batch.SoftShadow({knob.x, knob.y + 2, knob.w, knob.h}, 18, 6, fa(WithAlpha(t.shadow, 0.5f)));
        ctx.batch.RoundedRect(knob, 18, fa(_pressed ? t.textSecondary : t.text));
        _label->color = interactable ? t.text : t.disabled;
    } else {
        Color bg = Lerp(WithAlpha(t.raised, 0.0f), t.accent, k);
        ctx.batch.RoundedRect(r.Inset(4), r.h * 0.5f - 4, fa(_pressed ? Lerp(bg, t.raised, 0.5f) : bg));
        _label->color = Lerp(t.textSecondary, t.background, k);
    }
}

ToggleGroup::~ToggleGroup() {
    // Each toggle leaving unregisters itself, which would change the list being walked.
    std::vector<Toggle*> toggles = std::move(_toggles);
    // A moved-from vector has unspecified contents; clearing it lets each Unregister below find an
    // empty list.
    _toggles.clear();
    for (Toggle* t : toggles) t->SetGroup(nullptr);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) != _toggles.end()) return;
    // Added before Notify so that CanTurnOff finds it when the siblings are asked to switch off. A
    // toggle that joins while on therefore takes over from the one chosen before.
    _toggles.push_back(t);
    if (t->IsOn()) Notify(t, true);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(_toggles, t); }

bool ToggleGroup::CanTurnOff(const Toggle* t) const {
    if (allowSwitchOff) return true;
    // Only when another one is on (which happens when a sibling takes over).
    return std::any_of(_toggles.begin(), _toggles.end(), [t](Toggle* o) { return o != t && o->IsOn(); });
}

// Switching off ends here, so clearing the last toggle of a group that allows it raises no
// Changed.
void ToggleGroup::Notify(Toggle* t, bool on) {
    if (!on) return;
    for (Toggle* o : _toggles) {
        if (o != t && o->IsOn()) o->SetOn(false);
    }
    Changed.Raise(t);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : _toggles) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

}  // namespace engine::ui
