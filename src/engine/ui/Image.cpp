/*
 * Draws a rectangle whose look is put together at draw time from the node's own fields and the
 * theme, so a new theme shows without touching the node. Draw settles corners, border and shadow
 * first, takes the fill from ResolvedFill, then paints shadow, body and border in that order.
 * HashState feeds the settings behind that look to the node's hash.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Theme.h"

#include <algorithm>

namespace engine::ui {

void Image::HashState(StateHash& h) const {
    Node::HashState(h);
    h << color << colorRole << roleOpacity << panel << gradientTo << gradientAcross << borderRole
      << gradient.has_value() << radius << borderWidth << borderColor << shadow << texture.get() << uv << slice
      << radialFill << fillAmount << fillStartRadians;
    // Whether a gradient is set is hashed above, so none and some differ even before its corners
    // are added.
    if (gradient) h << *gradient;
}

Color Image::ResolvedFill(const Theme& theme) const {
    Color fill = color;
    if (panel != PanelKind::None) {
        PanelStyle ps = theme.Panel(panel);
        if (ps.fill != ColorRole::None) fill = theme.Get(ps.fill);
        if (ps.fillAlpha >= 0) fill.a = ps.fillAlpha;
    }
    // The role replaces the whole colour, so a panel's fillAlpha is lost when both are set.
    if (colorRole != ColorRole::None) fill = theme.Get(colorRole);
    fill.a *= roleOpacity;
    return fill;
}

void Image::Draw(DrawContext& ctx) {
    const Rect& r = _rect;
    auto faded = [&](Color c) { return WithAlpha(c, c.a * ctx.alpha); };
    float rad = radius, border = borderWidth;
    Color fill = color, edge = borderColor;
    bool drop = shadow;
    if (panel != PanelKind::None) {
        PanelStyle ps = ctx.theme.Panel(panel);
        // Half the shorter side is the most a corner can take: on a 200 by 40 panel a radius of 30
        // becomes 20.
        rad = std::min(ps.radius, std::min(r.w, r.h) * 0.5f);
        border = ps.borderWidth;
        edge = ps.border == ColorRole::None ? Color{0, 0, 0, 0} : ctx.theme.Get(ps.border);
        drop = ps.shadow;
    }
    fill = ResolvedFill(ctx.theme);
    if (borderRole != ColorRole::None) edge = ctx.theme.Get(borderRole);
    if (drop) {
        Rect s{r.x, r.y + ctx.theme.shadowOffsetY, r.w, r.h};
        ctx.batch.SoftShadow(s, rad, ctx.theme.shadowBlur, faded(ctx.theme.shadow));
    }
    // These locals hide the members of the same names, so the code below uses the settled values.
    const float radius = rad, borderWidth = border;
    const Color borderColor = edge;
    CornerColors cc = gradient.value_or(CornerColors::Solid(fill));
    if (colorRole != ColorRole::None && gradientTo != ColorRole::None) {
        Color to = ctx.theme.Get(gradientTo);
        to.a *= roleOpacity;
        cc = gradientAcross ? CornerColors::Horizontal(fill, to) : CornerColors::Vertical(fill, to);
    }
    for (auto& c : cc.c) c = faded(c);
    if (radialFill) {
        ctx.batch.RadialFill(texture.get(), r, fillAmount, fillStartRadians, cc.c[0], radius);
    } else if (texture && (slice.x > 0 || slice.y > 0 || slice.z > 0 || slice.w > 0)) {
        ctx.batch.NineSlice(*texture, r, slice, cc.c[0]);
    } else if (texture) {
        ctx.batch.Image(*texture, r, uv, cc, radius);
    } else if (radius > 0) {
        ctx.batch.RoundedRect(r, radius, cc);
    } else if (cc.c[0].a > 0 || cc.c[2].a > 0) {
        ctx.batch.FillRect(r, cc);
    }
    if (borderWidth > 0 && borderColor.a > 0) ctx.batch.RoundedRect(r, radius, faded(borderColor), borderWidth);
}

}  // namespace engine::ui
