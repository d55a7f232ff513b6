/*
 * Builds the government screen and keeps it in step with the level, and holds the header, body,
 * legend and screen-stack helpers that the policy screens share. A slider move goes through
 * OnRateChanged to PlayerOperations, then the stored rate is read back for the caption, the hint
 * and the figures. The level's stats event repaints the figures and the pie, while Update polls
 * the two things read there without an event: the date and the switch between world and home
 * market. Rates are written to the level while the slider moves, but the game is saved when it is
 * released. The constructor must create the labels, bar and pie before it applies the stored
 * rates, because correcting a rate already repaints them.
 */
#include "ui/policy/UIGovernmentScreen.h"

#include "content/ContentRecords.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "core/PolicySliders.h"
#include "core/TimeManager.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Table.h"
#include "engine/ui/Theme.h"
#include "ui/DateText.h"
#include "ui/policy/PolicyBackdrop.h"
#include "ui/policy/PolicyCharts.h"
#include "ui/policy/SlowSlider.h"
#include "ui/policy/UINationalStandardsWindow.h"

#include <algorithm>

namespace gameui {

using namespace engine::ui;

namespace {
// KeyRate leaves the switch by break, so the final return serves it and also gives a value outside
// the enumeration a valid range.
const core::SliderRange& RangeOf(core::PolicyRate rate) {
    switch (rate) {
        case core::PolicyRate::IndividualTax:
            return core::PolicySliders::INDIVIDUAL_TAX;
        case core::PolicyRate::CorporateTax:
            return core::PolicySliders::CORPORATE_TAX;
        case core::PolicyRate::KeyRate:
            break;
    }
    return core::PolicySliders::KEY_RATE;
}

// A slider's caption (or value) as wide as the widest of its group, so the three sliders between
// them start and end in line whatever the language and the values.
class AlignedLabel : public Label {
public:
    // The label enters itself in the group, so creating it is enough to take part in the
    // alignment. The list holds plain pointers and nothing removes them here, so the labels of one
    // group have to live equally long.
    AlignedLabel(TextRole role, std::string name, std::shared_ptr<std::vector<Label*>> group)
        : Label(role, "", std::move(name)), _group(std::move(group)) {
        _group->push_back(this);
    }
    // Takes the widest natural width in the group and keeps its own height: with widths 80, 120
    // and 100, each of the three labels reports 120.
    glm::vec2 Measure(glm::vec2 room) override {
        glm::vec2 own = Label::Measure(room);
        // The qualified Label::Measure asks for the other label's natural width. A plain Measure
        // call would come back to this override and the labels would measure each other without
        // end.
        for (Label* other : *_group)
            if (other != this) own.x = std::max(own.x, other->Label::Measure(room).x);
        return own;
    }

private:
    // Shared ownership keeps the list alive for as long as a label of the group still measures by
    // it.
    std::shared_ptr<std::vector<Label*>> _group;
};

// Adds two cells, the caption and then the value, so one call fills one row of a two-column table.
// The value starts empty; the caller keeps the returned pointer to set it later.
Label* Figure(Table* table, const char* name, const char* term) {
    auto* label = table->Add<Label>(TextRole::Label, "", std::string(name) + "Label");
    label->SetTerm(term);
    auto* value = table->Add<Label>(TextRole::Number, "", name);
    value->hAlign = engine::HAlign::Right;
    value->colorRole = ColorRole::Money;
    value->wrap = false;
    value->autoSize = true;
    return value;
}
}  // namespace

// Translates at the moment of the call and returns finished text, which does not follow a later
// language switch; the caller has to join the parts again. No parts give an empty line, and three
// parts give two separators.
std::string JoinHint(const std::vector<TermText>& parts) {
    std::string line;
    for (const auto& p : parts) {
        if (!line.empty()) line += " \u00B7 ";
        line += engine::Localization::Main().Translate(p.Term, p.Args);
    }
    return line;
}

// Rebuilds the rows from nothing, so it can be called for every refresh. Pointers to rows or
// labels from an earlier call must not be kept.
void FillLegend(Node* legend, const std::vector<ChartEntry>& entries) {
    legend->DestroyChildren();
    int i = 0;
    for (const auto& e : entries) {
        // Numbering starts at Entry0 on each call, so a row's name tells its place in the current
        // chart, not which country or currency it shows.
        auto* row = legend->Add<Row>(Space::S1, "Entry" + std::to_string(i++));
        auto* swatch = row->Add<Image>();
        swatch->name = "Swatch";
        swatch->color = e.Slice.Color;
        swatch->size = {24, 24};
        auto* caption = row->Add<Label>(TextRole::Caption, "", "Caption");
        caption->SetTerm(e.Caption.Term, e.Caption.Args);
        caption->flex = 1;
        caption->wrap = false;
        caption->autoSize = true;
        auto* share = row->Add<Label>(TextRole::Caption, e.Share, "Share");
        share->wrap = false;
        share->fitWidth = true;
    }
}

UIGovernmentScreen::UIGovernmentScreen(core::LevelController& level, core::GameManager& manager,
                                       core::TimeManager& calendar, Options options)
    : Panel(PanelKind::Window, "GovernmentScreen"),
      _level(level),
      _manager(manager),
      _calendar(calendar),
      _options(std::move(options)) {
    // Needed before the sliders receive their stored rates, since a rate that gets clamped is
    // written back through these operations.
    _operations = std::make_unique<core::PlayerOperations>(level, manager);
    const Theme& theme = Theme::Current();
    Panel* panel = this;
    // Under everything else the screen's moving picture, then the rows.
    auto* col = AddPolicyBody(panel, PolicyBackdrop::Motif::Chart, level, _subscriptions);

    Node* head = nullptr;
    _date = AddPolicyHeader(col, "CommonUI/InfoWindow/Goverment/Title", "CommonUI/InfoWindow/Goverment/Desc", &head);
    auto* close = head->Add<Button>("", Button::Style::Ghost, theme.Icon("close"));
    close->name = "Close";
    close->SetTooltip("CommonUI/Close");
    close->Clicked.Add([this] {
        if (_options.onClose) _options.onClose();
    });
    // An empty onClose means the screen is embedded: the button is hidden here, and further down
    // the header row is moved as well.
    if (!_options.onClose) close->Hide();

    auto* body = col->Add<Row>(Space::S6, "Body");
    body->alignAcross = 0;
    auto* left = body->Add<Column>(Space::S2, "Rates");
    left->flex = 1.2f;
    AddRateSlider(left, core::PolicyRate::IndividualTax, "IndividualTax", "GameScreen/Goverment/IndividualTax");
    AddRateSlider(left, core::PolicyRate::CorporateTax, "CorporateTax", "GameScreen/Goverment/CorporateTax");
    AddRateSlider(left, core::PolicyRate::KeyRate, "KeyRate", "GameScreen/Goverment/KeyRate");
    left->Add<Spacer>(Space::S2);
    auto* actions = left->Add<Row>(Space::S3, "Actions");
    auto* standards = actions->Add<Button>("", Button::Style::Secondary);
    standards->name = "NationalStandards";
    standards->GetLabel()->SetTerm("GameScreen/Goverment/NationalStandardsButton");
    standards->flex = 1;
    standards->Clicked.Add([this] { OpenNationalStandards(); });
    auto* bank = actions->Add<Button>("", Button::Style::Primary);
    bank->name = "CentralBank";
    bank->GetLabel()->SetTerm("GameScreen/Goverment/CentralBankButton");
    bank->flex = 1;
    bank->Clicked.Add([this] {
        if (_options.onCentralBankClick) _options.onCentralBankClick();
    });

    if (!_options.onClose) {
        // Inside the game screen (its own back button and title): the date and the information
        // button join the action row, so the screen fits between the stats and the footer.
        head->FindPath("Title")->Hide();
        // The row is moved, not rebuilt, so _date still points to the label inside it.
        actions->AddChild(col->RemoveChild(head));
    }

    auto* right = body->Add<Column>(Space::S2, "Figures");
    right->flex = 1;
    auto* table = right->Add<Table>(2);
    table->name = "Table";
    table->columnFlex = {1, 0};
    _taxIncome = Figure(table, "TaxIncome", "GameScreen/Goverment/TaxIncome");
    _tradeIncome = Figure(table, "TradeIncome", "GameScreen/Goverment/TradeIncome");
    _wealth = Figure(table, "HouseholdWealth", "GameScreen/Goverment/HouseholdWealth");
    _welfare = Figure(table, "CompanyWelfare", "GameScreen/Goverment/CompanyWelfare");
    _production = Figure(table, "ProductionFactor", "GameScreen/Goverment/ProductionFactor");
    // The factor is a plain number, so it gives up the money colour that Figure sets.
    _production->colorRole = ColorRole::Text;

    auto* inflationRow = right->Add<Row>(Space::S2, "InflationRow");
    auto* inflationLabel = inflationRow->Add<Label>(TextRole::Label, "", "InflationLabel");
    inflationLabel->SetTerm("GameScreen/Goverment/Inflation");
    inflationLabel->flex = 1;
    inflationLabel->wrap = false;
    inflationLabel->autoSize = true;
    _inflation = inflationRow->Add<Label>(TextRole::Number, "", "Inflation");
    _inflation->wrap = false;
    _inflation->fitWidth = true;
    _inflationBar = right->Add<FillBar>("InflationBar");
    _inflationBar->size = {100, 24};
    _trend = right->Add<Label>(TextRole::Caption, "", "InflationTrend");
    _trend->colorRole = ColorRole::TextSecondary;
    _warning = right->Add<Label>(TextRole::Caption, "", "InflationWarning");
    _warning->colorRole = ColorRole::Bad;

    auto* pieRow = right->Add<Row>(Space::S3, "Diagram");
    pieRow->alignAcross = 0;
    _pie = pieRow->Add<PieChart>("Pie");
    _pie->size = {200, 200};
    auto* legendCol = pieRow->Add<Column>(Space::S1, "LegendColumn");
    legendCol->flex = 1;
    _pieTitle = legendCol->Add<Label>(TextRole::Label, "", "DiagramTitle");
    _legend = legendCol->Add<Column>(Space::S1, "Legend");

    _subscriptions.emplace_back(level.OnStatsChanged, [this] { UpdateView(); });
    // The hints are the one text here set as an already joined string, so they need translating
    // again by hand; captions set by term carry the term with them.
    _subscriptions.emplace_back(engine::Localization::Main().OnLanguageChanged, [this] {
        for (auto& s : _sliders) ShowHint(*s);
    });
    // The sliders start at the stored rates; a stored rate outside a slider's range is written
    // back clamped.
    for (auto& s : _sliders) {
        const float stored = RateOf(s->rate);
        s->slider->SetValue(stored, false);
        // For example, with a range that ends at 50 and a stored 60 the slider holds 50; the two
        // differ, so 50 is stored and the rest of the screen follows. A rate within the range is
        // not written again.
        if (s->slider->Value() != stored) OnRateChanged(*s, s->slider->Value());
        s->caption->SetText(RateCaption(RateOf(s->rate)));
        ShowHint(*s);
    }
    // UpdateView draws the pie too, but returns early when the fraction is not found; this call
    // fills the pie in that case as well.
    RefreshDiagram();
    UpdateView();
    ShowDate();
}

UIGovernmentScreen::~UIGovernmentScreen() = default;

// Builds one slider with its caption, value and hint, and records it in _sliders, which the
// constructor later walks to apply the stored rates.
void UIGovernmentScreen::AddRateSlider(Node* parent, core::PolicyRate rate, const char* name, const char* term) {
    auto s = std::make_unique<RateSlider>();
    s->rate = rate;
    auto* group = parent->Add<Column>(Space::None, name);
    auto* row = group->Add<Row>(Space::S2, "Head");
    // The first call creates both groups and the later ones reuse them, so the captions line up
    // with captions and the values with values.
    if (!_captionGroup) _captionGroup = std::make_shared<std::vector<Label*>>();
    if (!_valueGroup) _valueGroup = std::make_shared<std::vector<Label*>>();
    auto* label = row->Add<AlignedLabel>(TextRole::Body, "Label", _captionGroup);
    label->SetTerm(term);
    label->wrap = false;
    label->autoSize = true;
    const core::SliderRange& range = RangeOf(rate);
    // The minimum is just a starting position; the constructor replaces it with the stored rate
    // once the whole screen is built.
    s->slider = row->Add<SlowSlider>(range.Min, range.Max, range.Min);
    s->slider->name = "Slider";
    s->slider->flex = 1;
    s->caption = row->Add<AlignedLabel>(TextRole::Number, "Value", _valueGroup);
    s->caption->colorRole = ColorRole::Accent;
    s->caption->wrap = false;
    s->caption->hAlign = engine::HAlign::Right;
    s->hint = group->Add<Label>(TextRole::Caption, "", "Hint");
    s->hint->colorRole = ColorRole::TextSecondary;
    // The handlers keep this plain pointer. It stays good when _sliders grows, because the vector
    // moves the unique_ptr and not the RateSlider it owns.
    RateSlider* raw = s.get();
    s->slider->ValueChanged.Add([this, raw](float v) { OnRateChanged(*raw, v); });
    s->slider->Pressed.Add([raw] { raw->hint->colorRole = ColorRole::Text; });
    s->slider->Released.Add([this, raw] {
        raw->hint->colorRole = ColorRole::TextSecondary;
        // The rate is kept with the game when the finger lets go.
        _manager.SaveData();
    });
    _sliders.push_back(std::move(s));
}

// Reads the level's player state afresh, so captions and hints show the rate in force and not the
// slider's position. The level must have a player.
float UIGovernmentScreen::RateOf(core::PolicyRate rate) const {
    const core::PlayerState& p = *_level.Level().Player;
    switch (rate) {
        case core::PolicyRate::IndividualTax:
            return p.IndividualTaxRate;
        case core::PolicyRate::CorporateTax:
            return p.CorporateTaxRate;
        case core::PolicyRate::KeyRate:
            break;
    }
    return p.KeyRate;
}

// Runs for each value change during a drag, so it does not save; the Released handler does that.
void UIGovernmentScreen::OnRateChanged(RateSlider& s, float value) {
    switch (s.rate) {
        case core::PolicyRate::IndividualTax:
            _operations->SetIndividualTaxRate(value);
            break;
        case core::PolicyRate::CorporateTax:
            _operations->SetCorporateTaxRate(value);
            break;
        case core::PolicyRate::KeyRate: {
            const auto& done = _manager.GameState().CompletedTutorials;
            // The flag is raised only when a tutorial state was passed in and FIRST_KEYRATE is not
            // yet among the completed tutorials.
            if (_options.keyRateTutorial && std::find(done.begin(), done.end(), FIRST_KEYRATE) == done.end())
                _options.keyRateTutorial->KeyRateChanged = true;
            _operations->SetKeyRate(value);
            break;
        }
    }
    // Read back from the player state after the write, so the caption shows what the operation
    // really stored, even if that differs from the value passed in.
    s.caption->SetText(RateCaption(RateOf(s.rate)));
    ShowHint(s);
    UpdateView();
}

// Forecasts from the rate now stored, so it has to run after the rate is written. If the fraction
// is not found, the previous hint stays.
void UIGovernmentScreen::ShowHint(RateSlider& s) {
    const core::FractionData* fraction = _manager.GetFraction(_level.Level().FractionId);
    if (!fraction) return;
    s.parts = PolicyHint(core::ForecastPolicy(_level.Level(), *fraction, s.rate, RateOf(s.rate)), s.rate);
    s.hint->SetText(JoinHint(s.parts));
}

// Without an isGlobalDiagram callback the home market is shown. The choice is remembered in
// _shownGlobal so that Update can tell when the switch has moved.
void UIGovernmentScreen::RefreshDiagram() {
    const bool global = _options.isGlobalDiagram && _options.isGlobalDiagram();
    _shownGlobal = global;
    auto entries = MarketChart(_level.Level(), global);
    std::vector<PieSlice> slices;
    for (const auto& e : entries) slices.push_back(e.Slice);
    _pie->SetSlices(std::move(slices));
    _pieTitle->SetTerm(global ? "CommonUI/DiagramDropdown/GlobalMarketLabel"
                              : "CommonUI/DiagramDropdown/YourCountryLabel");
    FillLegend(_legend, entries);
}

// Repaints the figures, the inflation part and the pie, but leaves sliders and hints alone. If the
// fraction is not found, everything keeps its last content.
void UIGovernmentScreen::UpdateView() {
    const core::FractionData* fraction = _manager.GetFraction(_level.Level().FractionId);
    if (!fraction) return;
    GovernmentView v = ViewGovernment(_level.Level(), *fraction);
    _taxIncome->SetText(v.TaxIncome);
    _tradeIncome->SetText(v.TradeIncome);
    _wealth->SetText(v.HouseholdWealth);
    _welfare->SetText(v.CompanyWelfare);
    _production->SetText(v.ProductionFactor);
    _inflation->SetText(v.Inflation);
    // An empty warning term is the single sign of harmless inflation: it decides this colour, the
    // bar's marking and whether the warning line is shown.
    _inflation->colorRole = v.InflationWarning.Term.empty() ? ColorRole::Text : ColorRole::Bad;
    _inflationBar->SetFill(v.InflationFill, !v.InflationWarning.Term.empty());
    _trend->SetTerm(v.InflationTrend.Term, v.InflationTrend.Args);
    if (v.InflationWarning.Term.empty()) {
        _warning->Hide();
    } else {
        _warning->Show();
        _warning->SetTerm(v.InflationWarning.Term, v.InflationWarning.Args);
    }
    RefreshDiagram();
}

bool UIGovernmentScreen::Update(float) {
    ShowDate();
    // The game screen's switch may have moved while this screen was away.
    const bool global = _options.isGlobalDiagram && _options.isGlobalDiagram();
    // Redrawn only on a change, because RefreshDiagram destroys and rebuilds the legend rows.
    if (global != _shownGlobal) RefreshDiagram();
    return false;
}

// Climbs from the node itself to the nearest enclosing Screen. The result is null when there is
// none, for instance before the node is attached, so callers must check it.
ScreenStack* StackOf(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        if (auto* screen = dynamic_cast<Screen*>(n)) return screen->Stack();
    return nullptr;
}

// The backdrop is added before the column so that it lies underneath. The speed handler holds a
// plain pointer to it, so the caller's subscriptions must end no later than the panel.
Column* AddPolicyBody(Panel* panel, PolicyBackdrop::Motif motif, core::LevelController& level,
                      std::vector<engine::Subscription>& subscriptions) {
    auto* backdrop = panel->Add<PolicyBackdrop>(motif);
    // Inset by the window's corner radius on all four sides, which keeps the moving picture clear
    // of the rounded corners.
    const float inset = Theme::Current().Panel(PanelKind::Window).radius;
    backdrop->Stretch(inset, inset, inset, inset);
    // The event below reports later changes only, so the state at opening is set here; otherwise a
    // screen opened during a pause could start out drifting.
    backdrop->SetDrifting(!level.IsPaused());
    subscriptions.emplace_back(level.OnGameSpeedChanged, [backdrop](core::GameSpeedState speed) {
        backdrop->SetDrifting(speed != core::GameSpeedState::Paused);
    });
    auto* col = panel->Add<Column>(Space::S3);
    col->padding = Space::Padding;
    col->Stretch();
    return col;
}

// Returns the date label for the caller to fill and hands the whole row back through head, which
// must not be null; callers add their close button to it or move it elsewhere.
Label* AddPolicyHeader(Node* column, const std::string& titleTerm, const std::string& infoTerm, Node** head) {
    auto* row = column->Add<Row>(Space::S3, "Header");
    auto* title = row->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm(titleTerm);
    title->wrap = false;
    title->autoSize = true;
    title->flex = 1;
    auto* date = row->Add<Label>(TextRole::Heading, "", "Date");
    date->colorRole = ColorRole::TextSecondary;
    date->wrap = false;
    date->fitWidth = true;
    auto* info = row->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("info"));
    info->name = "Info";
    info->SetTooltip("CommonUI/Info");
    // The terms are captured by value because the handler runs long after this function's
    // arguments are gone.
    info->Clicked.Add([info, titleTerm, infoTerm] {
        auto* s = StackOf(info);
        // A second tap while the information window is open does nothing, so windows do not pile
        // up.
        if (!s || s->FindScreen("InfoWindow")) return;
        auto window = std::make_unique<Screen>("InfoWindow", Screen::Kind::Modal);
        auto* p = window->Body()->Add<Panel>(PanelKind::Window, "Window");
        p->Anchor(0.5f, 0.5f, 1100, 0);
        p->fitHeight = true;
        auto* c = p->Add<Column>(Space::S3);
        c->padding = Space::Padding;
        c->Stretch();
        auto* h = c->Add<Row>(Space::S2);
        auto* t = h->Add<Label>(TextRole::Title, "", "Title");
        t->SetTerm(titleTerm);
        t->flex = 1;
        auto* close = h->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
        close->name = "Close";
        close->SetTooltip("CommonUI/Close");
        // Taken before the window is moved into the stack, which leaves the unique_ptr empty. The
        // button belongs to that same screen, so the pointer is good whenever it can be tapped.
        Screen* raw = window.get();
        close->Clicked.Add([raw] { raw->Close(); });
        c->Add<Label>(TextRole::Body, "", "Text")->SetTerm(infoTerm);
        s->Push(std::move(window));
    });
    *head = row;
    return date;
}

