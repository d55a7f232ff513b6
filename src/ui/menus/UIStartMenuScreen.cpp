/*
 * Runs the start menu as a set of sibling pages of which one is current. The constructor builds
 * the menu page and two hidden pages, Init connects buttons and callbacks, and OpenWindow then
 * does every page change made here. The start button either resumes the saved level through the
 * manager or leads to the country page. The context is held by reference, so it must outlive this
 * node.
 */
#include "ui/menus/UIStartMenuScreen.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"
#include "state/GameState.h"
#include "ui/menus/MenuAudio.h"
#include "ui/menus/UICountryChoiseScreen.h"
#include "ui/menus/UIHowToPlayScreen.h"
#include "ui/menus/UIStartMenuButton.h"

namespace gameui {

using namespace engine::ui;

UIStartMenuScreen::UIStartMenuScreen(const MenuContext& context, ScreenStack* windows)
    : Node("StartMenu"), _context(context) {
    Stretch();
    _menu = Add<Node>("Menu");
    _menu->Stretch();
    auto* col = _menu->Add<Column>(Space::S3, "Buttons");
    col->Anchor(0.5f, 0.5f, 820, 0);
    col->fitHeight = true;

    auto* title = col->Add<Label>(TextRole::Display, "", "Title");
    title->hAlign = engine::HAlign::Center;
    title->gradientPreset = "title";
    title->SetTerm("CommonUI/Loading/Title");
    auto* tagline = col->Add<Label>(TextRole::Body, "", "Tagline");
    tagline->hAlign = engine::HAlign::Center;
    tagline->colorRole = ColorRole::TextSecondary;
    tagline->SetTerm("CommonUI/Loading/Tagline");
    col->Add<Spacer>(Space::S4);

    _startGameButton = col->Add<UIStartMenuButton>("Start", Theme::Current().Icon("play"), Button::Style::Primary);
    _statisticButton = col->Add<UIStartMenuButton>("Leaderboard", ICON_LEADERBOARD);
    _statisticButton->GetLabel()->SetTerm("CommonUI/StartMenu/Leaderboard");
    _howToPlayButton = col->Add<UIStartMenuButton>("HowToPlay", ICON_HELP);
    _howToPlayButton->GetLabel()->SetTerm("CommonUI/StartMenu/HowToPlay");

    _versionText = _menu->Add<Label>(TextRole::Caption, "", "Version");
    _versionText->Anchor(1.0f, 1.0f, 600, 48, -24, -16);
    _versionText->hAlign = engine::HAlign::Right;
    _versionText->colorRole = ColorRole::TextSecondary;

    _countryChoiseWindow = Add<UICountryChoiseScreen>(context, windows);
    _countryChoiseWindow->Hide();
    _howToPlayWindow = Add<UIHowToPlayScreen>();
    _howToPlayWindow->Hide();
}

// The flag alone is not enough: the level must exist, have a player and hold at least one country.
// With ResumeGame set but Countries empty, the button reads Start and leads to the country page.
bool UIStartMenuScreen::CanResume() const {
    if (!_context.Manager) return false;
    const auto& state = _context.Manager->GameState();
    return state.ResumeGame && state.Level && state.Level->Player && !state.Level->Countries.empty();
}

// Call once, after construction: each call would add another set of click handlers. The start
// label is chosen here, while OnStartClicked asks CanResume again at the time of the click.
void UIStartMenuScreen::Init() {
    _currentWindow = _menu;
    _versionText->SetTerm("CommonUI/Loading/Version", {_context.Version});
    _startGameButton->GetLabel()->SetTerm(CanResume() ? "CommonUI/StartMenu/Continue" : "CommonUI/StartMenu/Start");

    // Without a manager there is no game state to give the country page; OnStartClicked then
    // returns early, so the button never opens it unprepared.
    if (_context.Manager) {
        _countryChoiseWindow->Init(_context.Manager->GameState(), [this] { OpenWindow(_menu); });
    }
    _howToPlayWindow->Init([this] { OpenWindow(_menu); }, &_context);
    _howToPlayButton->Clicked.Add([this] {
        // The page is refreshed while still hidden, so it is up to date when the fade begins.
        _howToPlayWindow->Refresh();
        OpenWindow(_howToPlayWindow);
    });
    _statisticButton->Clicked.Add([this] {
        if (_context.ShowLeaderboard) _context.ShowLeaderboard();
    });
    _startGameButton->Clicked.Add([this] { OnStartClicked(); });

    // The player asked for a new game from the level: straight to the faction grid.
    if (_context.Manager && _context.Manager->GameState().RestartGame) {
        // The request is used up before saving, so that the flag is already down in the state when
        // Save runs. Otherwise a saved flag could bring the player here again at the next start.
        _context.Manager->GameState().RestartGame = false;
        if (_context.Save) _context.Save();
        _countryChoiseWindow->Refresh();
        OpenWindow(_countryChoiseWindow);
    }
}

void UIStartMenuScreen::OnStartClicked() {
    if (!_context.Manager) return;
    // Resuming leaves at once; the country page is only for a new game.
    if (CanResume()) {
        MenuAudio({MenuAudioRequest::Kind::PlayMusic, MUSIC_BEGINNING, true});
        engine::Log::Info("Resuming the saved game");
        _context.Manager->ResumeGame();
        return;
    }
    _countryChoiseWindow->Refresh();
    OpenWindow(_countryChoiseWindow);
}

void UIStartMenuScreen::OpenWindow(Node* window) {
    // Asking for the page already shown does nothing; otherwise it would be hidden and faded in
    // again.
    if (!window || window == _currentWindow) return;
    if (_currentWindow) _currentWindow->Hide();
    _currentWindow = window;
    // Alpha goes to zero before Show, so the page cannot flash at full strength before the fade
    // starts.
    window->alpha = 0.0f;
    window->Show();
    TweenFade(window, 1.0f, Theme::Current().fade);
}

bool UIStartMenuScreen::Back() {
    // The how-to-play page handles back itself and was given a callback in Init that returns to
    // the menu. The press counts as handled whatever the page does with it.
    if (_currentWindow == _howToPlayWindow) {
        _howToPlayWindow->Back();
        return true;
    }
    if (_currentWindow && _currentWindow != _menu) {
        OpenWindow(_menu);
        return true;
    }
    // Reached on the menu page, and also before Init, when there is no current page yet.
    return false;
}

}  // namespace gameui
