/*
 * Shows one news item in a modal window and decides when such windows open. Init listens to the
 * level and sends each item to the log, to the gate while it is held, or to a popup. The gate
 * keeps at most one item and works through two callbacks that Init gives it, so it needs Init
 * before it can open or take back anything. An open popup rewrites itself when the language
 * changes.
 */
#include "ui/news/UINewsPopup.h"

#include "audio/AudioClipNames.h"
#include "audio/AudioManager.h"
#include "content/ContentRecords.h"
#include "core/LevelController.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "state/GameState.h"
#include "ui/news/NewsPerkIcons.h"
#include "ui/news/NewsText.h"

namespace gameui {

using namespace engine::ui;

UINewsPopup::UINewsPopup() : Screen("NewsPopup", Kind::Modal) {
    auto* panel = Safe()->Add<Panel>(PanelKind::Window, "Window");
    panel->Anchor(0.5f, 0.5f, 1100, 0);
    panel->fitHeight = true;
    auto* col = panel->Add<Column>(Space::S3);
    col->padding = Space::Padding;
    col->Stretch();
    auto* head = col->Add<Row>(Space::S3);
    _icon = head->Add<Label>("", "Icon");
    // The icon is a text label whose glyph comes from the icon font. Its minimum size equals its
    // full size, so it is not shrunk to fit.
    _icon->font = "icons";
    _icon->fontSize = 64;
    _icon->minFontSize = _icon->fontSize;
    _icon->ellipsis = false;
    _icon->colorRole = ColorRole::Accent;
    _icon->wrap = false;
    _title = head->Add<Label>(TextRole::Title, "", "Title");
    _title->flex = 1;
    _title->autoSize = true;
    _desc = col->Add<Label>(TextRole::Body, "", "Text");
    auto* foot = col->Add<Row>(Space::S2);
    foot->Add<Spacer>();
    auto* close = foot->Add<Button>("", Button::Style::Primary, Theme::Current().Icon("close"));
    close->name = "Close";
    close->GetLabel()->SetTerm("GameScreen/News/Close");
    close->Clicked.Add([this] { Close(); });
    // The filled text is plain: it is written again in a new language.
    Listen(engine::Localization::Main().OnLanguageChanged, [this] { Write(); });
}

UINewsPopup::~UINewsPopup() = default;

// The state is copied because the caller's may be short-lived, while data is kept as a pointer and
// must outlive the popup. Calling it again replaces the item shown.
void UINewsPopup::Show(const core::NewsData& data, const core::NewsState& state) {
    _data = &data;
    _state = std::make_unique<core::NewsState>(state);
    Write();
}

void UINewsPopup::Write() {
    // A language change can arrive before the first Show, when there is nothing to write.
    if (!_data || !_state) return;
    NewsTextView v = ViewNewsText(*_data, *_state);
    _title->SetTerm(v.titleTerm);
    // The popup's text is never a live binding (a joke does not come here).
    _desc->SetText(v.text);
    _icon->SetText(NewsPerkIconText(NewsPerkIcon(v.iconName)));
}

void UINewsPopup::Init(Screen& owner, core::LevelController& level, ScreenStack* stack, NewsPopupGate* gate) {
    // The stack is looked up at each opening, not in Init, because the owner may not be on a stack
    // yet when Init runs.
    auto open = [&owner, stack](const core::NewsData& data, const core::NewsState& state) {
        ScreenStack* to = stack ? stack : owner.Stack();
        if (!to) return;
        audio::AudioManager::PlayInterfaceSound(audio::AudioClipNames::SOUND_NEWS);
        if (auto* popup = to->Open<UINewsPopup>()) popup->Show(data, state);
    };
    if (gate) {
        gate->_open = open;
        gate->_takeBack = [&owner, stack, gate] {
            // Looks for the popup by the name its constructor gives it. Keep must come before
            // Close, because it copies the state that the popup owns.
            ScreenStack* to = stack ? stack : owner.Stack();
            auto* popup = to ? dynamic_cast<UINewsPopup*>(to->FindScreen("NewsPopup")) : nullptr;
            if (!popup || !popup->IsOpen() || !popup->Data() || !popup->State()) return;
            gate->Keep(*popup->Data(), *popup->State());
            popup->Close();
        };
    }
    // Listening through the owner ends the subscription with it. The gate is captured as a plain
    // pointer, so it must live as long.
    owner.Listen(level.OnNewsAdded, [open, gate](const core::NewsData& data, const core::NewsState& state) {
        NewsTextView v = ViewNewsText(data, state);
        if (!v.opensPopup) {
            engine::Log::Info("News {} released", data.Id());
            return;
        }
        // A held item makes no sound now; open plays it when the gate lets go.
        if (gate && gate->Held()) {
            gate->Keep(data, state);
            return;
        }
        open(data, state);
    });
}

// A newer item replaces the one waiting. If A and then B are released during a hold, only B opens
// afterwards.
void NewsPopupGate::Keep(const core::NewsData& data, const core::NewsState& state) {
    _pendingData = &data;
    _pendingState = std::make_unique<core::NewsState>(state);
}

void NewsPopupGate::SetHeld(bool held) {
    // Repeating the current value does nothing, so holds are not counted: a single release ends
    // them.
    if (held == _held) return;
    _held = held;
    if (held) {
        if (_takeBack) _takeBack();
        return;
    }
    if (!_pendingData || !_pendingState) return;
    // The waiting item is moved into locals before opening, so the gate is already empty if
    // opening leads back into it, and the state stays alive until the call returns.
    const core::NewsData* data = _pendingData;
    std::unique_ptr<core::NewsState> state = std::move(_pendingState);
    _pendingData = nullptr;
    if (_open) _open(*data, *state);
}

}  // namespace gameui
