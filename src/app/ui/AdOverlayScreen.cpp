#include "app/ui/AdOverlayScreen.h"

#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"

namespace app {

using namespace engine::ui;

namespace {

Label* Text(Node* parent, const char* name, const std::string& text, float size, const char* preset) {
    auto* l = parent->Add<Label>(text, name);
    l->fontSize = size;
    l->preset = preset;
    l->hAlign = engine::HAlign::Center;
    return l;
}
}  // namespace

AdOverlayScreen::AdOverlayScreen(Node* parent, std::function<void()> onClose) {
    const Theme& theme = Theme::Default();
    auto& l10n = engine::Localization::Main();
    _root = parent->Add<Node>("AdOverlay");
    _root->Stretch();
    // Takes every pointer: nothing of the game under the advertisement reacts.
    auto* blocker = _root->Add<InputBlocker>();
    blocker->SetGradient(engine::CornerColors::Vertical(engine::Rgb(0x1D2E52), engine::Rgb(0x050A16)));

    auto* badge = Text(_root, "Title", l10n.Translate("CommonUI/Ad/Title"), theme.caption, "secondary");
    badge->Place(theme.space4, theme.space3, 600, 56);
    badge->hAlign = engine::HAlign::Left;

    // The "advertisement" itself: a sponsor's poster in the middle.
    auto* poster = _root->Add<Image>("Poster");
    poster->Anchor(0.5f, 0.45f, 1200, 560);
    poster->radius = theme.panelRadius * 2;
    poster->shadow = true;
    poster->SetGradient(engine::CornerColors::Horizontal(engine::Rgb(0x0072B2), engine::Rgb(0x2EC4B6)));
    auto* sponsor = Text(poster, "Sponsor", l10n.Translate("CommonUI/Ad/Sponsor"), theme.heading, "text");
    sponsor->Anchor(0.5f, 0.25f, 1100, 60);
    auto* slogan = Text(poster, "Slogan", l10n.Translate("CommonUI/Ad/Slogan"), 72, "text");
    slogan->Anchor(0.5f, 0.55f, 1100, 200);
    slogan->font = "bold";

    // The countdown: a ring that empties and the seconds in it.
    _ring = _root->Add<Image>("CountdownRing");
    _ring->Anchor(0.5f, 0.82f, 120, 120);
    _ring->radius = 60;
    _ring->radialFill = true;
    _ring->color = theme.money;
    _countdown = Text(_root, "Countdown", "", theme.title, "money");
    _countdown->Anchor(0.5f, 0.82f, 900, 60, 0, 100);
    _note = Text(_root, "Note", l10n.Translate("CommonUI/Ad/Skip"), theme.caption, "secondary");
    _note->Anchor(0.5f, 0.82f, 1200, 48, 0, 150);

    _close = _root->Add<Button>(l10n.Translate("CommonUI/Ad/Close"), Button::Style::Secondary, engine::ui::ICON_CLOSE);
    _close->name = "CloseButton";
    _close->anchorMin = _close->anchorMax = _close->pivot = {1, 0};
    _close->size = {260, theme.buttonHeight};
    _close->position = {-theme.space4, theme.space4};
    if (onClose) _close->Clicked.Add(std::move(onClose));
    _root->SetActive(false);
}

AdOverlayScreen::~AdOverlayScreen() = default;

bool AdOverlayScreen::IsShown() const { return _root->ActiveSelf(); }

void AdOverlayScreen::ShowAdOverlay(int totalSeconds) {
    _total = totalSeconds;
    _note->SetText(engine::Localization::Main().Translate("CommonUI/Ad/Skip"));
    _note->SetPreset("secondary");
    _ring->SetActive(true);
    SetCountdown(totalSeconds);
    _root->SetAlpha(0.0f);
    _root->SetActive(true);
    TweenFade(_root, 1.0f, Theme::Default().fade);
}

void AdOverlayScreen::SetCountdown(int secondsLeft) {
    _countdown->SetText(engine::Localization::Main().Translate("CommonUI/Ad/Countdown", {std::to_string(secondsLeft)}));
    _ring->SetFillAmount(_total > 0 ? static_cast<float>(secondsLeft) / static_cast<float>(_total) : 0.0f);
}

void AdOverlayScreen::ShowRewardEarned() {
    _ring->SetActive(false);
    _countdown->SetText(engine::Localization::Main().Translate("CommonUI/Ad/RewardEarned"));
    _note->SetText("");
}

void AdOverlayScreen::HideAdOverlay() {
    KillTweens(_root);
    _root->SetActive(false);
}

}  // namespace app
