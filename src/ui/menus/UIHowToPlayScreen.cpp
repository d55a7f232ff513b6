/*
 * Shows the rules as a column of tabs beside a page of text, with ways to the credits and to
 * seeing the tutorials again. The constructor makes a tab for each rule and selects the first;
 * Init then supplies the back action and the context, which the replay button depends on. Select
 * keeps the tab, the text and the credits button in step. The context is held as a plain pointer
 * and must outlive the page.
 */
#include "ui/menus/UIHowToPlayScreen.h"

#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "state/GameState.h"
#include "ui/menus/AutoScrollTitles.h"
#include "ui/menus/MenuContext.h"
#include "ui/menus/UIReplayTutorialsWindow.h"

namespace gameui {

using namespace engine::ui;

namespace {
// Each name serves as the tab's node name and as the middle of two terms: "Goal" gives
// CommonUI/HowToPlay/Goal/Title and CommonUI/HowToPlay/Goal/Desc. The order matters too, as the
// first rule's page carries the credits button.
constexpr const char* RULES[] = {"Goal", "Markets", "Economy", "Perks", "News", "Sanctions"};
}

UIHowToPlayScreen::UIHowToPlayScreen() : Node("HowToPlay"), _group(std::make_unique<ToggleGroup>()) {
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
    title->SetTerm("CommonUI/HowToPlay/Title");
    title->flex = 1;

    auto* body = col->Add<Row>(Space::S3, "Rules");
    body->flex = 1;
    body->stretchAcross = true;
    auto* tabs = body->Add<Column>(Space::S1, "Tabs");
    tabs->size.x = 420;
    for (const char* rule : RULES) {
        RuleEntry entry;
        entry.Title = std::string("CommonUI/HowToPlay/") + rule + "/Title";
        entry.Desc = std::string("CommonUI/HowToPlay/") + rule + "/Desc";
        // Each tab is a segment of one group, so exactly one is selected.
        entry.Button = tabs->Add<Toggle>("", Toggle::Style::Segment);
        entry.Button->name = rule;
        entry.Button->GetLabel()->SetTerm(entry.Title);
        entry.Button->SetGroup(_group.get());
        // Read before the push, so it equals the place the entry is about to take: 0 for the
        // first, 1 for the second. An index stays valid when the vector grows, where a pointer to
        // the entry would not.
        const size_t index = _rules.size();
        entry.Button->Clicked.Add([this, index] { Select(index); });
        _rules.push_back(entry);
    }
    // Under the tabs, apart from them: it acts on the progress, not on the page.
    tabs->Add<Spacer>();
    _replayButton = tabs->Add<Button>("", Button::Style::Secondary, ICON_REPLAY);
    _replayButton->name = "ReplayTutorials";
    _replayButton->GetLabel()->SetTerm("CommonUI/HowToPlay/ReplayTutorials");
    _replayButton->Clicked.Add([this] { AskReplayTutorials(); });

    auto* page = body->Add<Panel>(PanelKind::Panel, "Page");
    page->flex = 1;
    auto* pageCol = page->Add<Column>(Space::S3);
    pageCol->padding = Space::Padding;
    pageCol->Stretch();
    _descriptionText = pageCol->Add<Label>(TextRole::Body, "", "Description");
    _descriptionText->wrap = true;
    _descriptionText->vAlign = engine::VAlign::Top;
    _creditsButton = pageCol->Add<Button>("", Button::Style::Secondary);
    _creditsButton->name = "CreditsButton";
    _creditsButton->GetLabel()->SetTerm("CommonUI/HowToPlay/Credits");

    _credits = Add<AutoScrollTitles>();
    _creditsButton->Clicked.Add([this] { _credits->OpenCredits(); });
    // Has to come last, because Select writes to the description and the credits button made
    // above.
    Select(0);
}

// The body runs before the members are destroyed, and _group goes before the Node base does.
// Toggles still tied to it would be left pointing at a destroyed group.
UIHowToPlayScreen::~UIHowToPlayScreen() {
    // The toggles leave their group before it goes.
    for (auto& r : _rules)
        if (r.Button) r.Button->SetGroup(nullptr);
}

void UIHowToPlayScreen::Init(std::function<void()> onBack, const MenuContext* context) {
    _onBack = std::move(onBack);
    _context = context;
    Refresh();
}

void UIHowToPlayScreen::Refresh() {
    // Without a context or a manager there is nothing to replay, so the button is disabled just as
    // for an empty list.
    const bool any = _context && _context->Manager && !_context->Manager->GameState().CompletedTutorials.empty();
    _replayButton->SetInteractable(any);
}

void UIHowToPlayScreen::AskReplayTutorials() {
    // Brings the button up to date first, so the test below goes by the present progress even when
    // the call did not come from a tap.
    Refresh();
    if (!_replayButton->interactable) return;
    ScreenStack* windows = nullptr;
    // Looks upwards for the nearest stack; a page that is not under one opens no question.
    for (Node* n = Parent(); n && !windows; n = n->Parent()) windows = dynamic_cast<ScreenStack*>(n);
    if (!windows) return;
    auto* ask = windows->Open<UIReplayTutorialsWindow>();
    if (!ask) return;
    ask->Init([this] {
        if (!_context || !_context->Manager) return;
        // The list is cleared before the save, so the save holds the empty list. The Refresh at
        // the end then disables the button, as nothing is left to replay.
        _context->Manager->GameState().CompletedTutorials.clear();
        if (_context->Save) _context->Save();
        engine::Log::Info("The tutorials will be shown again");
        Refresh();
    });
}

void UIHowToPlayScreen::Select(size_t index) {
    if (index >= _rules.size()) return;
    _selected = index;
    _descriptionText->SetTerm(_rules[index].Desc);
    _rules[index].Button->SetOn(true, false);  // the group turns the others off
    // Only the first rule's page shows the credits button.
    _creditsButton->SetActive(index == 0);
}

void UIHowToPlayScreen::Back() {
    // While the credits roll, Back closes just them and stays on the page; the next press leaves
    // it.
    if (_credits->IsScrolling()) {
        _credits->CloseCredits();
        return;
    }
    if (_onBack) _onBack();
}

}  // namespace gameui
