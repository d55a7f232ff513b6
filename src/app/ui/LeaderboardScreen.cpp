#include "app/ui/LeaderboardScreen.h"

#include "app/Helpers.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"

#include <ctime>

namespace app {

using namespace engine::ui;
using engine::HAlign;

namespace {
constexpr float COLUMNS[4][2] = {{24, 96}, {130, 560}, {700, 380}, {1090, 260}};  // x, width

Label* Cell(Node* row, int column, const std::string& text, const char* preset, HAlign align = HAlign::Left) {
    auto* l = row->Add<Label>(text, "Cell");
    l->Place(COLUMNS[column][0], 0, COLUMNS[column][1], 72);
    l->fontSize = Theme::Default().body;
    l->preset = preset;
    l->hAlign = align;
    l->wrap = false;
    return l;
}

std::string DateOf(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}
}  // namespace

LeaderboardScreen::LeaderboardScreen(Node* parent) {
    const Theme& theme = Theme::Default();
    auto& l10n = engine::Localization::Main();
    _root = parent->Add<Node>("Leaderboard");
    _root->Stretch();
    auto* blocker = _root->Add<InputBlocker>();
    blocker->Tapped.Add([this] { Hide(); });

    auto* window = _root->Add<Image>("Window");
    _window = window;
    window->Anchor(0.5f, 0.5f, 1400, 900);
    window->color = theme.panel;
    window->radius = theme.panelRadius;
    window->borderWidth = theme.borderWidth;
    window->borderColor = theme.border;
    window->shadow = true;
    window->raycastTarget = true;

    auto* title = window->Add<Label>(l10n.Translate("CommonUI/Leaderboard/Title"), "Title");
    title->Place(theme.panelPadding + 8, theme.panelPadding, 900, 64);
    title->font = "bold";
    title->fontSize = theme.title;
    title->preset = "text";

    _close =
        window->Add<Button>(l10n.Translate("CommonUI/Leaderboard/Close"), Button::Style::Ghost, engine::ui::ICON_CLOSE);
    _close->name = "CloseButton";
    _close->anchorMin = _close->anchorMax = _close->pivot = {1, 0};
    _close->size = {240, theme.buttonHeight};
    _close->position = {-theme.panelPadding, theme.space2};
    _close->Clicked.Add([this] { Hide(); });

    auto* header = window->Add<Node>("Header");
    header->Place(theme.panelPadding, 128, 1400 - 2 * theme.panelPadding, 56);
    Cell(header, 0, l10n.Translate("CommonUI/Leaderboard/Rank"), "secondary");
    Cell(header, 1, l10n.Translate("CommonUI/Leaderboard/Player"), "secondary");
    Cell(header, 2, l10n.Translate("CommonUI/Leaderboard/Score"), "secondary", HAlign::Right);
    Cell(header, 3, l10n.Translate("CommonUI/Leaderboard/Date"), "secondary", HAlign::Right);

    _rows = window->Add<LayoutGroup>(LayoutGroup::Kind::Vertical, theme.space1);
    _rows->Place(theme.panelPadding, 192, 1400 - 2 * theme.panelPadding, 900 - 192 - theme.panelPadding);
    _empty = window->Add<Label>(l10n.Translate("CommonUI/Leaderboard/Empty"), "Empty");
    _empty->Anchor(0.5f, 0.55f, 1200, 80);
    _empty->hAlign = HAlign::Center;
    _empty->preset = "secondary";
    _empty->fontSize = theme.body;
    _root->SetActive(false);
}

LeaderboardScreen::~LeaderboardScreen() = default;

bool LeaderboardScreen::IsShown() const { return _root->ActiveSelf(); }

void LeaderboardScreen::ShowLeaderboard(const services::LeaderboardView& view) {
    const Theme& theme = Theme::Default();
    auto& l10n = engine::Localization::Main();
    _rows->DestroyChildren();
    int rank = 0;
    for (const auto& entry : view.Entries) {
        ++rank;
        const bool mine = !view.PlayerId.empty() && entry.UserId == view.PlayerId;
        auto* row = _rows->Add<Image>(mine ? "PlayerRow" : "Row");
        row->size = {0, 72};
        row->radius = theme.buttonRadius;
        row->color = mine ? engine::Rgb(0x2EC4B6, 0.18f) : theme.raised;
        if (mine) {
            row->borderWidth = theme.borderWidth;
            row->borderColor = theme.accent;
        }
        Cell(row, 0, std::to_string(rank), mine ? "accent" : "secondary");
        std::string who = mine ? l10n.Translate("CommonUI/Leaderboard/You") + " (" + entry.UserId + ")" : entry.UserId;
        Cell(row, 1, who, "text");
        Cell(row, 2, Helpers::FormatNumber(static_cast<long long>(entry.Score), Helpers::NUMBER_FORMAT_N0), "money",
             HAlign::Right);
        Cell(row, 3, DateOf(entry.Time), "secondary", HAlign::Right);
    }
    _empty->SetActive(view.Entries.empty());
    _root->SetActive(true);
    _window->SetScale({0.96f, 0.96f});
    _window->SetAlpha(0.0f);
    TweenScale(_window, {1, 1}, theme.panelIn, engine::Ease::OutQuad);
    TweenFade(_window, 1.0f, theme.panelIn);
}

void LeaderboardScreen::Hide() {
    KillTweens(_window);
    _root->SetActive(false);
}

}  // namespace app
