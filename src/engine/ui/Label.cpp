/*
 * Shows a text that is set directly or supplied by a localization term. StyleFor merges the
 * label's fields with the theme into one style in pixels, which both drawing and measuring start
 * from. Lay keeps the layout for the current rectangle, and Measures keeps the sizes that do not
 * depend on it; each is redone when its hashed inputs change. Layouts are in pixels, so results
 * for callers are divided by the scale to get canvas units.
 */
#include "engine/ui/Label.h"

#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::ui {

Label::Label(std::string text, std::string name) : Node(std::move(name)), _text(std::move(text)) {}

Label::Label(TextRole r, std::string text, std::string name) : Node(std::move(name)), role(r), _text(std::move(text)) {
    fitHeight = false;
}

Label::~Label() = default;

void Label::SetText(std::string t) {
    // Dropped before the comparison below, so the term lets go of the label even when the new text
    // equals the old.
    if (_binding) {
        _binding.reset();
        _term.clear();
    }
    if (t == _text) return;
    _text = std::move(t);
    MarkDirty();
}

void Label::SetTerm(std::string term, std::vector<std::string> args) {
    // Copied first, because term is moved into the binding below.
    _term = term;
    _binding.reset();
    _binding = std::make_unique<TextBinding>(
        std::move(term),
        [this](const std::string& t) {
            if (t == _text) return;
            _text = t;
            MarkDirty();
        },
        std::move(args));
}

void Label::SetVisibleCharacters(int n) {
    if (n == _visible) return;
    _visible = n;
    MarkDirty();
}

void Label::HashState(StateHash& h) const {
    Node::HashState(h);
    h << _text << font << fontSize << role << colorRole << color << preset << gradientPreset << hAlign << vAlign << wrap
      << markup << autoSize << ellipsis << minFontSize << lineSpacing << _visible;
}