GovernmentScreenWindow::GovernmentScreenWindow(core::LevelController& level, core::GameManager& manager,
                                               core::TimeManager& calendar, UIGovernmentScreen::Options options)
    : Screen("Government") {
    // Has to be filled in before the options are moved into the content: with an empty onClose the
    // screen would choose its embedded layout, without title and close button.
    if (!options.onClose) options.onClose = [this] { Close(); };
    const Theme& theme = Theme::Current();
    _content = Safe()->Add<UIGovernmentScreen>(level, manager, calendar, std::move(options));
    // As tall as its content, centred; the full width of the safe area.
    _content->anchorMin = {0, 0.5f};
    _content->anchorMax = {1, 0.5f};
    _content->pivot = {0.5f, 0.5f};
    // With the anchors at both edges the width is an offset from the parent's: if space3 were 16,
    // a parent 1000 wide would give 968, a margin of 16 on each side.
    _content->size = {-2 * theme.space3, 0};
    _content->fitHeight = true;
}

// Called on each Update, so it compares the formatted text and binds the label again only when the
// date has changed. With no current date the label stays as it is.
void UIGovernmentScreen::ShowDate() {
    if (!_calendar.CurrentDate()) return;
    const auto& d = *_calendar.CurrentDate();
    std::string date = DateText(d);
    if (date != _shownDate) {
        _shownDate = date;
        BindDate(*_date, d);
    }
}

// Returns the window already open, a new one, or null when there is no stack or opening fails. A
// window already open is returned as it stands, without calling Show again.
UINationalStandardsWindow* UIGovernmentScreen::OpenNationalStandards() {
    auto* s = StackOf(this);
    if (!s) return nullptr;
    if (auto* open = dynamic_cast<UINationalStandardsWindow*>(s->FindScreen("NationalStandards"))) return open;
    // The window is given this screen's operations and a callback that uses this screen, so the
    // screen must outlive it.
    auto* window = s->Open<UINationalStandardsWindow>(_level, *_operations, [this] { _manager.SaveData(); });
    if (!window) return nullptr;
    const core::UserState* best = _level.GetUserQCMax();
    // When no user has a highest QC to compare with, the window's own MAX_VALUE takes its place.
    window->Show(_level.Level().Player->QCMin, best ? best->QC : UINationalStandardsWindow::MAX_VALUE);
    return window;
}

}  // namespace gameui
