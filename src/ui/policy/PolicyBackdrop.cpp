/*
 * Builds a faint picture from rounded shapes and moves it with two separate sets of tweens. The
 * constructor fills _risers (bars or coins) and _glows, and the other methods only walk these
 * lists. PlayIntro scales the risers in one after another, started by Update when it notices a gap
 * in the frame count. SetDrifting creates the endless glow tweens on first use and afterwards only
 * pauses or resumes them.
 */
#include "ui/policy/PolicyBackdrop.h"

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace gameui {

using namespace engine::ui;

namespace {
// Must stay above 1, since BarShare divides by BARS - 1.
constexpr int BARS = 16;
constexpr float DRIFT_SECONDS = 9.0f;

// A glow: three discs, each smaller and together brighter towards the middle.
Node* AddGlow(Node* parent, float ax, float ay, float diameter, ColorRole role, float opacity) {
    auto* glow = parent->Add<Node>("Glow");
    glow->Anchor(ax, ay, diameter, diameter);
    // The discs share one opacity and one centre; the middle looks brighter because all three
    // overlap there. A diameter of 360 gives discs of 360, 252 and about 151.
    for (float k : {1.0f, 0.7f, 0.42f}) {
        auto* disc = glow->Add<Image>("Disc");
        disc->Anchor(0.5f, 0.5f, diameter * k, diameter * k);
        disc->SetColorRole(role, opacity);
        disc->radius = diameter * k * 0.5f;
    }
    return glow;
}

// The height of bar i as a share of the panel: a market that rises with a little noise.
float BarShare(int i) {
    const float t = static_cast<float>(i) / (BARS - 1);
    // The noise is multiplied by t, so it grows to the right. Bar 0 is exactly 0.12, the last
    // about 0.44, and no bar can pass 0.54 of the panel.
    return 0.12f + 0.42f * t * (0.8f + 0.2f * std::sin(static_cast<float>(i) * 1.9f));
}

}  // namespace

PolicyBackdrop::PolicyBackdrop(Motif motif) : Node("Backdrop"), _motif(motif) {
    Stretch();
    _glows.push_back(AddGlow(this, 0.78f, 0.42f, 360, ColorRole::Accent, 0.035f));
    _glows.push_back(
        AddGlow(this, 0.12f, 0.7f, 280, motif == Motif::Coins ? ColorRole::Money : ColorRole::Accent, 0.025f));
    if (motif == Motif::Chart) {
        for (int i = 0; i < BARS; ++i) {
            const float x0 = static_cast<float>(i) / BARS, x1 = static_cast<float>(i + 1) / BARS;
            auto* bar = Add<Image>("Bar");
            // The anchors stretch the bar from its top to the panel's bottom edge: a share of 0.12
            // puts the top at 0.88. The pivot on the bottom edge makes the intro's vertical scale
            // grow upwards, and the size of -12 leaves gaps between neighbours.
            bar->anchorMin = {x0, 1.0f - BarShare(i)};
            bar->anchorMax = {x1, 1.0f};
            bar->pivot = {0.5f, 1.0f};
            bar->size = {-12, 0};
            bar->SetColorRole(ColorRole::Accent, 0.045f);
            bar->radius = 8;
            _risers.push_back(bar);
        }
    } else {
        // Coins seen face on, rising from the lower left: rings in the money colour.
        const Theme& theme = Theme::Current();
        const engine::Color money = theme.Get(ColorRole::Money);
        struct Coin {
            float x, lift, diameter;  // along the bottom, raised by `lift`, inside the panel
        };
        // Listed from left to right, because PlayIntro takes its delays from the order in _risers.
        for (const Coin& c : {Coin{0.09f, 16, 200}, Coin{0.28f, 0, 150}, Coin{0.5f, 48, 250}, Coin{0.73f, 0, 170},
                              Coin{0.92f, 120, 140}}) {
            auto* coin = Add<Image>("Coin");
            coin->Anchor(c.x, 1.0f, c.diameter, c.diameter);
            coin->pivot = {0.5f, 1.0f};
            // Vertical positions grow downwards, so the lift is negated to raise the coin's lower
            // edge off the bottom.
            coin->position = {0, -c.lift};
            coin->radius = c.diameter * 0.5f;
            coin->SetColor(engine::WithAlpha(money, 0.025f));
            coin->borderColor = engine::WithAlpha(money, 0.07f);
            coin->borderWidth = c.diameter * 0.05f;
            auto* face = coin->Add<Image>("Face");
            face->Anchor(0.5f, 0.5f, c.diameter * 0.62f, c.diameter * 0.62f);
            face->radius = c.diameter * 0.31f;
            // A clear fill leaves just the border, which makes the inner ring of the coin.
            face->SetColor({0, 0, 0, 0});
            face->borderColor = engine::WithAlpha(money, 0.05f);
            face->borderWidth = c.diameter * 0.025f;
            _risers.push_back(coin);
        }
    }
}

PolicyBackdrop::~PolicyBackdrop() {
    // The drift loops without end, so the tweens must be stopped here, while the nodes they move
    // still exist.
    for (Node* n : _risers) KillTweens(n);
    for (Node* n : _glows) KillTweens(n);
}

void PolicyBackdrop::PlayIntro() {
    // The delays share out what remains after one 0.35 s rise: 16 bars start about 0.013 s apart,
    // 5 coins 0.05 s apart, and the last shape ends at 0.55 s. The size test avoids dividing by
    // zero for a single shape.
    const float step = _risers.size() > 1 ? (INTRO_SECONDS - 0.35f) / (_risers.size() - 1) : 0.0f;
    for (size_t i = 0; i < _risers.size(); ++i) {
        Node* n = _risers[i];
        // A replay in the middle of a rise would otherwise leave old and new tweens pulling at the
        // same scale.
        KillTweens(n);
        const float delay = step * static_cast<float>(i);
        if (_motif == Motif::Chart) {
            n->SetScale({1.0f, 0.0f});
        } else {
            n->SetScale({0.6f, 0.6f});
            n->SetAlpha(0.0f);
            TweenFade(n, 1.0f, 0.3f).SetDelay(delay);
        }
        TweenScale(n, {1.0f, 1.0f}, 0.35f, engine::Ease::OutCubic).SetDelay(delay);
    }
}

void PolicyBackdrop::StartDrift() {
    // The tweens are made once, because their targets are taken from the glow's position at that
    // moment. Making them again in mid-drift would add the offset to an already shifted place.
    if (!_drift.empty()) return;
    const glm::vec2 offsets[] = {{-48, 24}, {40, -28}};
    for (size_t i = 0; i < _glows.size(); ++i) {
        Node* glow = _glows[i];
        _drift.push_back(TweenPosition(glow, glow->position + offsets[i % 2], DRIFT_SECONDS, engine::Ease::InOutQuad)
                             .SetLoops(-1, true));
    }
}

void PolicyBackdrop::SetDrifting(bool drifting) {
    _drifting = drifting;
    if (drifting) {
        StartDrift();
        for (auto& t : _drift) t.Resume();
    } else {
        // Pausing keeps each glow where it is. Before the first drift the list is empty and
        // nothing happens.
        for (auto& t : _drift) t.Pause();
    }
}

bool PolicyBackdrop::Update(float) {
    // Not updated last frame: the screen was away (or this is its first frame).
    const long long frame = engine::Clock::Main().FrameCount();
    // The starting value of -2 makes even frame 0 count as a gap, since 0 is above -1. A counter
    // that has gone backwards also replays the intro.
    if (frame > _lastFrame + 1 || frame < _lastFrame) PlayIntro();
    _lastFrame = frame;
    return false;
}

}  // namespace gameui