namespace {
template <typename T>
void HashIn(std::size_t& h, const T& v) {
    // The shifts make the result depend on order, so swapping two values, such as width and
    // height, gives another key.
    h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
}  // namespace

// The first source that is set wins: preset, colour role, text role, own colour. A preset the
// theme does not know falls straight to the own colour, skipping both roles.
Color Label::ResolvedColor(const Theme& theme) const {
    if (!preset.empty()) return theme.Named(preset).value_or(color);
    if (colorRole != ColorRole::None) return theme.Get(colorRole);
    if (role != TextRole::None) return theme.Get(theme.Text(role).color);
    return color;
}

TextStyle Label::StyleFor(FontLibrary& fonts, const Theme& theme, float px) const {
    TextRoleStyle rs = theme.Text(role);
    const std::string& face = role != TextRole::None ? std::string(rs.font) : font;
    float sizeRef = role != TextRole::None ? rs.size : fontSize;
    Color c = ResolvedColor(theme);
    auto grad = gradientPreset.empty() ? std::nullopt : theme.Gradient(gradientPreset);
    TextStyle st;
    st.font = fonts.Find(face);
    if (st.font < 0) st.font = fonts.Find("regular");
    st.boldFont = fonts.Find("bold");
    st.size = sizeRef * px;
    // The minimum never exceeds the size itself: a 12 unit text with a minimum of 14 gets 12.
    st.minSize = std::min(minFontSize, sizeRef) * px;
    st.color = grad ? grad->top : c;
    if (grad) st.gradientBottom = grad->bottom;
    st.hAlign = hAlign;
    st.vAlign = vAlign;
    st.wrap = wrap;
    st.markup = markup;
    st.autoSize = autoSize;
    st.ellipsis = ellipsis;
    st.lineSpacing = lineSpacing;
    st.tabularDigits = face != "icons";
    // Holds the theme by reference, so the style must not outlive it.
    st.resolveColor = [&theme](std::string_view n) { return theme.Named(std::string(n)); };
    return st;
}

// Returns the cached layout or builds a new one in its place, so a returned reference shows the
// new content after the next rebuild. A setting that changes the layout has to go into the key as
// well, or the old layout stays.
const TextLayoutResult& Label::Lay(FontLibrary& fonts, const Theme& theme, float px) {
    TextStyle st = StyleFor(fonts, theme, px);
    std::size_t key = 0;
    HashIn(key, _text);
    HashIn(key, st.font);
    HashIn(key, st.size);
    HashIn(key, st.minSize);
    HashIn(key, px);
    HashIn(key, _rect.w);
    HashIn(key, _rect.h);
    // Each setting has its own bits as long as both alignments stay below 4: markup 1, wrap 2,
    // vertical from 4, horizontal from 16, then 64 and 128.
    HashIn(key, static_cast<int>(hAlign) * 16 + static_cast<int>(vAlign) * 4 + wrap * 2 + markup + autoSize * 64 +
                    ellipsis * 128);
    HashIn(key, PackRgba8(st.color));
    HashIn(key, gradientPreset);
    HashIn(key, lineSpacing);
    if (key == _key && _key != 0) return _layout;
    _layout = LayoutText(fonts, _text, st, {_rect.w * px, _rect.h * px});
    _key = key;
    _layoutScale = px;
    return _layout;
}

float Label::CanvasScale() const {
    Canvas* c = GetCanvas();
    return c ? c->PixelScale() : 1.0f;
}

int Label::CharacterCount() { return Lay(FontLibrary::Main(), Theme::Current(), CanvasScale()).characters; }

glm::vec2 Label::TextSize() {
    float px = CanvasScale();
    return Lay(FontLibrary::Main(), Theme::Current(), px).size / px;
}

bool Label::Fits() { return Lay(FontLibrary::Main(), Theme::Current(), CanvasScale()).fits; }
bool Label::Truncated() { return Lay(FontLibrary::Main(), Theme::Current(), CanvasScale()).truncated; }
float Label::ShownFontSize() {
    float px = CanvasScale();
    return Lay(FontLibrary::Main(), Theme::Current(), px).fontSize / px;
}

// Lays the text out twice without wrapping, shrinking or ellipsis: at full size, and at the
// minimum size. The rectangle is left out of the key, so resizing the label does not measure
// again.
const Label::MeasureCache& Label::Measures(float px) {
    TextStyle st = StyleFor(FontLibrary::Main(), Theme::Current(), px);
    std::size_t key = 0;
    HashIn(key, _text);
    HashIn(key, st.font);
    HashIn(key, st.size);
    HashIn(key, st.minSize);
    HashIn(key, px);
    HashIn(key, markup);
    HashIn(key, lineSpacing);
    if (key == _measure.key && key != 0) return _measure;
    _measure = MeasureCache{};
    _measure.key = key;
    st.autoSize = false;
    st.ellipsis = false;
    st.wrap = false;
    // Rounded up to whole units, so the reported size is not smaller than the text: 100.2 becomes
    // 101.
    _measure.oneLine = glm::ceil(LayoutText(FontLibrary::Main(), _text, st, {0, 0}).size / px);
    st.size = st.minSize;
    _measure.smallest = glm::ceil(LayoutText(FontLibrary::Main(), _text, st, {0, 0}).size / px);
    return _measure;
}

glm::vec2 Label::Measure(glm::vec2 room) {
    if (_text.empty()) return {0, 0};
    float px = CanvasScale();
    const MeasureCache& m = Measures(px);
    // Half a unit of slack keeps rounding from forcing a wrap: a 101 unit line stays whole in
    // 100.6. A room of zero or less also gives the single line.
    if (m.oneLine.x <= room.x + 0.5f || !wrap || room.x <= 0) return m.oneLine;
    // One wrapped height is kept, for the last width asked; m refers to _measure, so the new
    // values are seen through it too.
    if (m.wrapWidth != room.x) {
        TextStyle st = StyleFor(FontLibrary::Main(), Theme::Current(), px);
        st.autoSize = false;
        st.ellipsis = false;
        st.wrap = true;
        _measure.wrapWidth = room.x;
        _measure.wrapHeight = std::ceil(LayoutText(FontLibrary::Main(), _text, st, {room.x * px, 0}).size.y / px);
    }
    return {std::ceil(room.x), _measure.wrapHeight};
}

glm::vec2 Label::MinimumSize(glm::vec2) {
    if (_text.empty()) return {0, 0};
    return Measures(CanvasScale()).smallest;
}

void Label::Draw(DrawContext& ctx) {
    if (_text.empty()) return;
    const glm::mat3& m = ctx.batch.CurrentTransform();
    // The length of the first column is the scale in force, parents' scaling included, so glyphs
    // are laid out at the size they appear.
    float px = glm::length(glm::vec2(m[0]));
    // Scaled to almost nothing there is nothing to see, and 1 / px below would blow up.
    if (px <= 0.0001f) return;
    const TextLayoutResult& lay = Lay(ctx.fonts, ctx.theme, px);
    // Draw in pixels: the transform without its scale, and snapped to whole pixels when the
    // text is not rotated, so glyphs land on the pixel grid.
    glm::mat3 unscale(1.0f);
    unscale[0][0] = unscale[1][1] = 1.0f / px;
    glm::vec3 origin = m * glm::vec3(_rect.x, _rect.y, 1.0f);
    bool upright = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f;
    glm::mat3 abs = m * unscale;
    if (upright)
        abs[2] = glm::vec3(std::round(origin.x), std::round(origin.y), 1.0f);
    else
        abs[2] = glm::vec3(origin.x, origin.y, 1.0f);
    // PushTransform multiplies; undo the current one first.
    ctx.batch.PushTransform(glm::inverse(m) * abs);
    // The position is already in the pushed transform, so the layout starts at zero.
    DrawTextLayout(ctx.batch, lay, {0, 0}, _visible, ctx.alpha);
    ctx.batch.PopTransform();
}

}  // namespace engine::ui
