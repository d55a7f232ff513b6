/*
 * Draws the market of one country or of the world: a pie with a legend, and a small panel with the
 * name, the status icons and the player's share. The pie gets its slices from UICountryDiagram,
 * which reads them from the level on each Show call; RadialDiagramFill turns them into fill
 * amounts that Update copies to the circles. The panel works the other way: it keeps which country
 * is picked and reads the level anew on every frame. Without a level the diagram ignores Show
 * calls and the panel shows a default title.
 */
#include "ui/game/UICountryInfoPanel.h"

#include "core/LevelController.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "ui/Icons.h"

#include <algorithm>
#include <cmath>

namespace gameui::game {

using namespace engine::ui;

namespace {
engine::Color ToColor(const core::ColorData& c) { return engine::Color{c.R, c.G, c.B, c.A}; }

Label* IconLabel(Node* parent, const std::string& icon, const char* name) {
    auto* l = parent->Add<Label>(TextRole::None, Icons::Glyph(icon), name);
    l->font = "icons";
    l->markup = false;
    l->fontSize = 40;
    l->wrap = false;
    l->size = {48, 48};
    l->hAlign = engine::HAlign::Center;
    return l;
}
}  // namespace

UIRadialDiagram::UIRadialDiagram() : Node("RadialDiagram") {
    auto* row = Add<Row>(Space::S3, "Layout");
    row->Stretch();
    auto* pie = row->Add<Node>("Pie");
    pie->size = {PIE_SIZE, PIE_SIZE};
    _pie = pie;
    // Added from last to first, so that Circle0 follows the other circles among the children and
    // the hole follows them all: the stack needs the first slice on top and the hole above it.
    for (int i = POSITIONS - 1; i >= 0; --i) {
        auto* c = pie->Add<Image>("Circle" + std::to_string(i));
        c->Stretch();
        c->radius = 100;
        c->radialFill = true;
        c->fillAmount = 0;
        _circles[i] = c;
    }
    auto* hole = pie->Add<Image>("Hole");
    hole->Anchor(0.5f, 0.5f, 0, 0);
    hole->SetColorRole(ColorRole::Panel, 1.0f);
    _hole = hole;
    auto* legend = row->Add<Column>(Space::S1, "Legend");
    _legend = legend;
    legend->flex = 1;
    for (int i = 0; i < POSITIONS; ++i) {
        auto* r = legend->Add<Row>(Space::S1, "Row" + std::to_string(i));
        auto* sq = r->Add<Image>("Square");
        sq->size = {24, 24};
        sq->radius = 6;
        auto* cap = r->Add<Label>(TextRole::Caption, "", "Caption");
        cap->wrap = false;
        cap->autoSize = true;
        cap->flex = 1;
        auto* num = r->Add<Label>(TextRole::Caption, "", "Value");
        num->wrap = false;
        num->hAlign = engine::HAlign::Right;
        _rows[i] = r;
        _squares[i] = sq;
        _captions[i] = cap;
        _numbers[i] = num;
    }
    _info = legend->Add<Label>(TextRole::Caption, "", "Info");
    _info->SetTerm("GameScreen/Diagram/Empty");
    _info->colorRole = ColorRole::TextSecondary;
    _info->Hide();
}

void UIRadialDiagram::FillDiagramValues(const std::vector<DiagramElement>& elements) {
    std::vector<float> values;
    // Elements past the fourth are dropped; the loop below hides the circles and rows that get no
    // value.
    for (size_t i = 0; i < elements.size() && i < POSITIONS; ++i) values.push_back(elements[i].Value);
    for (int i = 0; i < POSITIONS; ++i) {
        if (i >= static_cast<int>(values.size())) {
            _circles[i]->Hide();
            _rows[i]->Hide();
            continue;
        }
        _circles[i]->Show();
        _rows[i]->Show();
        _circles[i]->SetColor(ToColor(elements[i].Color));
        _squares[i]->SetColor(ToColor(elements[i].Color));
        _captions[i]->SetTerm(elements[i].TitleTerm);
        _numbers[i]->SetText(RadialDiagramFill::LegendText(elements[i].Value));
    }
    // The loop has just hidden every circle, so the first is shown again as a full white disc,
    // with the note in the legend.
    if (values.empty()) {
        _circles[0]->Show();
        _circles[0]->SetColor({1, 1, 1, 1});
        _circles[0]->SetFillAmount(1.0f);
        _info->Show();
        _fill.SetValues({}, false);
        return;
    }
    _info->Hide();
    // Kept because a fill set while hidden is started over from these values once the diagram
    // shows.
    _values = values;
    _fillWhenShown = !ActiveInHierarchy();
    _fill.SetValues(values, !_fillWhenShown);
}

bool UIRadialDiagram::Update(float dt) {
    // A deferred fill starts on the first update in which the diagram is visible, before the step
    // that moves it.
    if (_fillWhenShown && ActiveInHierarchy()) {
        _fillWhenShown = false;
        _fill.SetValues(_values, true);
    }
    if (!_fill.Step(dt)) return false;
    ApplyFills();
    return true;
}

void UIRadialDiagram::Settle() {
    // The deferred fill must start first, or there would be no animation to finish and the circles
    // would keep their old amounts.
    if (_fillWhenShown && ActiveInHierarchy()) {
        _fillWhenShown = false;
        _fill.SetValues(_values, true);
    }
    if (!_fill.Animating()) return;
    _fill.Finish();
    ApplyFills();
}

void UIRadialDiagram::ApplyFills() {
    for (size_t i = 0; i < _fill.Fills().size() && i < POSITIONS; ++i) _circles[i]->SetFillAmount(_fill.Fills()[i]);
}

float UIRadialDiagram::MinimumHeight(float width) {
    // The legend is measured in what the full-size pie and the gap leave: at width 600 that is 400
    // less the gap. A width too small for the pie gives 0, not a negative one.
    const float legendWidth = std::max(0.0f, width - PIE_SIZE - Theme::Current().Spacing(Space::S3));
    return std::max(MIN_PIE_SIZE, _legend->Measure({legendWidth, PIE_SIZE}).y);
}

void UIRadialDiagram::ArrangeChildren() {
    // The pie fills the height it gets, up to its full size; the hole keeps its proportion.
    const float side = std::floor(std::clamp(_rect.h, 0.0f, PIE_SIZE));
    // A height of 150 gives a pie of 150 with radius 75 and a hole of 82.5 with radius 41.25; each
    // radius is half its side, which keeps the shapes round.
    _pie->size = {side, side};
    for (Image* c : _circles) c->radius = side / 2;
    _hole->size = {side * 0.55f, side * 0.55f};
    _hole->radius = side * 0.275f;
}

UICountryDiagram::UICountryDiagram() : Node("Diagram") {
    _diagram = Add<UIRadialDiagram>();
    _diagram->Stretch();
}

glm::vec2 UICountryDiagram::MinimumSize(glm::vec2) {
    // Capped at the wanted height, so a long legend cannot make the minimum larger than the size
    // asked for.
    return {size.x, std::min(size.y, _diagram->MinimumHeight(size.x))};
}

void UICountryDiagram::ShowCountryDiagram(const core::CountryState& country, int amount) {
    if (!_level) return;
    _diagram->FillDiagramValues(CountryDiagram(_level->Level(), country, amount, {0.36f, 0.40f, 0.52f, 1}));
}

void UICountryDiagram::ShowGlobalMarketDiagram() {
    if (!_level) return;
    _diagram->FillDiagramValues(GlobalMarketDiagram(_level->Level(), {0.36f, 0.40f, 0.52f, 1}));
}

UICountryInfoPanel::UICountryInfoPanel() : Panel(PanelKind::Panel, "CountryPanel") {
    auto* col = Add<Column>(Space::S1, "Content");
    col->Stretch();
    col->padding = Space::S2;
    auto* head = col->Add<Row>(Space::S1, "Head");
    _globalIcon = IconLabel(head, "GlobalMarket", "GlobalIcon");
    _title = head->Add<Label>(TextRole::Heading, "", "Title");
    _title->wrap = false;
    _title->autoSize = true;
    _title->flex = 1;
    _icons = col->Add<Row>(Space::S2, "Statuses");
    const char* names[4] = {"Development", "Climate", "Urbanised", "Worth"};
    for (int i = 0; i < 4; ++i) _statusIcons[i] = IconLabel(_icons, "Placeholder", names[i]);
    auto* bar = col->Add<Panel>(PanelKind::Raised, "MarketBar");
    bar->raycastTarget = false;
    bar->size = {100, 40};
    _barFill = bar->Add<Image>("Fill");
    _barFill->anchorMin = {0, 0};
    _barFill->anchorMax = {0, 1};
    _barFill->radius = 8;
    _barFill->SetColorRole(ColorRole::Player);
    _barText = bar->Add<Label>(TextRole::Caption, "", "Share");
    _barText->Stretch();
    _barText->hAlign = engine::HAlign::Center;
    _barText->wrap = false;
    // Comes last, because Apply writes to the labels made above; with no level yet it sets the
    // default title.
    ShowGlobal();
}

void UICountryInfoPanel::ShowCountry(core::LevelController& level, const core::CountryData& data,
                                     const core::CountryState& state) {
    _level = &level;
    // The country data is held by pointer and must outlive its display here, while the state is
    // looked up by id on each Apply.
    _data = &data;
    _country = state.CountryId;
    _hasCountry = true;
    Apply();
    Show();
}

void UICountryInfoPanel::ShowGlobal() {
    _hasCountry = false;
    Apply();
}

void UICountryInfoPanel::Apply() {
    if (_level && _hasCountry) {
        const core::CountryState* state = _level->Level().FindCountry(_country);
        // A country the level does not find is shown in the world form.
        if (state && _data)
            _view = CountryPanel(_level->Level(), *_data, *state);
        else
            _view = GlobalPanel(_level->Level());
    } else if (_level) {
        _view = GlobalPanel(_level->Level());
    } else {
        _view = CountryInfoPanelView{};
        _view.TitleTerm = TITLE_DEFAULT_TERM;
    }
    // Apply runs every frame, so the term here and the tooltips below are set only on a change.
    if (_title->Term() != _view.TitleTerm) _title->SetTerm(_view.TitleTerm);
    if (_view.IsGlobal) {
        _globalIcon->Show();
        _icons->Hide();
    } else {
        _globalIcon->Hide();
        _icons->Show();
        for (int i = 0; i < 4; ++i) {
            _statusIcons[i]->SetText(Icons::Glyph("Status/" + _view.StatusNames[i]));
            // What the icon means, on hover or a long press.
            const std::string tip = "GameScreen/Status/" + _view.StatusNames[i];
            if (_statusIcons[i]->Tooltip() != tip) _statusIcons[i]->SetTooltip(tip);
        }
    }
    // Whole units: the shown shares ease on every frame, the bar moves only when it shows.
    _barFill->size = {std::round(_barFill->Parent()->LocalRect().w * _view.MarketFill), 0};
    _barText->SetText(_view.MarketText);
}

bool UICountryInfoPanel::Update(float) {
    // The bar follows the shown shares every frame; only a change redraws.
    if (_level) Apply();
    return false;
}

}  // namespace gameui::game
