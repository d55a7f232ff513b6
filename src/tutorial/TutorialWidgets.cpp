/*
 * Draws and animates the tutorial's overlay pieces: a layer that catches taps, a dark layer with a
 * hole in it, and a hand that acts out a gesture. The mask keeps no shapes between draws; it works
 * them out each time from its public hole fields. The hand starts hidden and Play does not show
 * it, so its owner has to do both. Place the hand before calling Play, which records the position
 * that Stop puts back.
 */
#include "tutorial/TutorialWidgets.h"

#include "ui/Icons.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>

namespace tutorial {

using namespace engine::ui;
using engine::Color;
using engine::Rect;
using engine::WithAlpha;

namespace {
Label* IconLabel(Node* parent, const char* icon, const char* name, float fontSize) {
    auto* l = parent->Add<Label>(TextRole::None, gameui::Icons::Glyph(icon), name);
    l->font = "icons";
    l->markup = false;
    l->fontSize = fontSize;
    l->hAlign = engine::HAlign::Center;
    l->vAlign = engine::VAlign::Middle;
    // The hands show the gesture the tutorial's text asks for.
    l->decorative = true;
    return l;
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
    // A round hole takes the larger side as its diameter: a holeSize of 200 by 120 gives radius
    // 100 and a 200 by 200 hole.
    const float radius = std::max(holeSize.x, holeSize.y) * 0.5f;
    const glm::vec2 hole = round ? glm::vec2(radius * 2) : holeSize;
    const float x0 = holeCenter.x - hole.x * 0.5f, y0 = holeCenter.y - hole.y * 0.5f;
    const float x1 = x0 + hole.x, y1 = y0 + hole.y;
    // The dark layer as plain rectangles round the hole: above, below, and beside it.
    auto fill = [&](float ax, float ay, float bx, float by) {
        // Clipping to the mask lets the hole lie partly or wholly outside it; a piece left with no
        // area is dropped below.
        ax = std::max(ax, r.x);
        ay = std::max(ay, r.y);
        bx = std::min(bx, r.Right());
        by = std::min(by, r.Bottom());
        if (bx > ax && by > ay) ctx.batch.FillRect(Rect{ax, ay, bx - ax, by - ay}, dark);
    };
    // The pieces must not overlap, because the dark colour is translucent and would show darker
    // where it was laid twice.
    fill(r.x, r.y, r.Right(), y0);
    fill(r.x, y1, r.Right(), r.Bottom());
    if (!round) {
        fill(r.x, y0, x0, y1);
        fill(x1, y0, r.Right(), y1);
    } else {
        // A round hole: thin bands across it, each dark outside the circle's chord.
        const int bands = std::clamp(static_cast<int>(hole.y / 3.0f), 8, 400);
        // Bands are about 3 units high: a 200-unit hole gets 66 of them, each about 3.03 units.
        const float h = hole.y / static_cast<float>(bands);
        for (int i = 0; i < bands; ++i) {
            const float top = y0 + h * static_cast<float>(i);
            const float mid = top + h * 0.5f - holeCenter.y;
            // Half the chord at the band's middle, by Pythagoras: with radius 100 and mid 60 it is
            // 80, so the dark stops 80 units either side of the centre. The max keeps rounding
            // from handing sqrt a negative number.
            const float half = std::sqrt(std::max(0.0f, radius * radius - mid * mid));
            fill(r.x, top, holeCenter.x - half, top + h);
            fill(holeCenter.x + half, top, r.Right(), top + h);
        }
    }
    // The accent's line round the hole, as the selected things of the game have.
    const Rect inner{x0, y0, hole.x, hole.y};
    ctx.batch.RoundedRect(inner, round ? radius : theme.panelRadius,
                          WithAlpha(theme.Get(ColorRole::Accent), 0.9f * ctx.alpha), 4.0f);
}

// Covers the mask's own fields that Draw reads; a new field that changes the picture belongs here
// too.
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
    const char* icon = g == Gesture::Zoom ? "Tutorial/Zoom" : g == Gesture::Rotate ? "Tutorial/Turn" : "Tutorial/Tap";
    _icon = IconLabel(this, icon, "Icon", 72);
    _icon->Stretch(8, 8, 8, 8);
    _icon->colorRole = ColorRole::Accent;
    if (g == Gesture::Rotate) {
        auto* arrow = IconLabel(this, "Tutorial/TurnArrows", "Arrow", 48);
        arrow->Anchor(0.5f, 1.0f, 132, 64, 0, 44);
        arrow->colorRole = ColorRole::Text;
    }
    Hide();
}

void TutorialHand::Play() {
    // Stopping first puts a moving hand back at rest; otherwise a second Play in mid-swing would
    // record the swung position as the resting one.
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
    // Without a running motion nothing is restored, so a position set after Stop survives another
    // Stop. A move made while the motion runs is undone here.
    if (_motion.IsActive()) {
        _motion.Kill();
        position = _restPosition;
        scale = {1, 1};
        MarkDirty();
    }
}

}  // namespace tutorial
