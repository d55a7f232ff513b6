#include "tutorial/TutorialWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace tutorial {

using namespace engine::ui;
using engine::Color;
using engine::Rect;
using engine::WithAlpha;

namespace {
// Code points of the icon font: a pointing finger, a pinch-to-zoom sign, a two-way arrow.
constexpr char32_t ICON_TOUCH = 0xE913;
constexpr char32_t ICON_ZOOM = 0xE8FF;
constexpr char32_t ICON_SWIPE = 0xE8D4;

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}
}  // namespace

TapArea::TapArea(std::string n) : Node(std::move(n)) {
    raycastTarget = true;
    Stretch();
}

SpotlightMask::SpotlightMask() : Node("Mask") { Stretch(); }

void SpotlightMask::Draw(DrawContext& ctx) {
    const Theme& theme = ctx.theme;
    const Rect& r = LocalRect();
    const Color dark = WithAlpha(theme.Get(ColorRole::Background), darkness * ctx.alpha);
    const float radius = round ? std::max(holeSize.x, holeSize.y) * 0.5f : theme.panelRadius;
    const glm::vec2 hole = round ? glm::vec2(radius * 2) : holeSize;
    const Rect inner{holeCenter.x - hole.x * 0.5f, holeCenter.y - hole.y * 0.5f, hole.x, hole.y};
    // One ring so wide that its outside covers the whole screen: the inner edge is the hole.
    const float ring = std::max(r.w, r.h) * 2 + std::max(hole.x, hole.y);
    const Rect outer{inner.x - ring, inner.y - ring, inner.w + ring * 2, inner.h + ring * 2};
    ctx.batch.PushClip(Rect{r.x, r.y, r.w, r.h});
    ctx.batch.RoundedRect(outer, radius + ring, dark, ring);
    ctx.batch.PopClip();
    // The accent's thin line round the hole, as the selected things of the game have.
    ctx.batch.RoundedRect(inner, radius, WithAlpha(theme.Get(ColorRole::Accent), 0.9f * ctx.alpha), 4.0f);
}

void SpotlightMask::HashState(StateHash& h) const {
    Node::HashState(h);
    h << holeCenter << holeSize << round << darkness;
}

TutorialHand::TutorialHand(std::string n, Gesture g) : Node(std::move(n)), gesture(g) {
    size = {132, 132};
    pivot = {0.5f, 0.5f};
    auto* disc = Add<Image>("Disc");
    disc->Stretch();
    disc->SetColorRole(ColorRole::Raised, 0.95f);
    disc->radius = 66;
    disc->borderRole = ColorRole::Accent;
    disc->borderWidth = 4;
    disc->shadow = true;
    _icon = Add<Label>(Utf8(g == Gesture::Zoom ? ICON_ZOOM : ICON_TOUCH), "Icon");
    _icon->Stretch(16, 16, 16, 16);
    _icon->font = "icons";
    _icon->role = TextRole::Display;
    _icon->colorRole = ColorRole::Accent;
    _icon->hAlign = engine::HAlign::Center;
    _icon->vAlign = engine::VAlign::Middle;
    if (g == Gesture::Rotate) {
        auto* arrow = Add<Label>(Utf8(ICON_SWIPE), "Arrow");
        arrow->Anchor(0.5f, 1.0f, 132, 64, 0, 40);
        arrow->font = "icons";
        arrow->role = TextRole::Heading;
        arrow->colorRole = ColorRole::Text;
        arrow->hAlign = engine::HAlign::Center;
        arrow->vAlign = engine::VAlign::Middle;
    }
    Hide();
}

void TutorialHand::Play() {
    Stop();
    _restPosition = position;
    switch (gesture) {
        case Gesture::Rotate:
            // A swing 500 units to the left and back, again and again, with no shake.
            _motion = PunchPosition(this, {-500, 0}, 2.0f, 0, 0.0f).SetLoops(-1);
            break;
        case Gesture::Zoom:
            _motion = PunchScale(this, {-0.35f, -0.35f}, 1.4f, 0, 0.0f).SetLoops(-1);
            break;
        case Gesture::Tap:
            _motion = PunchScale(this, {-0.2f, -0.2f}, 0.9f, 0, 0.0f).SetLoops(-1);
            break;
    }
}

void TutorialHand::Stop() {
    if (_motion.IsActive()) {
        _motion.Kill();
        position = _restPosition;
        scale = {1, 1};
        MarkDirty();
    }
}

}  // namespace tutorial
