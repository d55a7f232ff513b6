/*
 * Lays text out in screen pixels and draws it on the pixel grid. Draw() takes the scale from the
 * current transform, while CharacterCount() and TextSize() take it from the canvas. All three go
 * through Lay(), which keeps a single result with a hash of its inputs, so calls at different
 * scales replace each other's layout.
 */
#include "engine/ui/Label.h"

#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

#include <cmath>
#include <functional>

namespace engine::ui {

Label::Label(std::string text, std::string name) : Node(std::move(name)), _text(std::move(text)) {}

void Label::SetText(std::string t) {
    if (t == _text) return;
    _text = std::move(t);
    MarkDirty();
}

void Label::SetVisibleCharacters(int n) {
    if (n == _visible) return;
    _visible = n;
    MarkDirty();
}

namespace {
template <typename T>
void HashIn(std::size_t& h, const T& v) {
    h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
}  // namespace

const TextLayoutResult& Label::Lay(FontLibrary& fonts, const Theme& theme, float px) {
    Color c = color;
    if (!preset.empty()) c = theme.Named(preset).value_or(color);
    auto grad = gradientPreset.empty() ? std::nullopt : theme.Gradient(gradientPreset);
    // A label field that shapes the layout must go into this key too, or changing it would keep
    // showing the old result.
    std::size_t key = 0;
    HashIn(key, _text);
    HashIn(key, font);
    HashIn(key, fontSize);
    HashIn(key, px);
    HashIn(key, _rect.w);
    HashIn(key, _rect.h);
    // Gives each setting its own bits, provided both alignment values stay below 4. For example
    // hAlign 1, vAlign 1, wrap and autoSize without markup give 16 + 4 + 2 + 64 = 86.
    HashIn(key, static_cast<int>(hAlign) * 16 + static_cast<int>(vAlign) * 4 + wrap * 2 + markup + autoSize * 64);
    HashIn(key, PackRgba8(c));
    HashIn(key, gradientPreset);
    HashIn(key, minFontSize);
    HashIn(key, lineSpacing);
    // A key of zero means nothing has been laid out yet, so it never counts as a match.
    if (key == _key && _key != 0) return _layout;
    TextStyle st;
    st.font = fonts.Find(font);
    if (st.font < 0) st.font = fonts.Find("regular");
    st.boldFont = fonts.Find("bold");
    st.size = fontSize * px;
    st.minSize = minFontSize * px;
    st.color = grad ? grad->top : c;
    if (grad) st.gradientBottom = grad->bottom;
    st.hAlign = hAlign;
    st.vAlign = vAlign;
    st.wrap = wrap;
    st.markup = markup;
    st.autoSize = autoSize;
    st.lineSpacing = lineSpacing;
    st.tabularDigits = font != "icons";
    st.resolveColor = [&theme](std::string_view n) { return theme.Named(std::string(n)); };
    _layout = LayoutText(fonts, _text, st, {_rect.w * px, _rect.h * px});
    _key = key;
    _layoutScale = px;
    return _layout;
}

int Label::CharacterCount() {
    Canvas* c = GetCanvas();
    return Lay(FontLibrary::Main(), Theme::Default(), c ? c->PixelScale() : 1.0f).characters;
}

glm::vec2 Label::TextSize() {
    Canvas* c = GetCanvas();
    float px = c ? c->PixelScale() : 1.0f;
    // The layout is in pixels: a width of 300 at scale 1.5 comes back as 200 units.
    return Lay(FontLibrary::Main(), Theme::Default(), px).size / px;
}

void Label::Draw(DrawContext& ctx) {
    if (_text.empty()) return;
    const glm::mat3& m = ctx.batch.CurrentTransform();
    // The first column's length is the scale of the canvas and all nodes down to this one: 1.5
    // times a node scale of 0.9 gives 1.35. The check below stops a zero scale before it is
    // divided by.
    float px = glm::length(glm::vec2(m[0]));
    if (px <= 0.0001f) return;
    const TextLayoutResult& lay = Lay(ctx.fonts, ctx.theme, px);
    // Draw in pixels: the transform without its scale, and snapped to whole pixels when the
    // text is not rotated, so glyphs land on the pixel grid.
    glm::mat3 unscale(1.0f);
    unscale[0][0] = unscale[1][1] = 1.0f / px;
    glm::vec3 origin = m * glm::vec3(_rect.x, _rect.y, 1.0f);
    bool upright = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f;
    glm::mat3 abs = m * unscale;
    if (upright) abs[2] = glm::vec3(std::round(origin.x), std::round(origin.y), 1.0f);
    else abs[2] = glm::vec3(origin.x, origin.y, 1.0f);
    // PushTransform multiplies; undo the current one first.
    ctx.batch.PushTransform(glm::inverse(m) * abs);
    // The origin is zero because the pushed transform already carries the position.
    DrawTextLayout(ctx.batch, lay, {0, 0}, _visible, ctx.alpha);
    ctx.batch.PopTransform();
}

}  // namespace engine::ui
