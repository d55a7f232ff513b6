/*
 * Shows the factions of a new game as a grid and leads from a chosen one to the start of the game.
 * Init builds a slot for each saved faction the content knows; a tap goes to OpenInfo, accepting
 * there to OpenIndustries, and the choice made there to StartGame. The windows open on a
 * ScreenStack that is either given or found among the parents. The page keeps a reference to its
 * context and a pointer to the game state, so both must outlive it.
 */
#include "ui/menus/UICountryChoiseScreen.h"

#include "content/ContentRecords.h"
#include "content/ContentSet.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Table.h"
#include "engine/ui/Theme.h"
#include "state/GameState.h"
#include "ui/menus/MenuAudio.h"
#include "ui/menus/UICountryChoiseSlot.h"
#include "ui/menus/UIFractionInfoWindow.h"
#include "ui/menus/UIIndustryChoiseWindow.h"

#include <algorithm>

namespace gameui {

using namespace engine::ui;

UICountryChoiseScreen::UICountryChoiseScreen(const MenuContext& context, ScreenStack* windows)
    : Node("CountryChoise"), _context(context), _windows(windows) {
    Stretch();
    auto* col = Add<Column>(Space::S3);
    col->padding = Space::Padding;
    col->Stretch();

    auto* head = col->Add<Row>(Space::S3);
    auto* back = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("back"));
    back->name = "Back";
    back->GetLabel()->SetTerm("CommonUI/Menu/Back");
    back->Clicked.Add([this] { Back(); });
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm("CommonUI/CountryChoise/Title");
    title->flex = 1;

    // The grid sits in the middle of the room below the title.
    col->Add<Spacer>();
    _slotsParent = col->Add<Table>(5, Space::S2, Space::S2, "Factions");
    // One equal share for each of the table's five columns; a change to the column count needs a
    // matching list.
    _slotsParent->columnFlex = {1, 1, 1, 1, 1};
    _slotsParent->minRowHeight = 200;
    col->Add<Spacer>();
}

void UICountryChoiseScreen::Init(core::GameState& gameState, std::function<void()> onBack) {
    _gameState = &gameState;
    _onBack = std::move(onBack);
    // Init can run again: the old slots are destroyed and their pointers dropped together, so
    // Refresh never reaches a destroyed slot.
    _slotsParent->DestroyChildren();
    _slots.clear();
    if (!_context.Manager) return;
    // Playable factions first, each group in the saved order.
    std::vector<const core::FractionState*> order;
    // These pointers lead into gameState.Fractions itself and are handed to the slots, so its
    // entries must stay in place while the slots use them.
    for (const auto& f : gameState.Fractions) order.push_back(&f);
    auto available = [this](const core::FractionState* s) {
        const core::FractionData* d = _context.Manager->GetFraction(s->FractionId);
        return d && d->Available();
    };
    // The stable form keeps the saved order inside both groups. With A and C unavailable and B and
    // D available, A, B, C, D becomes B, D, A, C.
    std::stable_partition(order.begin(), order.end(), available);
    for (const core::FractionState* state : order) {
        const core::FractionData* fraction = _context.Manager->GetFraction(state->FractionId);
        // A saved faction that the content does not know gets no slot.
        if (!fraction) continue;
        auto* slot = _slotsParent->Add<UICountryChoiseSlot>();
        slot->Init(*fraction, [this, fraction] { OpenInfo(*fraction); });
        slot->SetState(state);
        // Comes after Init, since the view depends on the slot's faction; a slot without one is
        // drawn as unavailable.
        slot->UpdateView();
        _slots.push_back(slot);
    }
}

void UICountryChoiseScreen::Refresh() {
    for (auto* slot : _slots) slot->UpdateView();
}

ScreenStack* UICountryChoiseScreen::Windows() {
    // The stack of the screen this page is on, unless one was given.
    for (Node* n = Parent(); n && !_windows; n = n->Parent()) _windows = dynamic_cast<ScreenStack*>(n);
    // The loop stores what it finds in _windows, so later calls skip the search. Null means the
    // page is not yet under a stack, and the next call searches again.
    return _windows;
}

const core::FractionState* UICountryChoiseScreen::StateOf(core::FractionId id) const {
    if (!_gameState) return nullptr;
    for (const auto& f : _gameState->Fractions)
        if (f.FractionId == id) return &f;
    return nullptr;
}

UIFractionInfoWindow* UICountryChoiseScreen::OpenInfo(const core::FractionData& fraction) {
    if (!Windows() || !_context.Manager) return nullptr;
    // A pointer is captured below so that the callback refers to the faction record itself and not
    // to a copy; the record must outlive the window.
    const core::FractionData* f = &fraction;
    return _windows->Open<UIFractionInfoWindow>(fraction, *_context.Manager->Content(), _context.FormatNumber,
                                                [this, f] {
                                                    if (auto* info = _windows->FindScreen("FractionInfo"))
                                                        info->Close();
                                                    // Runs after the information window was told to
                                                    // close, so the industry window takes its place
                                                    // instead of piling up on it.
                                                    OpenIndustries(*f);
                                                });
}

UIIndustryChoiseWindow* UICountryChoiseScreen::OpenIndustries(const core::FractionData& fraction) {
    const core::FractionState* state = StateOf(fraction.Id());
    // Unlike OpenInfo, this also needs the faction's saved state, because the window is filled
    // from it.
    if (!Windows() || !state || !_context.Manager) return nullptr;
    const core::FractionData* f = &fraction;
    auto* window = _windows->Open<UIIndustryChoiseWindow>(_enemiesAmount, [this, f] { OpenInfo(*f); });
    if (!window) return nullptr;
    // The id is copied for the callback, which then needs nothing from the faction record.
    const core::FractionId id = fraction.Id();
    window->Show(*state, *_context.Manager->Content(),
                 [this, id](core::IndustryId industry, int enemies) { StartGame(id, industry, enemies); });
    return window;
}

void UICountryChoiseScreen::StartGame(core::FractionId fraction, core::IndustryId industry, int enemiesAmount) {
    if (!_context.Manager) return;
    MenuAudio({MenuAudioRequest::Kind::PlayMusic, MUSIC_BEGINNING, true});
    // Follows the play request with the player's stored music switch; without a game state the
    // flag is false.
    MenuAudio({MenuAudioRequest::Kind::MusicOn, "", _gameState && _gameState->MusicIsOn});
    engine::Log::Info("New game: {} in {} with {} rivals", core::EnumName(fraction), core::EnumName(industry),
                      enemiesAmount);
    _context.Manager->NewGame(fraction, industry, enemiesAmount);
}

void UICountryChoiseScreen::Back() {
    if (_onBack) _onBack();
}

}  // namespace gameui
