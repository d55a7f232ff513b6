/*
 * Two small chart nodes that keep the values they are given and draw them in theme or slice
 * colours, faded by the context's alpha. The setters mark the node dirty, and HashState adds the
 * same values that Draw reads, so a new field that changes the picture belongs in both.
 */
#include "ui/policy/PolicyCharts.h"

#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gameui {

using namespace engine::ui;

void PieChart::SetSlices(std::vector<PieSlice> slices) {
    _slices = std::move(slices);
    MarkDirty();
}

void PieChart::Draw(DrawContext& ctx) {
    const engine::Rect& r = _rect;
    const float d = std::min(r.w, r.h);
    // The circle takes the shorter side and is centred: a 300 by 200 area gives a diameter of 200
    // with 50 free on either side.
    const engine::Rect circle{r.x + (r.w - d) * 0.5f, r.y + (r.h - d) * 0.5f, d, d};
    auto fa = [&](engine::Color c) { return engine::WithAlpha(c, c.a * ctx.alpha); };
    ctx.batch.RoundedRect(circle, d * 0.5f, fa(ctx.theme.raised));
    // Each slice fills from its start angle; drawn last to first so the earlier ones lie on top.
    float start = 0;
    std::vector<float> starts;
    for (const auto& s : _slices) {
        starts.push_back(start);
        start += std::clamp(s.Share, 0.0f, 1.0f);
    }
    for (size_t i = _slices.size(); i-- > 0;) {
        // A slice gets no more than the turn has left: one of 0.5 starting at 0.8 is drawn as 0.2.
        // The inner min keeps the upper bound from going below zero, which clamp does not allow.
        const float share = std::clamp(_slices[i].Share, 0.0f, 1.0f - std::min(1.0f, starts[i]));
        if (share <= 0) continue;
        ctx.batch.RadialFill(nullptr, circle, share, starts[i] * 2.0f * std::numbers::pi_v<float>, fa(_slices[i].Color),
                             d * 0.5f);
    }
}

void PieChart::HashState(StateHash& h) const {
    Node::HashState(h);
    for (const auto& s : _slices) h << s.Share << s.Color;
}

void FillBar::SetFill(float fill, bool alarm) {
    // Clamp would let a NaN through, so a figure that is not finite becomes an empty bar.
    _fill = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
    _alarm = alarm;
    MarkDirty();
}

void FillBar::Draw(DrawContext& ctx) {
    const engine::Rect& r = _rect;
    auto fa = [&](engine::Color c) { return engine::WithAlpha(c, c.a * ctx.alpha); };
    const float h = std::min(r.h, 16.0f);
    const engine::Rect track{r.x, r.y + (r.h - h) * 0.5f, r.w, h};
    ctx.batch.RoundedRect(track, h * 0.5f, fa(ctx.theme.raised));
    // A tiny fill is widened to the bar's height so its round ends keep their shape: 1% of 400 is
    // 4, drawn as 16. Zero draws nothing.
    if (_fill > 0)
        ctx.batch.RoundedRect(engine::Rect{track.x, track.y, std::max(h, track.w * _fill), h}, h * 0.5f,
                              fa(_alarm ? ctx.theme.bad : ctx.theme.money));
}

void FillBar::HashState(StateHash& h) const {
    Node::HashState(h);
    h << _fill << _alarm;
}

}  // namespace gameui
