/*
 * Builds and drives the full-screen advertisement overlay. ShowAdOverlay assembles a new AdScreen,
 * pushes it on the overlay stack and keeps raw pointers to the parts that change, which
 * SetCountdown and ShowRewardEarned then update. The close button and back only call _onClose; the
 * overlay itself goes away through HideAdOverlay. The Closed handler clears the kept pointers, and
 * a null _screen turns the update calls into no-ops.
 */
#include "app/ui/AdOverlayScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"

namespace app {

using namespace engine::ui;

namespace {
// The overlay: it takes every pointer (nothing of the game under it reacts) and back presses
// its close button.
class AdScreen : public Screen {
public:
    explicit AdScreen(std::function<void()> onBack) : Screen("AdOverlay", Kind::Modal), _onBack(std::move(onBack)) {
        closeOnBackdrop = false;
    }
    // Returns true even without a callback, so the back press is used up here.
    bool OnBack() override {
        if (_onBack) _onBack();
        return true;
    }

private:
    std::function<void()> _onBack;
};

Label* Text(Node* parent, const char* name, TextRole role, ColorRole color) {
    auto* l = parent->Add<Label>(role, "", name);
    l->colorRole = color;
    l->hAlign = engine::HAlign::Center;
    l->autoSize = true;
    return l;
}
}  // namespace

AdOverlayScreen::AdOverlayScreen(ScreenStack* overlays, std::function<void()> onClose)
    : _overlays(overlays), _onClose(std::move(onClose)) {}

AdOverlayScreen::~AdOverlayScreen() = default;

// The pointer alone is not enough: it stays set until the Closed handler runs.
bool AdOverlayScreen::IsShown() const { return _screen && _screen->IsOpen(); }

void AdOverlayScreen::ShowAdOverlay(int totalSeconds) {
    if (_screen) _screen->Close(false);
    _total = totalSeconds;
    auto owned = std::make_unique<AdScreen>([this] {
        if (_onClose) _onClose();
    });
    // Taken before the move into Push below, because the handlers and _screen need the raw
    // pointer.
    Screen* screen = owned.get();
    auto* backdrop = screen->Backdrop();
    backdrop->colorRole = ColorRole::Raised;
    backdrop->gradientTo = ColorRole::Background;
    Node* safe = screen->Safe();

    auto* badge = safe->Add<Label>(TextRole::Caption, "", "Title");
    // Anchor and pivot share the top-left corner, so the position is a plain inset from it. The
    // close button mirrors this at the top right, where the x offset must be negative to point
    // inwards.
    badge->anchorMin = badge->anchorMax = badge->pivot = {0, 0};
    badge->position = {Theme::Current().space4, Theme::Current().space3};
    badge->fitWidth = badge->fitHeight = true;
    badge->SetTerm("CommonUI/Ad/Title");

    _close = safe->Add<Button>("", Button::Style::Secondary, Theme::Current().Icon("close"));
    _close->name = "CloseButton";
    _close->GetLabel()->SetTerm("CommonUI/Ad/Close");
    _close->anchorMin = _close->anchorMax = _close->pivot = {1, 0};
    _close->position = {-Theme::Current().space4, Theme::Current().space4};
    _close->fitWidth = true;
    _close->Clicked.Add([this] {
        if (_onClose) _onClose();
    });

    // The "advertisement" itself: a sponsor's poster, then the countdown under it.
    auto* col = safe->Add<Column>(Space::S3, "Content");
    col->Anchor(0.5f, 0.5f, 1200, 0);
    auto* poster = col->Add<Image>("Poster");
    poster->size = {1200, 560};
    poster->radius = Theme::Current().panelRadius * 2;
    poster->shadow = true;
    poster->colorRole = ColorRole::Raised;
    poster->gradientTo = ColorRole::Accent;
    poster->gradientAcross = true;
    auto* words = poster->Add<Column>(Space::S4);
    words->Stretch();
    words->padding = Space::S6;
    words->justify = 0.5f;
    Text(words, "Sponsor", TextRole::Heading, ColorRole::Text)->SetTerm("CommonUI/Ad/Sponsor");
    auto* slogan = Text(words, "Slogan", TextRole::Display, ColorRole::Text);
    slogan->SetTerm("CommonUI/Ad/Slogan");

    auto* countdownRow = col->Add<Row>(Space::S3, "Countdown");
    countdownRow->justify = 0.5f;
    _ring = countdownRow->Add<Image>("CountdownRing");
    _ring->size = {Theme::Current().space6 * 2, Theme::Current().space6 * 2};
    // Half of the side set above, which rounds the square into a circle.
    _ring->radius = Theme::Current().space6;
    _ring->radialFill = true;
    _ring->colorRole = ColorRole::Money;
    _countdown = Text(countdownRow, "Countdown", TextRole::Title, ColorRole::Money);
    _note = Text(col, "Note", TextRole::Caption, ColorRole::TextSecondary);
    _note->SetTerm("CommonUI/Ad/Skip");

    // The captured pointer tells showings apart: if an older screen reports its closing after a
    // newer one has taken over, the newer one's pointers stay.
    screen->Closed.Add([this, screen] {
        if (_screen != screen) return;
        _screen = nullptr;
        _ring = nullptr;
        _countdown = nullptr;
        _note = nullptr;
        _close = nullptr;
    });
    _screen = _overlays->Push(std::move(owned));
    // Must follow the Push, since SetCountdown returns early while _screen is null.
    SetCountdown(totalSeconds);
}

void AdOverlayScreen::SetCountdown(int secondsLeft) {
    if (!_screen) return;
    _countdown->SetTerm("CommonUI/Ad/Countdown", {std::to_string(secondsLeft)});
    // The ring shows the share of time left: with 3 of 5 seconds remaining it is filled to 0.6. A
    // total of zero or less gives an empty ring instead of a division by zero.
    _ring->SetFillAmount(_total > 0 ? static_cast<float>(secondsLeft) / static_cast<float>(_total) : 0.0f);
}

void AdOverlayScreen::ShowRewardEarned() {
    if (!_screen) return;
    // Nothing here turns the ring back on; the next showing builds a new one.
    _ring->SetActive(false);
    _countdown->SetTerm("CommonUI/Ad/RewardEarned");
    _note->SetText("");
}

void AdOverlayScreen::HideAdOverlay() {
    // At once: the game the player returns to must take taps on the next frame.
    if (_screen) _screen->Close(false);
}

}  // namespace app
