/*
 * Fills two panels from the level and keeps them current through its events. The stats panel
 * builds six caption and value columns, then rewrites the values on each stats change, colouring
 * them by comparison with the figures it showed before. The time panel holds three speed toggles
 * in one group: taps go out through callbacks, and the level's speed event comes back to set the
 * toggles. Both constructors only lay out widgets, so Init has to follow before anything reflects
 * a level, and that level must outlive the panel because a plain pointer to it is kept.
 */
#include "ui/game/UIPlayerStatsPanel.h"

#include "core/LevelController.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "ui/Icons.h"

namespace gameui::game {

using namespace engine::ui;

namespace {
// The caller supplies the colour for a figure that moved neither way, since that differs between
// figures.
ColorRole RoleOf(FigureMove m, ColorRole stable) {
    switch (m) {
        case FigureMove::Good:
            return ColorRole::Good;
        case FigureMove::Bad:
            return ColorRole::Bad;
        default:
            return stable;
    }
}
// The order is shared with the figures array in UpdateStats, and slot 5 is also written by
// UpdateGlobalMarketRate. Each name serves as both the column's node name and the end of its
// caption term, so renaming one changes the term looked up.
const char* const FIGURE_NAMES[6] = {"Budget", "Income", "Export", "Unemployment", "Inflation", "WorldShare"};
}  // namespace

UIPlayerStatsPanel::UIPlayerStatsPanel(std::string name) : Panel(PanelKind::Panel, std::move(name)) {
    auto* row = Add<Row>(Space::S3, "Figures");
    row->Stretch();
    row->padding = Space::S2;
    auto* names = row->Add<Column>(Space::None, "Names");
    names->fitWidth = true;
    _faction = names->Add<Label>(TextRole::Heading, "", "Faction");
    _faction->wrap = false;
    _faction->autoSize = true;
    _industry = names->Add<Label>(TextRole::Caption, "", "Industry");
    _industry->wrap = false;
    _industry->autoSize = true;
    _industry->colorRole = ColorRole::TextSecondary;
    for (int i = 0; i < 6; ++i) {
        row->Add<Spacer>();
        auto* col = row->Add<Column>(Space::None, FIGURE_NAMES[i]);
        col->fitWidth = true;
        auto* caption = col->Add<Label>(TextRole::Caption, "", "Caption");
        caption->SetTerm(std::string("GameScreen/Stats/") + FIGURE_NAMES[i]);
        caption->wrap = false;
        caption->autoSize = true;
        caption->colorRole = ColorRole::TextSecondary;
        _figures[i] = col->Add<Label>(TextRole::Number, "", "Value");
        _figures[i]->wrap = false;
        _figures[i]->autoSize = true;
    }
    row->Add<Spacer>();
    auto* more = row->Add<Label>(TextRole::None, Icons::Glyph("Stats"), "Details");
    more->font = "icons";
    more->markup = false;
    more->fontSize = 40;
    more->colorRole = ColorRole::Accent;
    more->SetTooltip("GameScreen/Stats/DetailsTip");
}

void UIPlayerStatsPanel::Init(core::LevelController& level) {
    _level = &level;
    // Only the two terms are taken from this view, so an empty set of previous figures is enough
    // here.
    const StatsPanelView v = MakeStatsPanelView(level.Level(), {});
    _faction->SetTerm(v.FactionTerm);
    _industry->SetTerm(v.IndustryTerm);
    _stats = engine::Subscription(level.OnStatsChanged, [this] { UpdateStats(); });
    _rate = engine::Subscription(level.OnMarketRateChanged, [this] { UpdateGlobalMarketRate(); });
    UpdateStats();
}

void UIPlayerStatsPanel::UpdateStats() {
    if (!_level || !_level->Level().Player) return;
    const StatsPanelView v = MakeStatsPanelView(_level->Level(), _previous);
    const ShownFigure* figures[6] = {&v.Budget, &v.Income, &v.Export, &v.Unemployment, &v.Inflation, &v.GlobalMarket};
    for (int i = 0; i < 6; ++i) {
        _figures[i]->SetText(figures[i]->Text);
        // Budget, at index 0, rests in the money colour; the other five rest in the text colour.
        _figures[i]->SetColorRole(RoleOf(figures[i]->Move, i == 0 ? ColorRole::Money : ColorRole::Text));
    }
    // Stored only after the view is built; doing it earlier would compare the player with itself
    // and lose every movement.
    _previous = StatsFigures::Of(*_level->Level().Player);
}

// Replaces the text alone: the colour and the remembered figures stay as the last UpdateStats left
// them.
void UIPlayerStatsPanel::UpdateGlobalMarketRate() {
    if (!_level || !_level->Level().Player) return;
    _figures[5]->SetText(GlobalMarketText(*_level->Level().Player));
}

UITimeControlPanel::UITimeControlPanel() : Panel(PanelKind::Panel, "TimePanel") {
    _group = std::make_unique<ToggleGroup>(false);
    auto* row = Add<Row>(Space::S1, "Speeds");
    row->Stretch();
    row->padding = Space::S1;
    const char* names[3] = {"Pause", "Play", "Fast"};
    for (int i = 0; i < 3; ++i) {
        auto* t = row->Add<Toggle>(Icons::Glyph(std::string("Speed/") + names[i]), Toggle::Style::Segment);
        t->name = names[i];
        t->GetLabel()->font = "icons";
        t->GetLabel()->markup = false;
        t->GetLabel()->fontSize = 40;
        t->size = {112, 104};
        t->SetTooltip(std::string("GameScreen/Speed/") + names[i]);
        t->SetGroup(_group.get());
        _toggles[i] = t;
    }
}

UITimeControlPanel::~UITimeControlPanel() {
    // The toggles leave their group before it goes.
    for (Toggle* t : _toggles) t->SetGroup(nullptr);
}

// Meant to run once per panel, as each call adds another set of handlers to the toggles.
void UITimeControlPanel::Init(core::LevelController& level, std::function<void(core::GameSpeedState)> setSpeed,
                              std::function<void(core::GameSpeedState)> select) {
    _level = &level;
    const core::GameSpeedState speeds[3] = {core::GameSpeedState::Paused, core::GameSpeedState::Played,
                                            core::GameSpeedState::Fast};
    for (int i = 0; i < 3; ++i) {
        Toggle* t = _toggles[i];
        const core::GameSpeedState s = speeds[i];
        t->ValueChanged.Add([this, t, s, setSpeed](bool on) {
            t->interactable = !on;
            // Asks for a speed only when the user caused the change and the level isn't already
            // there. With the level paused, turning on Play calls setSpeed(Played); the same
            // change made by UpdateView is stopped by _updating.
            if (on && !_updating && _level->CurrentGameSpeed() != s) setSpeed(s);
        });
        // A tap, also on the toggle that is already on, records the choice.
        t->Clicked.Add([s, select] { select(s); });
    }
    _speed = engine::Subscription(level.OnGameSpeedChanged, [this](core::GameSpeedState s) { UpdateView(s); });
    UpdateView(level.CurrentGameSpeed());
}

void UITimeControlPanel::UpdateView(core::GameSpeedState state) {
    const TimeControlView v = TimeControlView::For(state);
    const bool on[3] = {v.PauseOn, v.PlayOn, v.FastOn};
    // Keeps the handlers from sending the level's own speed back to it as a new request while the
    // toggles are being set.
    _updating = true;
    for (int i = 0; i < 3; ++i)
        if (on[i]) _toggles[i]->SetOn(true);
    _updating = false;
    // Runs over all three toggles, so lock and label colour are right even for one whose on state
    // did not change.
    for (int i = 0; i < 3; ++i) {
        _toggles[i]->interactable = !on[i];
        _toggles[i]->GetLabel()->SetColorRole(on[i] ? ColorRole::OnAccent : ColorRole::Text);
    }
}

}  // namespace gameui::game
