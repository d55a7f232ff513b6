#include "app/ui/LoadingScreenView.h"

#include "app/ui/UIProgressBarSimple.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"

namespace app {

using namespace engine::ui;

namespace {
Label* Line(Node* parent, const char* name, TextRole role, ColorRole color, const char* term) {
    auto* l = parent->Add<Label>(role, "", name);
    l->colorRole = color;
    l->hAlign = engine::HAlign::Center;
    l->autoSize = true;
    if (term) l->SetTerm(term);
    return l;
}
}  // namespace

LoadingScreenView::LoadingScreenView(Node* parent) : _parent(parent) {
    const Theme& theme = Theme::Current();
    auto* screen = parent->Add<Screen>("LoadingScreen");
    screen->destroyOnClose = false;
    _loadingCanvas = screen;
    Node* body = screen->Body();
    auto* sky = body->Add<Image>("Background");
    sky->Stretch();
    sky->raycastTarget = true;  // nothing under the loading screen reacts
    sky->colorRole = ColorRole::Background;
    _background = sky;

    // A planet rising over the bottom edge: a soft halo, the disc, and a lit rim.
    auto* halo = body->Add<Image>("Halo");
    halo->Anchor(0.5f, 1.0f, 1500, 1500, 0, 1200);
    halo->radius = 750;
    halo->SetColorRole(ColorRole::Accent, 0.10f);
    auto* disc = body->Add<Image>("Planet");
    disc->Anchor(0.5f, 1.0f, 1400, 1400, 0, 1150);
    disc->radius = 700;
    disc->colorRole = ColorRole::Raised;
    disc->gradientTo = ColorRole::Background;
    auto* rim = body->Add<Image>("Rim");
    rim->Anchor(0.5f, 1.0f, 1400, 1400, 0, 1150);
    rim->radius = 700;
    rim->borderWidth = 6;
    rim->SetColorRole(ColorRole::Accent, 0.0f);
    rim->borderRole = ColorRole::Accent;

    // The name, the tagline, the caption and the bar, one under the other in the middle.
    auto* col = screen->Safe()->Add<Column>(Space::S3, "Centre");
    col->Anchor(0.5f, 0.42f, 1400, 0);
    auto* title = Line(col, "Title", TextRole::Display, ColorRole::Text, "CommonUI/Loading/Title");
    title->fontSize = 96;
    title->role = TextRole::None;
    title->font = "bold";
    Line(col, "Tagline", TextRole::Heading, ColorRole::TextSecondary, "CommonUI/Loading/Tagline");
    col->Add<Spacer>(Space::S6);
    Line(col, "Caption", TextRole::Caption, ColorRole::TextSecondary, "CommonUI/Loading/Caption");
    auto* barLine = col->Add<Row>(Space::None, "BarLine");
    barLine->justify = 0.5f;
    _bar = barLine->Add<UIProgressBarSimple>(theme.space3);
    _bar->size = {960, theme.space3};
    _bar->radius = theme.buttonRadius;

    _versionText = screen->Safe()->Add<Label>(TextRole::Caption, "", "Version");
    _versionText->anchorMin = _versionText->anchorMax = _versionText->pivot = {1, 1};
    _versionText->size = {600, theme.space6};
    _versionText->position = {-theme.space4, -theme.space3};
    _versionText->hAlign = engine::HAlign::Right;

    auto* fader = parent->Add<Screen>("FaderCanvas");
    fader->destroyOnClose = false;
    _faderCanvas = fader;
    _frontFader = fader->Body()->Add<Image>("FrontFader");
    _frontFader->Stretch();
    _frontFader->raycastTarget = true;  // no taps while the screen is dark
    // A fade to black, whatever the theme.
    _frontFader->SetColor(engine::Color{0, 0, 0, 0});
}

// The nodes belong to the interface tree, which outlives the view (or is reset with it).
LoadingScreenView::~LoadingScreenView() = default;

void LoadingScreenView::SetLoadingScreenVisible(bool visible) {
    auto* s = static_cast<Screen*>(_loadingCanvas);
    if (visible)
        s->Open(false);
    else
        s->Close(false);
}

namespace {
// Fully in and shown, and drawn with no transparency from it up to the canvas.
bool Opaque(const Image* image) {
    if (!image->ActiveInHierarchy() || image->ResolvedFill(Theme::Current()).a < 1.0f) return false;
    for (const Node* n = image; n; n = n->Parent())
        if (n->alpha < 1.0f) return false;
    return true;
}
}  // namespace

// The loading screen's background and the fader both fill the window.
bool LoadingScreenView::CoversScreen() const {
    const auto* loading = static_cast<const Screen*>(_loadingCanvas);
    const auto* fader = static_cast<const Screen*>(_faderCanvas);
    return (loading->GetState() == Screen::State::Open && Opaque(_background)) ||
           (fader->GetState() == Screen::State::Open && Opaque(_frontFader));
}

// The fraction goes to the bar unchanged; no range check happens here.
void LoadingScreenView::SetProgress(float fraction) { _bar->SetFill(fraction); }

void LoadingScreenView::SetFaderActive(bool active) {
    auto* s = static_cast<Screen*>(_faderCanvas);
    if (active)
        s->Open(false);
    else
        s->Close(false);
}

// Copies the current colour and replaces only its alpha, so the fader stays black. Alpha 0 does
// not switch the layer off; that takes SetFaderActive(false).
void LoadingScreenView::SetFaderAlpha(float alpha) {
    engine::Color c = _frontFader->color;
    c.a = alpha;
    _frontFader->SetColor(c);
}

void LoadingScreenView::SetVersionText(const std::string& text) {
    _versionText->SetTerm("CommonUI/Loading/Version", {text});
}

}  // namespace app
