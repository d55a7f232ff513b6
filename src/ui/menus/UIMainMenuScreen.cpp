/*
 * Builds the start menu under a black cover that fades out, and brings up the saved state:
 * language, start menu, music, save. The settings, rating and review windows open on the screen's
 * stack, so their openers return null while there is none. Update counts down to the rating
 * question; its answer goes to OnRate, which opens the review for five stars, and the review ends
 * in CloseReview. Without a Manager in the context only the layout and the fade are left.
 */
#include "ui/menus/UIMainMenuScreen.h"

#include "core/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"
#include "services/StoreReviewService.h"
#include "state/GameState.h"
#include "ui/menus/MenuAudio.h"
#include "ui/menus/UILanguageChoise.h"
#include "ui/menus/UIMainSettings.h"
#include "ui/menus/UIRatingWindow.h"
#include "ui/menus/UIReviewWindow.h"
#include "ui/menus/UIStartMenuScreen.h"

namespace gameui {

using namespace engine::ui;

UIMainMenuScreen::UIMainMenuScreen(MenuContext context) : Screen("MainMenu", Kind::Full), _context(std::move(context)) {
    closeOnBack = false;
    auto* safe = Body()->Add<SafeAreaNode>();
    safe->Stretch();
    _settingsButton = safe->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("settings"));
    _settingsButton->name = "Settings";
    _settingsButton->GetLabel()->SetTerm("CommonUI/Settings/Title");
    _settingsButton->Anchor(1.0f, 0.0f, 0, 0, -24, 24);
    _settingsButton->pivot = {1.0f, 0.0f};
    _settingsButton->fitWidth = _settingsButton->fitHeight = true;
    _settingsButton->Clicked.Add([this] { OpenSettings(); });
    // The pages come after the button, so the credits roll covers it. Their windows open on the
    // stack this screen is pushed on, found when one opens (the screen is built before).
    _startMenuScreen = safe->Add<UIStartMenuScreen>(_context, nullptr);

    // Added last to lie over the pages; as it is no raycast target, taps still reach them during
    // the fade.
    _frontFader = Body()->Add<Image>("FrontFader");
    _frontFader->Stretch();
    _frontFader->SetColor({0, 0, 0, 1});
    _frontFader->raycastTarget = false;

    if (_context.Manager) {
        auto& state = _context.Manager->GameState();
        // Reads IsFirstLaunch, so it must run before the flag is cleared below; the save then
        // covers both the chosen index and the cleared flag.
        UILanguageChoise::ApplyStoredLanguage(state, _context.DeviceLanguageName ? _context.DeviceLanguageName() : "");
        _startMenuScreen->Init();
        MenuAudio({MenuAudioRequest::Kind::PlayMusic, MUSIC_MENU_THEME, true});
        state.IsFirstLaunch = false;
        Save();
        // A positive _ratingIn arms the countdown in Update; -1 means no question is due.
        if (state.FirstGameCompleted && !state.RatedTheGame) _ratingIn = RATING_DELAY;
    }
    TweenFade(_frontFader, 0.0f, FADE_IN);
}

void UIMainMenuScreen::Save() {
    if (_context.Save) _context.Save();
}

UIMainSettings* UIMainMenuScreen::OpenSettings() {
    if (!_context.Manager || !Stack()) return nullptr;
    return Stack()->Open<UIMainSettings>(_context.Manager->GameState(), [this] { Save(); });
}

UIRatingWindow* UIMainMenuScreen::OpenRating() {
    if (!Stack()) return nullptr;
    auto* window = Stack()->Open<UIRatingWindow>();
    if (window) window->Init([this](int rating) { OnRate(rating); });
    return window;
}

void UIMainMenuScreen::OnRate(int rating) {
    if (rating == 5) OpenReview();
    // Set for any rating, not only five, so the next menu doesn't ask again.
    if (_context.Manager) _context.Manager->GameState().RatedTheGame = true;
    Save();
}

UIReviewWindow* UIMainMenuScreen::OpenReview() {
    if (!Stack()) return nullptr;
    auto* window = Stack()->Open<UIReviewWindow>();
    if (!window) return nullptr;
    window->Init([this] { CloseReview(); },
                 [this] {
                     // The window stays open when the store refuses a step.
                     services::StartReviewFlow(_context.StoreReview, [this] { CloseReview(); });
                 });
    return window;
}

void UIMainMenuScreen::CloseReview() {
    if (_context.Manager) _context.Manager->GameState().RatedTheGame = true;
    Save();
    // Looked up by name instead of held by pointer, so a call after the window has left the stack
    // finds nothing to close.
    if (Stack())
        if (auto* review = Stack()->FindScreen("Review")) review->Close();
}

bool UIMainMenuScreen::OnBack() { return _startMenuScreen->Back(); }

bool UIMainMenuScreen::Update(float dt) {
    bool moving = Screen::Update(dt);
    if (_ratingIn < 0.0f) return moving;
    // Game time, as the rest of the menu scene's timers.
    _ratingIn -= engine::Clock::Main().DeltaTime();
    if (_ratingIn > 0.0f) return true;
    // With 0.5 s and frames of 0.2 s the third update takes the timer below zero; -1 then disarms
    // it, so the window opens once.
    _ratingIn = -1.0f;
    OpenRating();
    return true;
}

}  // namespace gameui
