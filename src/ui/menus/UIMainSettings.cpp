/*
 * Adds the display choices and the language row to the base settings page, and swaps that page
 * with the language panel inside one window. The display choices write to _display, and
 * ChangeDisplay saves and applies it at once, with no accept step. The language button's text
 * follows the localization's change event, so it needs no refresh when the language panel closes.
 * Back is routed by whether the language panel is showing.
 */
#include "ui/menus/UIMainSettings.h"

#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "state/GameState.h"
#include "ui/menus/UILanguageChoise.h"

namespace gameui {

using namespace engine::ui;

UIMainSettings::UIMainSettings(core::GameState& gameState, std::function<void()> save)
    : UIBaseSettings("Settings", gameState, save) {
    AddDisplayRows();
    auto* row = Page()->Add<Row>(Space::S3, "LanguageRow");
    auto* label = row->Add<Label>(TextRole::Body, "", "Label");
    label->SetTerm("CommonUI/Settings/Language");
    label->flex = 1;
    _languageButton = row->Add<Button>("", Button::Style::Secondary, ICON_LANGUAGE);
    _languageButton->name = "Language";
    _languageButton->Clicked.Add([this] { OpenLanguages(); });

    // The base was given save without a move, so it is still whole here; this is its last use.
    _languageChoiseWindow = Body()->Add<UILanguageChoise>(gameState, std::move(save));
    _languageChoiseWindow->Hide();
    Listen(engine::Localization::Main().OnLanguageChanged, [this] { ShowLanguageName(); });
    // Comes after the language button and panel are made, because Init uses both; during
    // construction the call resolves to this class's own Init.
    Init();
}

// Members are destroyed before the base class, so _groups would go while the toggles on the base's
// page still point to them.
UIMainSettings::~UIMainSettings() {
    // The segments leave their groups before the groups go.
    for (auto* t : _segments) t->SetGroup(nullptr);
}

void UIMainSettings::AddDisplayRows() {
    _display = DisplaySettings::Load(engine::SettingsStore::Main());
    // A label and one segment per choice; the stored choice is on.
    auto addChoice = [this](const char* rowName, const std::string& term, const int* values, size_t count, int current,
                            std::function<void(int)> choose) {
        auto* row = Page()->Add<Row>(Space::S2, rowName);
        auto* label = row->Add<Label>(TextRole::Body, "", "Label");
        label->SetTerm(term);
        label->flex = 1;
        // Held by pointer, so a group's address stays the same when the vector grows for the next
        // row.
        _groups.push_back(std::make_unique<ToggleGroup>());
        ToggleGroup* group = _groups.back().get();
        for (size_t i = 0; i < count; ++i) {
            const int value = values[i];
            auto* t = row->Add<Toggle>("", Toggle::Style::Segment);
            t->name = std::to_string(value);
            t->GetLabel()->SetTerm(term + "/" + std::to_string(value));
            t->SetGroup(group);
            t->SetOn(value == current, false);
            // Both are captured by copy, as they are gone by the time of a tap.
            t->Clicked.Add([choose, value] { choose(value); });
            _segments.push_back(t);
        }
    };
    addChoice("UiScale", "CommonUI/Settings/UiScale", DisplaySettings::UI_SCALES, std::size(DisplaySettings::UI_SCALES),
              _display.UiScalePercent, [this](int v) {
                  _display.UiScalePercent = v;
                  ChangeDisplay();
              });
    addChoice("FrameRate", "CommonUI/Settings/FrameRate", DisplaySettings::FRAME_CAPS,
              std::size(DisplaySettings::FRAME_CAPS), _display.FrameRateCap, [this](int v) {
                  _display.FrameRateCap = v;
                  ChangeDisplay();
              });
#if !defined(__ANDROID__)
    // A phone is always full screen.
    auto* fullscreen = Page()->Add<Toggle>("");
    fullscreen->name = "Fullscreen";
    fullscreen->GetLabel()->SetTerm("CommonUI/Settings/Fullscreen");
    // Set before the handler is added, so showing the stored value doesn't save and apply it
    // again.
    fullscreen->SetOn(_display.Fullscreen, false);
    fullscreen->ValueChanged.Add([this](bool on) {
        _display.Fullscreen = on;
        ChangeDisplay();
    });
#endif
}

void UIMainSettings::ChangeDisplay() {
    _display.Save(engine::SettingsStore::Main());
    DisplaySettings::Apply(_display);
}

void UIMainSettings::Init() {
    UIBaseSettings::Init();
    // Runs for both Accept and Close of the panel, and reverses what OpenLanguages did to the
    // window.
    _languageChoiseWindow->Init([this] {
        MainWindow()->Show();
        closeOnBackdrop = true;
    });
    ShowLanguageName();
}

void UIMainSettings::ShowLanguageName() {
    auto& l10n = engine::Localization::Main();
    const int i = l10n.CurrentLanguageIndex();
    // With an empty list, or an index outside it, the old text stays.
    if (i >= 0 && i < static_cast<int>(l10n.Languages().size()))
        _languageButton->GetLabel()->SetText(l10n.Languages()[i].NativeName);
}

void UIMainSettings::OpenLanguages() {
    MainWindow()->Hide();
    // A tap beside the language page must not keep a preview: only its own buttons leave it.
    closeOnBackdrop = false;
    _languageChoiseWindow->Show();
}

bool UIMainSettings::OnBack() {
    // Goes through the panel's Close, so the preview is dropped and the switches return, instead
    // of the whole window closing.
    if (_languageChoiseWindow->ActiveSelf()) {
        _languageChoiseWindow->Close();
        return true;
    }
    return UIBaseSettings::OnBack();
}

}  // namespace gameui
