/*
 * Builds a page that shows the interface widgets side by side in their different states, with
 * fixed sample texts and numbers. The constructor calls Build, which makes the whole node tree at
 * once: a top bar, six panels in two rows of three, a hidden modal layer and a hidden notch. After
 * that only a few nodes are touched from outside their widgets, through pointers kept in members:
 * OpenModal and CloseModal animate the modal layer and its window, and SetSafeAreaInsets shows or
 * hides the notch. Button callbacks hold a pointer to the screen, so it must stay at its address
 * while the canvas lives.
 */
#include "cli/gallery/GalleryScreen.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"

#include <fmt/format.h>

namespace app {

using namespace engine;
using namespace engine::ui;

namespace {

// The panel's look comes from the theme, and its title serves as node name and heading. The
// heading is anchored across the full width, so its size is an amount added to that width: minus
// two paddings, with the position moving it in by one.
Image* Panel(Node* parent, const std::string& title) {
    const Theme& t = Theme::Default();
    auto* p = parent->Add<Image>(title);
    p->color = t.panel;
    p->radius = t.panelRadius;
    p->shadow = true;
    p->borderWidth = 1;
    p->borderColor = WithAlpha(t.border, 0.8f);
    auto* h = p->Add<Label>(title, "Title");
    h->font = "bold";
    h->fontSize = t.heading;
    h->preset = "text";
    h->anchorMin = {0, 0};
    h->anchorMax = {1, 0};
    h->size = {-2 * t.panelPadding, 48};
    h->position = {t.panelPadding, t.panelPadding};
    return p;
}

// A panel in column `col` of three, between y and y + h, inside the parent.
Image* Cell(Node* parent, const std::string& title, int col, float y, float h) {
    const float gap = 24;
    Image* p = Panel(parent, title);
    p->anchorMin = {col / 3.0f, 0};
    p->anchorMax = {(col + 1) / 3.0f, 0};
    p->pivot = {0, 0};
    p->size = {-gap * 2 / 3.0f, h};
    p->position = {col * gap / 3.0f, y};
    return p;
}

// Starts each label with the "text" preset and a plain look; callers change the returned label
// afterwards. Those that pass a width of 0 set the right anchor and a negative width themselves,
// so that the text follows its panel.
Label* Text(Node* parent, const std::string& text, float x, float y, float w, float h, float size = 26) {
    auto* l = parent->Add<Label>(text);
    l->Place(x, y, w, h);
    l->fontSize = size;
    l->preset = "text";
    return l;
}
}  // namespace

// Build runs here so that the member pointers used by the other methods are set before anyone can
// call them.
GalleryScreen::GalleryScreen() : _canvas(std::make_unique<Canvas>()) { Build(); }

void GalleryScreen::SetSafeAreaInsets(glm::vec4 insets) {
    _canvas->SetSafeAreaInsets(insets);
    if (insets.x > 0) {
        // A camera cut-out at the middle of the left edge, as on a phone held sideways.
        float px = _canvas->PixelScale();
        _notch->anchorMin = _notch->anchorMax = _notch->pivot = {0, 0.5f};
        _notch->size = {insets.x * 0.55f / px, 220};
        _notch->position = {0, 0};
        // Shown or hidden on every call, so going back to a zero left inset removes a notch from
        // an earlier call.
        _notch->Show();
    } else {
        _notch->Hide();
    }
}

void GalleryScreen::Build() {
    const Theme& t = Theme::Default();
    Canvas& c = *_canvas;

    auto* safe = c.Add<SafeAreaNode>();
    // The page sits inside the safe area, while the modal layer and the notch are added to the
    // canvas itself and can reach its edges.
    auto* root = safe->Add<Node>("Margins");
    root->Stretch(24, 16, 24, 16);

    // Top bar: title, stats pills, time controls.
    auto* title = Text(root, "Interface gallery", 8, 0, 700, 72, t.display);
    title->font = "bold";
    title->gradientPreset = "title";
    title->wrap = false;
    auto* sub =
        Text(root, "Every widget in its states · 1920×1080 reference · 48 dp targets", 8, 70, 1000, 36, t.caption);
    sub->preset = "secondary";

    auto* stats = root->Add<LayoutGroup>(LayoutGroup::Kind::Horizontal, 16);
    // Anchor and pivot are at the top right and the width starts at 0. With fitContent the row
    // takes its width from its children and grows to the left from that fixed edge.
    stats->anchorMin = stats->anchorMax = stats->pivot = {1, 0};
    stats->size = {0, 72};
    stats->position = {-0, 12};
    stats->fitContent = true;
    stats->stretchAcross = true;
    struct Stat {
        const char* label;
        const char* value;
        const char* preset;
    };
    for (Stat s :
         {Stat{"Budget", "$ 1 234 567", "money"}, Stat{"Income", "+48 210", "good"}, Stat{"Rate", "−2.5 %", "bad"}}) {
        auto* pill = stats->Add<Image>("Stat");
        pill->size = {300, 72};
        pill->color = t.raised;
        pill->radius = 36;
        auto* l = Text(pill, s.label, 28, 0, 100, 72, t.caption);
        l->preset = "secondary";
        auto* v = Text(pill, s.value, 116, 0, 160, 72, t.body);
        v->font = "bold";
        v->preset = s.preset;
        v->hAlign = HAlign::Right;
        // The value has 160 units on one line; a longer number is made smaller and not wrapped out
        // of the pill.
        v->autoSize = true;
        v->wrap = false;
    }
    auto* controls = stats->Add<LayoutGroup>(LayoutGroup::Kind::Horizontal, 8);
    // Three buttons of 96 and two gaps of 8 make 304.
    controls->size = {3 * 96 + 16, 72};
    for (char32_t icon : {ICON_PAUSE, ICON_PLAY, ICON_FAST_FORWARD}) {
        auto* b =
            controls->Add<Button>("", icon == ICON_PLAY ? Button::Style::Primary : Button::Style::Secondary, icon);
        b->size = {96, 72};
        b->radius = 36;
    }

    // The second row starts at 132 + 480 + 24 = 636 and is 1048 - 636 - 32 = 380 high. The 1048 is
    // the reference height of 1080 less the two margins of 16, so the page is laid out for that
    // height.
    const float row1 = 132, h1 = 480, row2 = row1 + h1 + 24, h2 = 1048 - row2 - 32;

    // Buttons in their states.
    {
        Image* p = Cell(root, "Buttons", 0, row1, h1);
        auto* col = p->Add<LayoutGroup>(LayoutGroup::Kind::Vertical, 16);
        col->Stretch(24, 88, 24, 24);
        auto* r1 = col->Add<LayoutGroup>(LayoutGroup::Kind::Horizontal, 16);
        r1->size.y = 96;
        auto* primary = r1->Add<Button>("Trade", Button::Style::Primary, ICON_PUBLIC);
        primary->name = "TradeButton";
        primary->size.x = 260;
        // The modal nodes do not exist yet at this point of Build; the callback looks them up
        // through the members when the button is clicked.
        primary->Clicked.Add([this] { OpenModal(); });
        r1->Add<Button>("Settings", Button::Style::Secondary, ICON_SETTINGS)->size.x = 260;
        auto* r2 = col->Add<LayoutGroup>(LayoutGroup::Kind::Horizontal, 16);
        r2->size.y = 96;
        r2->Add<Button>("Ghost", Button::Style::Ghost)->size.x = 170;
        r2->Add<Button>("Pressed", Button::Style::Primary)->SetPressedLook(true);
        // back() is the "Pressed" button just added, so these two lines have to stand before the
        // next Add. The scale copies the theme's press scale to freeze the look of a button held
        // down.
        r2->Children().back()->size.x = 170;
        r2->Children().back()->scale = {t.pressScale, t.pressScale};
        r2->Add<Button>("Sell all", Button::Style::Danger)->size.x = 170;
        auto* r3 = col->Add<LayoutGroup>(LayoutGroup::Kind::Horizontal, 16);
        r3->size.y = 96;
        auto* dis = r3->Add<Button>("Disabled", Button::Style::Primary);
        dis->size.x = 260;
        dis->SetInteractable(false);
        auto* dis2 = r3->Add<Button>("Locked", Button::Style::Secondary, ICON_CLOSE);
        dis2->size.x = 260;
        dis2->SetInteractable(false);
    }

    // Toggles, a segmented control and sliders.
    {
        Image* p = Cell(root, "Toggles and sliders", 1, row1, h1);
        auto* col = p->Add<LayoutGroup>(LayoutGroup::Kind::Vertical, 0);
        col->Stretch(24, 76, 24, 16);
        auto* music = col->Add<Toggle>("Music");
        music->SetOn(true);
        auto* moving = col->Add<Toggle>("Moving background");
        moving->name = "MovingBackground";

        auto* locked = col->Add<Toggle>("Vibration (not on this device)");
        locked->interactable = false;
        auto* seg = col->Add<Image>("Segments");
        seg->size.y = 96;
        seg->color = t.raised;
        seg->radius = 48;
        auto* segRow = seg->Add<LayoutGroup>(LayoutGroup::Kind::Horizontal, 0);
        segRow->Stretch();
        for (const char* name : {"Government", "Production", "Science"}) {
            auto* tg = segRow->Add<Toggle>(name, Toggle::Style::Segment);
            tg->size.x = 176;
            // The group is a member because the toggles keep using it after Build has returned.
            tg->SetGroup(&_tabs);
        }
        // Switched on after all three have joined the group, so the group sees the choice. The
        // cast holds because the loop above puts nothing but toggles into this row.
        static_cast<Toggle*>(segRow->Children().front().get())->SetOn(true);
    }

    // Text: Latin, Cyrillic, markup, gradient, auto-size, typewriter.
    {
        Image* p = Cell(root, "Text", 2, row1, h1);
        auto* body = Text(p,
                          "Markets open at dawn. Prices move with news, rivals and your decisions; "
                          "read them at a glance.",
                          24, 80, 0, 100, t.body);
        // The right anchor at 1 with a width of -48 leaves 24 units free on each side, whatever
        // the panel's width. The next two texts do the same.
        body->anchorMax = {1, 0};
        body->size.x = -48;
        body->vAlign = VAlign::Top;
        auto* ru = Text(p, "Рынок растёт: прибыль +12 %, спрос на сталь выше.", 24, 188, 0, 68, t.body);
        ru->anchorMax = {1, 0};
        ru->size.x = -48;
        ru->vAlign = VAlign::Top;
        auto* rich = Text(p,
                          "<color=good>▲ Profit</color> rose in <b>Norland</b>, "
                          "<color=#FF5D73>−4.1 %</color> in <b>Estara</b> · <size=120%>big</size>",
                          24, 264, 0, 64, t.caption);
        rich->anchorMax = {1, 0};
        rich->size.x = -48;
        rich->vAlign = VAlign::Top;
        auto* gold = Text(p, "$ 9 870 000", 24, 324, 400, 60, t.title);
        gold->font = "bold";
        gold->gradientPreset = "gold";
        auto* fit = p->Add<Image>("AutoSizeBox");
        fit->Place(24, 396, 300, 56);
        fit->color = WithAlpha(t.raised, 1.0f);
        fit->radius = 8;
        // The box is 300 wide and the label 276, which leaves 12 on each side. The caption is
        // meant to be too long at body size, so that the shrinking can be seen.
        auto* fitText = Text(fit, "Auto-size shrinks long captions", 12, 0, 276, 56, t.body);
        fitText->autoSize = true;
        fitText->wrap = false;
        auto* tw = Text(p, "Typewriter: news arrives…", 340, 396, 260, 56, t.caption);
        tw->preset = "secondary";
        Typewriter(tw, 24.0f);
    }

    // Progress: radial fills and bars.
    {
        Image* p = Cell(root, "Progress", 0, row2, h2);
        float x = 24;
        // Each ring is a disc, a radial fill over it and a smaller disc that covers the middle,
        // added in that order. The inset of 12 leaves a band 12 wide, and the radius of the hole
        // is 60 - 12 = 48. The rings start at 24, 168 and 312.
        for (float f : {0.25f, 0.6f, 0.9f}) {
            auto* ring = p->Add<Image>("Ring");
            ring->Place(x, 76, 120, 120);
            ring->color = t.raised;
            ring->radius = 60;
            auto* fill = ring->Add<Image>("Fill");
            fill->Stretch();
            fill->radialFill = true;
            fill->fillAmount = f;
            // Of the three samples only 0.9 lies above the limit and takes the "good" colour; 0.25
            // and 0.6 take the accent.
            fill->color = f > 0.8f ? t.good : t.accent;
            fill->radius = 60;
            auto* hole = ring->Add<Image>("Hole");
            hole->Stretch(12, 12, 12, 12);
            hole->color = Rgb(0x14213D);
            hole->radius = 48;
            auto* pct = Text(ring, fmt::format("{:.0f}%", f * 100), 0, 0, 120, 120, t.body);
            pct->Stretch();
            pct->hAlign = HAlign::Center;
            pct->font = "bold";
            x += 144;
        }
        auto* track = p->Add<Image>("Bar");
        track->Place(24, 208, 500, 16);
        track->color = t.raised;
        track->radius = 8;
        auto* bar = track->Add<Image>("BarFill");
        // 340 of the track's 500 units is 68 %, the figure in the caption below. Both are written
        // by hand, so change them together.
        bar->Place(0, 0, 340, 16);
        bar->radius = 8;
        bar->SetGradient(CornerColors::Horizontal(t.accent, t.good));
        auto* cap = Text(p, "Research 68 %", 24, 232, 400, 36, t.caption);
        cap->preset = "secondary";
        auto* sliderRow = p->Add<Node>("SliderRow");
        sliderRow->Place(24, 272, 560, 96);
        auto* slider = sliderRow->Add<Slider>(0, 100, 65);
        slider->wholeNumbers = true;
        slider->Place(0, 0, 420, 96);
        // The starting text repeats the slider's starting value of 65, since the handler below
        // sets the label only when the value changes.
        auto* value = Text(sliderRow, "65", 432, 0, 120, 96, t.body);
        value->font = "bold";
        value->preset = "accent";
        // The callback holds a plain pointer to the label. Label and slider share the same parent
        // node, so neither should be removed without the other.
        slider->ValueChanged.Add([value](float v) { value->SetText(fmt::format("{:.0f}", v)); });
    }

    // A scroll view of a ranking list.
    {
        Image* p = Cell(root, "Scroll view", 1, row2, h2);
        auto* sv = p->Add<ScrollView>();
        sv->Stretch(16, 80, 16, 16);
        sv->Content()->spacing = 8;
        const std::uint32_t rivals[] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7, 0x999999};
        // Twenty rows of 64 with gaps of 8 take 20 * 72 - 8 = 1432 units, far more than the
        // panel's height of 380, so there is something to scroll.
        for (int i = 0; i < 20; ++i) {
            auto* row = sv->Content()->Add<Image>("Row");
            row->size.y = 64;
            // Row index 2, shown as rank 3, stands for the player and gets its own tint, swatch
            // and name.
            row->color = i == 2 ? WithAlpha(t.player, 0.18f) : t.raised;
            row->radius = 10;
            auto* rank = Text(row, fmt::format("{}", i + 1), 12, 0, 48, 64, t.body);
            rank->preset = "secondary";
            rank->hAlign = HAlign::Right;
            auto* sw = row->Add<Image>("Swatch");
            sw->Place(76, 20, 24, 24);
            // The eight colours repeat, so row index 8 has the first one again.
            sw->color = i == 2 ? t.player : Rgb(rivals[i % 8]);
            sw->radius = 12;
            Text(row, i == 2 ? "You" : fmt::format("Rival company {}", i + 1), 116, 0, 300, 64, t.body);
            // Made-up shares that fall by about one point per row: index 0 gives 30.0, index 3
            // gives 27.1 and index 19 gives 11.3.
            auto* v = Text(row, fmt::format("{}.{} %", 30 - i, (i * 7) % 10), 0, 0, 140, 64, t.body);
            v->anchorMin = v->anchorMax = v->pivot = {1, 0};
            v->position = {-16, 0};
            v->hAlign = HAlign::Right;
            v->font = "bold";
        }
    }

