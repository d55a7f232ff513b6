/*
 * Paints one rectangle in layers, shadow first, then the fill, then the border on top, with each
 * colour faded by the inherited ctx.alpha. The fill uses the first case that matches: radial,
 * nine-slice, plain texture, rounded, flat.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Theme.h"

namespace engine::ui {

void Image::Draw(DrawContext& ctx) {
    const Rect& r = _rect;
    auto faded = [&](Color c) { return WithAlpha(c, c.a * ctx.alpha); };
    if (shadow) {
        Rect s{r.x, r.y + ctx.theme.shadowOffsetY, r.w, r.h};
        ctx.batch.SoftShadow(s, radius, ctx.theme.shadowBlur, faded(ctx.theme.shadow));
    }
    CornerColors cc = gradient.value_or(CornerColors::Solid(color));
    for (auto& c : cc.c) c = faded(c);
    // Radial and nine-slice fills take a single colour, so only the first corner of a gradient
    // counts there.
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
