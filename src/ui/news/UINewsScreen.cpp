/*
 * Builds the news list screen and keeps it in step with the game: a title row with today's date
 * above a scrolling list of rows. The constructor lays out the widgets, subscribes to new items,
 * day changes and language changes, then feeds the saved news through AddNews, the same path that
 * live items take. AddNews writes into a ring of NEWS_COUNT row pointers, with _newsSlotIndex
 * marking the entry to write next, and moves the written row to the top of the list. The rows
 * belong to the scroll content; the ring only points at them.
 */
#include "ui/news/UINewsScreen.h"

#include "content/ContentRecords.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "state/GameState.h"
#include "ui/DateText.h"
#include "ui/news/NewsText.h"
#include "ui/news/UINewsSlot.h"

#include <algorithm>

namespace gameui {

using namespace engine::ui;

UINewsScreen::UINewsScreen(core::LevelController& level, core::TimeManager& calendar, core::GameManager& manager,
                           std::function<void()> onBack, std::function<void()> onSettings)
    : Screen("NewsList"), _calendar(calendar), _onBack(std::move(onBack)) {
    const Theme& theme = Theme::Current();
    auto* panel = Safe()->Add<Panel>(PanelKind::Window, "Window");
    panel->Stretch(theme.space3, theme.space3, theme.space3, theme.space3);
    auto* head = panel->Add<Row>(Space::S3);
    head->anchorMin = {0, 0};
    head->anchorMax = {1, 0};
    head->pivot = {0.5f, 0};
    head->size = {-2 * theme.space3, 0};
    head->position = {0, theme.space3};
    auto* back = head->Add<Button>("", Button::Style::Ghost, theme.Icon("back"));
    back->name = "Back";
    back->GetLabel()->SetTerm("CommonUI/Menu/Back");
    back->Clicked.Add([this] { OnBack(); });
    auto* title = head->Add<Label>(TextRole::Title, "", "Title");
    title->wrap = false;
    title->SetTerm("GameScreen/News/Title");
    _titleDate = head->Add<Label>(TextRole::Heading, "", "TitleDate");
    _titleDate->colorRole = ColorRole::TextSecondary;
    _titleDate->wrap = false;
    _titleDate->autoSize = true;
    _titleDate->flex = 1;
    _titleDate->hAlign = engine::HAlign::Right;
    auto* settings = head->Add<Button>("", Button::Style::Ghost, theme.Icon("settings"));
    settings->name = "Settings";
    settings->GetLabel()->SetTerm("CommonUI/Settings/Title");
    settings->Clicked.Add([onSettings = std::move(onSettings)] {
        if (onSettings) onSettings();
    });

    _list = panel->Add<ScrollView>();
    _list->name = "List";
    _list->Stretch(theme.space3, theme.space3 * 2 + 112, theme.space3, theme.space3);
    _list->Content()->spacing = theme.space2;

    // The ring gets its full length before anything can reach AddNews, which indexes it without a
    // bounds check. A null entry is a row not made yet.
    _newsSlots.assign(NEWS_COUNT, nullptr);
    Listen(level.OnNewsAdded, [this](const core::NewsData& d, const core::NewsState& s) { AddNews(d, s); });
    Listen(calendar.OnDayChanges, [this] {
        if (IsOpen()) Show();
    });
    Listen(engine::Localization::Main().OnLanguageChanged, [this] {
        for (auto* row : _newsSlots)
            if (row) row->Refresh();
        Show();
    });
    const auto& news = level.Level().News;
    // Each saved item lands on top of the one before, so items 0, 1, 2 show as 2, 1, 0. Stopping
    // at NEWS_COUNT keeps this fill from overwriting its own rows, and an item without a record
    // takes no row.
    for (std::size_t i = 0; i < news.size() && i < static_cast<std::size_t>(NEWS_COUNT); ++i)
        if (const auto* d = manager.GetNews(news[i].Id)) AddNews(*d, news[i]);
    Show();
}

void UINewsScreen::AddNews(const core::NewsData& data, const core::NewsState& state) {
    // Returning before the ring is touched means such an item neither takes a row nor moves the
    // index.
    if (!data.NewsCategory()) {
        engine::Log::Info("----- NULL CATEGORY NEWS News {}", data.Id());
        return;
    }
    // A reference into the ring, so a row made on the next line is stored there at once. After the
    // index has wrapped, the entry already holds the oldest row shown, which is then rewritten.
    UINewsSlot*& row = _newsSlots[_newsSlotIndex];
    if (!row) row = _list->Content()->Add<UINewsSlot>(_calendar);
    row->UpdateUI(data, state);
    row->SetSiblingIndex(0);
    // Rows are named by their place from the top, "Row1" the newest, so a script can read them.
    int place = 0;
    for (auto* r : Rows()) r->name = "Row" + std::to_string(++place);
    // The index runs from 0 to 29 and back to 0, so the 31st item reuses the row of the first.
    _newsSlotIndex = (_newsSlotIndex + 1) % NEWS_COUNT;
    MarkDirty();
}

void UINewsScreen::Show() {
    if (_calendar.CurrentDate()) BindDate(*_titleDate, *_calendar.CurrentDate());
}

// Walks the children of the list instead of the ring, because child order is the order on screen
// while ring order is the order of writing.
std::vector<UINewsSlot*> UINewsScreen::Rows() const {
    std::vector<UINewsSlot*> rows;
    for (const auto& c : _list->Content()->Children())
        if (auto* r = dynamic_cast<UINewsSlot*>(c.get())) rows.push_back(r);
    return rows;
}

// A callback given at construction takes over leaving the screen; without one the base class
// decides.
bool UINewsScreen::OnBack() {
    if (_onBack) {
        _onBack();
        return true;
    }
    return Screen::OnBack();
}

}  // namespace gameui
