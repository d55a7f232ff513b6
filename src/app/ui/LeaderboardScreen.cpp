/*
 * Builds the leaderboard window from a LeaderboardView and pushes it on the overlay stack. Open
 * does the work for ShowLeaderboard: it lays out a header row, then adds up to MAX_ROWS entries in
 * the order the view gives them, without sorting. The table and the empty text are both always
 * created, and one of them is shown. The Closed handler drops the pointers to the window's parts.
 */
#include "app/ui/LeaderboardScreen.h"

#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Table.h"
#include "ui/Helpers.h"

#include <ctime>

namespace app {

using namespace engine::ui;

namespace {
constexpr const char* WINDOW_NAME = "Leaderboard";
// The rows a window shows (the best scores).
constexpr std::size_t MAX_ROWS = 10;

// The date is taken in UTC, so it does not depend on the device's time zone: 86400 gives
// 1970-01-02. Such a date needs 11 bytes with its terminator, which fits the buffer.
std::string DateOf(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// Cells fill the table in the order they are added, four to a row, so the order of the calls
// decides the column.
Label* Cell(Table* table, TextRole role, ColorRole color, engine::HAlign align = engine::HAlign::Left) {
    auto* l = table->Add<Label>(role, "", "Cell");
    l->colorRole = color;
    l->hAlign = align;
    l->wrap = false;
    l->autoSize = true;
    return l;
}
}  // namespace

LeaderboardScreen::LeaderboardScreen(ScreenStack* overlays) : _overlays(overlays) {}

LeaderboardScreen::~LeaderboardScreen() = default;

bool LeaderboardScreen::IsShown() const { return _window && _window->IsOpen(); }

void LeaderboardScreen::ShowLeaderboard(const services::LeaderboardView& view) { Open(view); }

Screen* LeaderboardScreen::Open(const services::LeaderboardView& view) {
    // A fresh window each time (the old one, if still going out, goes at once).
    if (_window) _window->Close(false);
    auto owned = std::make_unique<Screen>(WINDOW_NAME, Screen::Kind::Modal);
    Screen* window = owned.get();
    auto* panel = window->Safe()->Add<Panel>(PanelKind::Window, "Window");
    panel->Anchor(0.5f, 0.5f, 1400, 0);
    panel->fitHeight = true;
    auto* col = panel->Add<Column>(Space::S3);
    col->Stretch();
    col->padding = Space::Padding;

    auto* head = col->Add<Row>(Space::S2, "Head");
    head->Add<Label>(TextRole::Title, "", "Title")->SetTerm("CommonUI/Leaderboard/Title");
    head->Add<Spacer>();
    _close = head->Add<Button>("", Button::Style::Ghost, Theme::Current().Icon("close"));
    _close->name = "CloseButton";
    _close->GetLabel()->SetTerm("CommonUI/Leaderboard/Close");

    _rows = col->Add<Table>(4, Space::S4, Space::S2, "Rows");
    // Only the player column stretches; the other three do not share the spare width.
    _rows->columnFlex = {0, 1, 0, 0};
    _rows->padding = Space::S2;
    // This first entry is the header's. Each entry row pushes one more, so entry 0 uses
    // rowPanels[1].
    _rows->rowPanels = {PanelKind::None};
    Cell(_rows, TextRole::Label, ColorRole::TextSecondary)->SetTerm("CommonUI/Leaderboard/Rank");
    Cell(_rows, TextRole::Label, ColorRole::TextSecondary)->SetTerm("CommonUI/Leaderboard/Player");
    Cell(_rows, TextRole::Label, ColorRole::TextSecondary, engine::HAlign::Right)
        ->SetTerm("CommonUI/Leaderboard/Score");
    Cell(_rows, TextRole::Label, ColorRole::TextSecondary, engine::HAlign::Right)->SetTerm("CommonUI/Leaderboard/Date");
    // Filled once per entry row with no slot for the header, so IsPlayerRow counts from the first
    // entry.
    _mine.clear();
    std::size_t rank = 0;
    for (const auto& entry : view.Entries) {
        // An eleventh entry is left out even when it is the player's own.
        if (rank >= MAX_ROWS) break;
        // The rank is the place in the list, so equal scores still get different ranks.
        ++rank;
        // Without a player id no row is marked, not even one whose own user id is empty.
        const bool mine = !view.PlayerId.empty() && entry.UserId == view.PlayerId;
        _mine.push_back(mine);
        _rows->rowPanels.push_back(mine ? PanelKind::Selected : PanelKind::Raised);
        Cell(_rows, TextRole::Body, mine ? ColorRole::Accent : ColorRole::TextSecondary)->SetText(std::to_string(rank));
        auto* who = Cell(_rows, TextRole::Body, ColorRole::Text);
        if (mine)
            who->SetTerm("CommonUI/Leaderboard/YouAre", {entry.UserId});
        else
            who->SetText(entry.UserId);
        Cell(_rows, TextRole::Body, ColorRole::Money, engine::HAlign::Right)
            ->SetText(
                gameui::Helpers::FormatNumber(static_cast<long long>(entry.Score), gameui::Helpers::NUMBER_FORMAT_N0));
        Cell(_rows, TextRole::Body, ColorRole::TextSecondary, engine::HAlign::Right)->SetText(DateOf(entry.Time));
    }
    _empty = col->Add<Label>(TextRole::Body, "", "Empty");
    _empty->colorRole = ColorRole::TextSecondary;
    _empty->hAlign = engine::HAlign::Center;
    _empty->SetTerm("CommonUI/Leaderboard/Empty");
    // With no entries the whole table is hidden, header included, and this text takes its place.
    _empty->SetActive(view.Entries.empty());
    _rows->SetActive(!view.Entries.empty());

    _close->Clicked.Add([window] { window->Close(); });
    // A late close of an earlier window must not clear the pointers of the one that replaced it.
    window->Closed.Add([this, window] {
        if (_window != window) return;
        _window = nullptr;
        _rows = nullptr;
        _empty = nullptr;
        _close = nullptr;
    });
    _window = _overlays->Push(std::move(owned));
    return _window;
}

void LeaderboardScreen::Hide() {
    // The pointers are left for the Closed handler to clear.
    if (_window) _window->Close();
}

}  // namespace app