    // A grid layout of the rival colours.
    {
        Image* p = Cell(root, "Grid layout", 2, row2, h2);
        auto* grid = p->Add<LayoutGroup>(LayoutGroup::Kind::Grid, 12);
        grid->Stretch(24, 84, 24, 24);
        // A panel of 608 has 560 units left inside the margins, room for four cells of 128 with
        // three gaps of 12, which is 548.
        grid->cellSize = {128, 88};
        const std::uint32_t rivals[] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7, 0x999999};
        int i = 0;
        for (std::uint32_t rgb : rivals) {
            auto* cell = grid->Add<Image>("Swatch");
            cell->color = Rgb(rgb);
            cell->radius = 12;
            auto* l = Text(cell, fmt::format("#{}", ++i), 0, 0, 128, 88, t.body);
            l->Stretch();
            l->hAlign = HAlign::Center;
            l->font = "bold";
            l->color = Rgb(0x0B1426);
            // Text gave the label the "text" preset; it is cleared so that the dark colour set
            // above is the one that counts on these bright swatches.
            l->preset.clear();
        }
        auto* icon = grid->Add<Image>("Player");
        icon->color = t.player;
        icon->radius = 44;
        // Created empty and filled last, once the icon font is chosen and markup is off, so the
        // glyph is not first laid out with the text font.
        auto* l = Text(icon, "", 0, 0, 128, 88, t.iconSize);
        l->Stretch();
        l->font = "icons";
        l->markup = false;
        l->hAlign = HAlign::Center;
        l->SetText(EncodeUtf8(ICON_TRENDING_UP));
    }

    // A modal window over an input blocker (hidden until "Trade" is pressed).
    _modalLayer = c.Add<Node>("Modal");
    _modalLayer->Stretch();
    // Added before the window, so the window lies over it: taps beside the window close the modal,
    // while the window's own buttons stay within reach.
    auto* blocker = _modalLayer->Add<InputBlocker>();
    blocker->Tapped.Add([this] { CloseModal(); });
    auto* win = _modalLayer->Add<Image>("Window");
    _modalWindow = win;
    win->Anchor(0.5f, 0.5f, 720, 400);
    win->color = Rgb(0x14213D, 0.98f);
    win->radius = t.panelRadius;
    win->shadow = true;
    auto* wt = Text(win, "Trade agreement", 32, 24, 600, 56, t.title);
    wt->font = "bold";
    auto* wb = Text(win, "Open the market of <b>Norland</b> to your goods for <color=money>$ 120 000</color>?", 32, 96,
                    656, 120, t.body);
    wb->vAlign = VAlign::Top;
    auto* yes = win->Add<Button>("Sign", Button::Style::Primary);
    // Both buttons are placed from the lower right corner. The extra 236 is the width of "Not
    // now", 220, plus a gap of 16.
    yes->Anchor(1, 1, 220, 96, -32 - 236, -32);
    yes->pivot = {1, 1};
    yes->Clicked.Add([this] { CloseModal(); });
    auto* no = win->Add<Button>("Not now", Button::Style::Secondary);
    no->Anchor(1, 1, 220, 96, -32, -32);
    no->Clicked.Add([this] { CloseModal(); });
    _modalLayer->Hide();

    // Added last so that it lies over the page and the modal. The member has the general node
    // type, hence the casts for the image's own fields, which hold because an Image was just
    // created.
    _notch = c.Add<Image>("Notch");
    static_cast<Image*>(_notch)->color = Rgb(0x000000);
    static_cast<Image*>(_notch)->radius = 30;
    _notch->Hide();
}

// The start values are set before the tweens, so that each opening begins transparent and at nine
// tenths of the size, whatever the last closing left behind.
void GalleryScreen::OpenModal() {
    const Theme& t = Theme::Default();
    _modalLayer->Show();
    _modalLayer->alpha = 0;
    _modalWindow->scale = {0.9f, 0.9f};
    TweenFade(_modalLayer, 1.0f, t.fade);
    TweenScale(_modalWindow, {1, 1}, t.panelIn, Ease::OutCubic);
}

void GalleryScreen::CloseModal() {
    const Theme& t = Theme::Default();
    // Stops a fade-in that is still running, which would otherwise work against the fade-out on
    // the same alpha.
    KillTweens(_modalLayer);
    TweenScale(_modalWindow, {0.95f, 0.95f}, t.panelOut, Ease::InQuad);
    // The layer is hidden only when the fade ends; hiding it at once would cut the closing motion
    // off.
    TweenFade(_modalLayer, 0.0f, t.panelOut).OnComplete([this] { _modalLayer->Hide(); });
}

// Goes by the layer's own active flag, so it stays true during the closing fade and turns false
// when that fade has finished.
bool GalleryScreen::ModalOpen() const { return _modalLayer->ActiveSelf(); }

}  // namespace app
