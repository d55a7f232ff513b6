/*
 * Builds the settings window's frame with the music and sound switches, and ties them to the game
 * state. The constructor only lays out the controls; Init then copies the stored values into them
 * and attaches the handlers that apply, store and save a change. Derived settings add their own
 * controls to the same column through Page().
 */
#include "ui/menus/UIBaseSettings.h"

#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "state/GameState.h"
#include "ui/WindowPanel.h"
#include "ui/menus/MenuAudio.h"

namespace gameui {

using namespace engine::ui;

UIBaseSettings::UIBaseSettings(std::string screenName, core::GameState& gameState, std::function<void()> save)
    : Screen(std::move(screenName), Kind::Modal), _gameState(gameState), _save(std::move(save)) {
    const auto window = AddWindowPanel(*this, 1200);
    _mainWindow = window.panel;
    _page = window.column;

    auto* head = _page->Add<Row>(Space::S2);
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm("CommonUI/Settings/Title");
    title->flex = 1;
    auto* close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    close->name = "Close";
    close->SetTooltip("CommonUI/Close");
    close->Clicked.Add([this] { Close(); });

    _musicToggle = _page->Add<Toggle>("");
    _musicToggle->name = "Music";
    _musicToggle->GetLabel()->SetTerm("CommonUI/Settings/Music");
    _soundToggle = _page->Add<Toggle>("");
    _soundToggle->name = "Sound";
    _soundToggle->GetLabel()->SetTerm("CommonUI/Settings/Sound");
}

void UIBaseSettings::Init() {
    // The switches take their stored values before the handlers are attached, so filling them in
    // does not run a handler. Init is meant to run once, as each call adds further handlers.
    _musicToggle->SetOn(_gameState.MusicIsOn, false);
    _soundToggle->SetOn(_gameState.SoundIsOn, false);
    _musicToggle->ValueChanged.Add([this](bool on) {
        SwitchMusic(on);
        // Stored before _save runs, so that the save already holds the new value.
        _gameState.MusicIsOn = on;
        if (_save) _save();
    });
    _soundToggle->ValueChanged.Add([this](bool on) {
        SwitchSound(on);
        _gameState.SoundIsOn = on;
        if (_save) _save();
    });
}

}  // namespace gameui
