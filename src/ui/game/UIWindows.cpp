/*
 * Builds the in-game modal windows and the line chart one of them draws. Each constructor lays out
 * its labels and buttons once with empty text; a later call (Show, Refresh or ShowResult) fills
 * them from a view computed from the level or from its arguments. The statistics popup also
 * refills itself whenever the level reports changed stats, matching widgets to view entries by
 * index. Button handlers read the stored callbacks or the level at click time, so the content can
 * be replaced without rebuilding the window.
 */
#include "ui/game/UIWindows.h"

#include "content/ContentEnums.h"
#include "content/IconTable.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/l10n/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "ui/Icons.h"
#include "ui/UIFractionEmblem.h"
#include "ui/WindowPanel.h"
#include "ui/game/ResultPopupView.h"

#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace gameui::game {

using namespace engine::ui;
using engine::Rect;
using engine::WithAlpha;

namespace {
// A button that shows only its icon: its tooltip says what it does.
Button* IconButton(Node* parent, const char* name, const std::string& icon, const std::string& tooltip,
                   Button::Style style = Button::Style::Ghost) {
    auto* b = parent->Add<Button>("", style, Icons::Codepoint(icon));
    b->name = name;
    b->SetTooltip(tooltip);
    return b;
}
// An empty icon name skips the lookup and passes codepoint 0. The text is set as a term on the
// button's label, not as fixed text in the constructor.
Button* TextButton(Node* parent, const char* name, const std::string& term, const std::string& icon,
                   Button::Style style = Button::Style::Primary) {
    auto* b = parent->Add<Button>("", style, icon.empty() ? 0 : Icons::Codepoint(icon));
    b->name = name;
    b->GetLabel()->SetTerm(term);
    return b;
}
// The translated country name for a {0} that is a term itself.
std::vector<std::string> Translated(const std::vector<std::string>& args) {
    // An argument counts as a term if it contains a slash; the rest pass through unchanged. Plain
    // text holding a slash would therefore be looked up too. The result is text in the language
    // current at this call.
    std::vector<std::string> out;
    for (auto& a : args)
        out.push_back(a.find('/') != std::string::npos ? engine::Localization::Main().Translate(a) : a);
    return out;
}
}  // namespace

// The click handlers capture only this and read _onClose and _onAccept when pressed. That is why
// they can be wired here, before Show has supplied the callbacks, and why a later Show needs no
// rewiring.
UICommonWindow::UICommonWindow(std::string name) : Screen(std::move(name), Kind::Modal) {
    auto* col = AddWindowPanel(*this, 1000, "Content").column;
    auto* head = col->Add<Row>(Space::S2, "Head");
    _title = head->Add<Label>(TextRole::Title, "", "Title");
    _title->flex = 1;
    _title->autoSize = true;
    _close = IconButton(head, "Close", "Close", "CommonUI/Close");
    _close->Clicked.Add([this] {
        Close();
        if (_onClose) _onClose();
    });
    _desc = col->Add<Label>(TextRole::Body, "", "Desc");
    _desc->fitHeight = true;
    auto* buttons = col->Add<Row>(Space::S2, "Buttons");
    buttons->justify = 1.0f;
    _accept = TextButton(buttons, "Accept", "CommonUI/ModalWindow/Accept", "");
    _accept->Clicked.Add([this] {
        if (_onAccept) _onAccept();
    });
}

void UICommonWindow::Show(const std::string& titleTerm, const std::string& descTerm, std::function<void()> onAccept,
                          std::function<void()> onClose, std::vector<std::string> descArgs) {
    _title->SetTerm(titleTerm);
    _desc->SetTerm(descTerm, std::move(descArgs));
    if (onAccept) {
        _onAccept = std::move(onAccept);
        // Shows the whole Buttons row, since Accept is its only child.
        _accept->Parent()->Show();
    } else if (!_onAccept) {
        _accept->Parent()->Hide();
    }
    _onClose = std::move(onClose);
    // A call while the window is already open swaps the texts and callbacks in place.
    if (!IsOpen()) Open();
}

// Takes the same path as the close button: the window closes first, then the callback runs, so the
// callback starts after Close has returned.
bool UICommonWindow::OnBack() {
    Close();
    if (_onClose) _onClose();
    return true;
}

