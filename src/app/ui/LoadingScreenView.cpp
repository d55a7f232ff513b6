/*
 * Builds two separate full-size layers under one parent, a loading screen and a black fader, and
 * exposes setters to drive them. Both start hidden, and each has its own switch, so the fader can
 * cover the loading screen or be used without it. The view holds no timing or progress logic: the
 * caller decides when to show a layer, how full the bar is and how dark the fader is.
 */
#include "app/ui/LoadingScreenView.h"

#include "app/ui/UIProgressBarSimple.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"

namespace app {

using namespace engine::ui;

LoadingScreenView::LoadingScreenView(Node* parent) : _parent(parent) {
    const Theme& theme = Theme::Default();
    auto& l10n = engine::Localization::Main();

    _loadingCanvas = parent->Add<Node>("LoadingCanvas");
    _loadingCanvas->Stretch();
    auto* sky = _loadingCanvas->Add<Image>("Background");
    sky->Stretch();
    sky->raycastTarget = true;  // nothing under the loading screen reacts
    sky->SetGradient(engine::CornerColors::Vertical(engine::Rgb(0x050A16), theme.background));

    // A planet rising over the bottom edge: a soft halo, the disc, and a lit crescent.
    auto* halo = _loadingCanvas->Add<Image>("Halo");
    // The offsets push the circles below the bottom edge so that only their tops show. The disc
    // rises 1400 - 1150 = 250 above the edge and the halo 1500 - 1200 = 300, which leaves a 50
    // glow. Both centres lie 450 below the edge, so keep them matched when resizing; the rim
    // repeats the disc's numbers.
    halo->Anchor(0.5f, 1.0f, 1500, 1500, 0, 1200);
    halo->radius = 750;
    halo->SetColor(engine::Rgb(0x2EC4B6, 0.10f));
    auto* disc = _loadingCanvas->Add<Image>("Planet");
    disc->Anchor(0.5f, 1.0f, 1400, 1400, 0, 1150);
    disc->radius = 700;
    disc->SetGradient(engine::CornerColors::Vertical(engine::Rgb(0x1D4E89), engine::Rgb(0x0B1426)));
    auto* rim = _loadingCanvas->Add<Image>("Rim");
    rim->Anchor(0.5f, 1.0f, 1400, 1400, 0, 1150);
    rim->radius = 700;
    rim->borderWidth = 6;
    rim->SetColor(engine::Rgb(0x56B4E9, 0.55f));

    auto* title = _loadingCanvas->Add<Label>(l10n.Translate("CommonUI/Loading/Title"), "Title");
    title->Anchor(0.5f, 0.30f, 1400, 120);
    title->font = "bold";
    title->fontSize = 96;
    title->hAlign = engine::HAlign::Center;
    title->preset = "text";
    auto* tagline = _loadingCanvas->Add<Label>(l10n.Translate("CommonUI/Loading/Tagline"), "Tagline");
    tagline->Anchor(0.5f, 0.30f, 1400, 60, 0, 100);
    tagline->fontSize = theme.heading;
    tagline->hAlign = engine::HAlign::Center;
    tagline->preset = "secondary";

    _bar = _loadingCanvas->Add<UIProgressBarSimple>(24.0f);
    _bar->Anchor(0.5f, 0.62f, 960, 24);
    _bar->radius = 12;
    auto* caption = _loadingCanvas->Add<Label>(l10n.Translate("CommonUI/Loading/Caption"), "Caption");
    caption->Anchor(0.5f, 0.62f, 960, 48, 0, -56);
    caption->fontSize = theme.caption;
    caption->hAlign = engine::HAlign::Center;
    caption->preset = "secondary";

    // Stays empty until SetVersionText is called.
    _versionText = _loadingCanvas->Add<Label>("", "Version");
    _versionText->anchorMin = _versionText->anchorMax = _versionText->pivot = {1, 1};
    _versionText->size = {600, 40};
    _versionText->position = {-theme.space4, -theme.space3};
    _versionText->fontSize = theme.caption;
    _versionText->hAlign = engine::HAlign::Right;
    _versionText->preset = "secondary";
    _loadingCanvas->SetActive(false);

    // A sibling of the loading canvas, not a child, so it works while that one is hidden. It is
    // added second so that it lies on top.
    _faderCanvas = parent->Add<Node>("FaderCanvas");
    _faderCanvas->Stretch();
    _frontFader = _faderCanvas->Add<Image>("FrontFader");
    _frontFader->Stretch();
    _frontFader->raycastTarget = true;  // no taps while the screen is dark
    _frontFader->SetColor(engine::Rgb(0x000000, 0.0f));
    _faderCanvas->SetActive(false);
}

// The nodes belong to the interface tree, which outlives the view (or is reset with it).
LoadingScreenView::~LoadingScreenView() = default;

void LoadingScreenView::SetLoadingScreenVisible(bool visible) { _loadingCanvas->SetActive(visible); }

// The fraction goes to the bar unchanged; no range check happens here.
void LoadingScreenView::SetProgress(float fraction) { _bar->SetFill(fraction); }

void LoadingScreenView::SetFaderActive(bool active) { _faderCanvas->SetActive(active); }

// Copies the current colour and replaces only its alpha, so the fader stays black. Alpha 0 does
// not switch the layer off; that takes SetFaderActive(false).
void LoadingScreenView::SetFaderAlpha(float alpha) {
    engine::Color c = _frontFader->color;
    c.a = alpha;
    _frontFader->SetColor(c);
}

void LoadingScreenView::SetVersionText(const std::string& text) {
    // The version is an argument to a translated pattern, looked up at the time of the call. A
    // later language change needs another call.
    _versionText->SetText(engine::Localization::Main().Translate("CommonUI/Loading/Version", {text}));
}

}  // namespace app