// Draws each series as separate rotated bars, one per pair of neighbouring points, over a rounded
// backdrop. All series share the chart's Min and Max, so their heights are comparable, but each
// spreads its own number of values across the full width.
void UIChart::Draw(DrawContext& ctx) {
    const Rect& r = LocalRect();
    ctx.batch.RoundedRect(r, 8, WithAlpha(ctx.theme.Get(ColorRole::Raised), ctx.alpha * 0.6f));
    const float span = chart.Max - chart.Min;
    const float pad = 12;
    // Maps value i of n to a position inside the padding; y grows downwards, so larger values are
    // subtracted from the bottom. In a 300 by 150 rect at the origin, i = 1 of n = 5 gives x = 12
    // + 276 / 4 = 81, and a value halfway between Min and Max gives y = 138 - 63 = 75. A single
    // point sits at the left edge, and a zero span puts the line at mid-height instead of dividing
    // by zero.
    auto point = [&](size_t i, size_t n, float v) {
        const float x =
            r.x + pad + (n > 1 ? (r.w - 2 * pad) * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        const float y = r.y + r.h - pad - (r.h - 2 * pad) * (span > 0 ? (v - chart.Min) / span : 0.5f);
        return glm::vec2{x, y};
    };
    for (const ChartSeries& s : chart.Series) {
        const engine::Color c{s.Color.R, s.Color.G, s.Color.B, ctx.alpha};
        const float thick = s.IsPlayer ? 5.0f : 3.0f;
        const size_t n = s.Values.size();
        for (size_t i = 1; i < n; ++i) {
            // A value that is not finite breaks the line: both segments touching it are skipped,
            // and the rest keep their places because i still counts it.
            if (!std::isfinite(s.Values[i - 1]) || !std::isfinite(s.Values[i])) continue;
            const glm::vec2 a = point(i - 1, n, s.Values[i - 1]), b = point(i, n, s.Values[i]);
            const glm::vec2 d = b - a;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // Points that nearly coincide have no usable direction, and the division below needs a
            // length above zero.
            if (len < 0.01f) continue;
            // Cosine and sine of the segment's angle come straight from its direction, without
            // trigonometry. For d = (3, 4) the length is 5, cs = 0.6 and sn = 0.8, so the local
            // point (5, 0) lands on a + (3, 4), which is b.
            const float cs = d.x / len, sn = d.y / len;
            // Column-major: rotate about a, then move to a.
            glm::mat3 m(cs, sn, 0, -sn, cs, 0, a.x, a.y, 1);
            ctx.batch.PushTransform(m);
            // The bar is centred on the local x axis and runs half a thickness past b, which
            // covers the notch where the next segment turns.
            ctx.batch.FillRect(Rect{0, -thick * 0.5f, len + thick * 0.5f, thick}, c);
            ctx.batch.PopTransform();
        }
        // One value makes no segment, so it is drawn as a dot twice as wide as the line: 10 for
        // the player, 6 for the others.
        if (n == 1 && std::isfinite(s.Values[0])) {
            const glm::vec2 a = point(0, 1, s.Values[0]);
            ctx.batch.RoundedRect(Rect{a.x - thick, a.y - thick, thick * 2, thick * 2}, thick, c);
        }
    }
}

// Mixes the plotted range and values into the node's hash, so new figures change it even when the
// layout stays the same.
void UIChart::HashState(StateHash& h) const {
    Node::HashState(h);
    h << chart.Min << chart.Max;
    for (auto& s : chart.Series)
        for (float v : s.Values) h << v;
}

// Creates one cell per chart and one row per budget line from a first view, then lets Refresh fill
// in the figures. The number of widgets is fixed here, so MakeStatsPopupView has to keep its
// charts and budget lines in the same order from call to call.
UIStatsPopup::UIStatsPopup(core::LevelController& level, std::function<void()> onClosed)
    : Screen("StatsPopup", Kind::Modal), _level(level), _onClosed(std::move(onClosed)) {
    auto* col = AddWindowPanel(*this, 1600, "Content").column;
    auto* head = col->Add<Row>(Space::S2, "Head");
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->SetTerm("GameScreen/StatsPopup/Title");
    title->flex = 1;
    title->autoSize = true;
    IconButton(head, "Close", "Close", "GameScreen/StatsPopup/Close")->Clicked.Add([this] { Hide(); });
    auto* body = col->Add<Row>(Space::S3, "Body");
    body->alignAcross = 0.0f;
    auto* charts = body->Add<Table>(2, Space::S3, Space::S2, "Charts");
    charts->flex = 1;
    charts->columnFlex = {1, 1};
    const StatsPopupView v = MakeStatsPopupView(level.Level());
    for (size_t i = 0; i < v.Charts.size(); ++i) {
        auto* cell = charts->Add<Column>(Space::S1, "Chart" + std::to_string(i));
        auto* capRow = cell->Add<Row>(Space::S1, "Caption");
        auto* cap = capRow->Add<Label>(TextRole::Caption, "", "Title");
        cap->SetTerm(v.Charts[i].TitleTerm);
        cap->flex = 1;
        cap->wrap = false;
        cap->autoSize = true;
        cap->colorRole = ColorRole::TextSecondary;
        auto* last = capRow->Add<Label>(TextRole::Number, "", "Last");
        last->wrap = false;
        // _chartLast and _charts grow together, one entry per chart; Refresh uses one index for
        // both.
        _chartLast.push_back(last);
        auto* chart = cell->Add<UIChart>();
        chart->size = {300, 150};
        _charts.push_back(chart);
    }
    auto* side = body->Add<Panel>(PanelKind::Raised, "Budget");
    side->raycastTarget = false;
    side->size = {520, 420};
    auto* sideCol = side->Add<Column>(Space::S2, "Lines");
    sideCol->Stretch();
    sideCol->padding = Space::S3;
    auto* sideTitle = sideCol->Add<Label>(TextRole::Heading, "", "Title");
    sideTitle->SetTerm("GameScreen/StatsPopup/Today");
    sideTitle->autoSize = true;
    sideTitle->wrap = false;
    auto* table = sideCol->Add<Table>(2, Space::S2, Space::S1, "Table");
    table->columnFlex = {1, 0};
    for (auto& line : v.Budget) {
        auto* cap = table->Add<Label>(TextRole::Caption, "", "Caption");
        cap->SetTerm(line.Term);
        cap->wrap = true;
        cap->fitHeight = true;
        // The node is named after the last part of its term: "A/B/Income" gives "Income". Without
        // a slash, rfind returns npos, adding 1 wraps to 0, and the whole term is used.
        auto* num = table->Add<Label>(TextRole::Number, "", line.Term.substr(line.Term.rfind('/') + 1));
        num->hAlign = engine::HAlign::Right;
        num->wrap = false;
        _budget.push_back(num);
    }
    auto* totalCap = table->Add<Label>(TextRole::Label, "", "TotalCaption");
    totalCap->SetTerm("GameScreen/StatsPopup/Total");
    _total = table->Add<Label>(TextRole::Number, "", "Total");
    _total->hAlign = engine::HAlign::Right;
    _total->wrap = false;
    // The world-share lines carry their competitors' names, not only their colours.
    for (const StatsChart& chart : v.Charts) {
        // A chart with a single series gets no legend.
        if (chart.Series.size() < 2) continue;
        std::string names;
        for (const ChartSeries& series : chart.Series) {
            // Turns a 0 to 1 colour component into a byte, rounded to nearest: 0.5 becomes 128,
            // printed as 80. The clamp keeps each component to two hex digits.
            const auto channel = [](float c) { return static_cast<int>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
            names += fmt::format("<color=#{:02X}{:02X}{:02X}>\u25A0 {}</color>   ", channel(series.Color.R),
                                 channel(series.Color.G), channel(series.Color.B),
                                 engine::Localization::Main().Translate(series.TitleTerm));
        }
        auto* legend = col->Add<Label>(TextRole::Caption, names, "Legend");
        legend->fitHeight = true;
    }
    Listen(level.OnStatsChanged, [this] { Refresh(); });
    // The first fill has to come after the layout, because Refresh writes to _total without
    // checking it.
    Refresh();
}

// Recomputes the whole view and writes it into the existing widgets. The double bounds stop at the
// shorter list, so a view of another length leaves the surplus widgets with their old content.
void UIStatsPopup::Refresh() {
    const StatsPopupView v = MakeStatsPopupView(_level.Level());
    for (size_t i = 0; i < _charts.size() && i < v.Charts.size(); ++i) {
        _charts[i]->chart = v.Charts[i];
        // The chart data is a plain public field, so assigning it does not mark the node for
        // redrawing.
        _charts[i]->MarkDirty();
        _chartLast[i]->SetText(v.Charts[i].LastText);
    }
    for (size_t i = 0; i < _budget.size() && i < v.Budget.size(); ++i) {
        _budget[i]->SetText(v.Budget[i].Text);
        _budget[i]->SetColorRole(v.Budget[i].Move == FigureMove::Good  ? ColorRole::Good
                                 : v.Budget[i].Move == FigureMove::Bad ? ColorRole::Bad
                                                                       : ColorRole::Text);
    }
    _total->SetText(v.BudgetTotalText);
}

void UIStatsPopup::Hide() {
    // The guard makes a repeated call harmless: _onClosed runs once for each time the popup is
    // closed through here.
    if (!IsOpen()) return;
    Close();
    if (_onClosed) _onClosed();
}

bool UIStatsPopup::OnBack() {
    Hide();
    return true;
}

UIResultPopup::UIResultPopup(core::LevelController& level, core::GameManager& manager)
    : Screen("ResultPopup", Kind::Modal), _level(level), _manager(manager) {
    closeOnBackdrop = false;
    auto* col = AddWindowPanel(*this, 1100, "Content").column;
    auto* head = col->Add<Row>(Space::S2, "Head");
    _icon = head->Add<Label>(TextRole::None, "", "Icon");
    _icon->font = "icons";
    _icon->markup = false;
    _icon->fontSize = 56;
    _icon->size = {72, 72};
    _icon->colorRole = ColorRole::Accent;
    // The emblem is a child of the icon label, centred in its 72 by 72 box, so swapping the two
    // does not move the title.
    _emblem = _icon->Add<UIFractionEmblem>(64.0f);
    _emblem->Anchor(0.5f, 0.5f, 64, 64);
    _emblem->Hide();
    _title = head->Add<Label>(TextRole::Display, "", "Title");
    _title->flex = 1;
    _title->autoSize = true;
    _title->wrap = false;
    _desc = col->Add<Label>(TextRole::Body, "", "Desc");
    _desc->fitHeight = true;
    auto* figures = col->Add<Column>(Space::S1, "Figures");
    _income = figures->Add<Label>(TextRole::Body, "", "IncomeTotal");
    _income->colorRole = ColorRole::Money;
    _growth = figures->Add<Label>(TextRole::Body, "", "GDP");
    _time = figures->Add<Label>(TextRole::Body, "", "Time");
    for (Label* l : {_income, _growth, _time}) {
        l->wrap = false;
        l->autoSize = true;
    }
    auto* buttons = col->Add<Row>(Space::S2, "Buttons");
    buttons->justify = 1.0f;
    TextButton(buttons, "Menu", "CommonUI/ResultWindow/Menu", "Menu", Button::Style::Secondary)->Clicked.Add([this] {
        // Running tweens are stopped before the manager leaves the level. ResumeGame is cleared
        // before SaveAndQuit so that the call already sees it as false.
        engine::TweenManager::Main().KillAll();
        _manager.GameState().ResumeGame = false;
        _manager.SaveAndQuit();
    });
    TextButton(buttons, "Restart", "CommonUI/ResultWindow/Restart", "Restart")->Clicked.Add([this] {
        engine::TweenManager::Main().KillAll();
        const core::LevelState& level = _level.Level();
        // Repeats the setup from the level just finished: same faction, same industry and as many
        // opponents as it had.
        _manager.NewGame(level.FractionId, level.IndustryId, static_cast<int>(level.Enemies.size()));
    });
}

// Can be called again with another result; every label is rewritten. A faction that is not found
// gives an empty icon name and no emblem.
void UIResultPopup::ShowResult(core::GameResultType result) {
    _result = result;
    const core::LevelState& level = _level.Level();
    const core::FractionData* fraction = _manager.GetFraction(level.FractionId);
    const ResultPopupView v = MakeResultPopupView(level, fraction ? core::FractionIconName(*fraction) : "", result);
    _icon->SetText(Icons::Glyph(v.IconName));
    // The faction's emblem stands in for its glyph, which keeps the place in the row.
    const bool emblem = fraction && !fraction->Emblem().empty();
    if (emblem) {
        _emblem->SetColors(fraction->Emblem());
        // The glyph is made transparent, not hidden, because hiding the label would also hide the
        // emblem inside it.
        _icon->SetColor(engine::Color{0, 0, 0, 0});
    } else {
        // Restores the colour that an earlier call with an emblem may have made transparent.
        _icon->SetColorRole(ColorRole::Accent);
    }
    _emblem->SetActive(emblem);
    _title->SetTerm(v.TitleTerm);
    _desc->SetTerm(v.Desc.Term, Translated(v.Desc.Args));
    _income->SetTerm(v.IncomeTotal.Term, v.IncomeTotal.Args);
    _growth->SetTerm(v.Growth.Term, v.Growth.Args);
    _time->SetTerm(v.Time.Term, v.Time.Args);
    if (!IsOpen()) Open();
}

}  // namespace gameui::game
