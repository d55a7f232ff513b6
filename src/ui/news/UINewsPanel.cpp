/*
 * Moves one news line across a clipped strip, driven by elapsed time. Display sets the text and
 * resets the clock, Update advances it, and Place turns the clock into a position. Init connects
 * the panel to level news, day changes and language changes, and shows the last item if there is
 * one.
 */
#include "ui/news/UINewsPanel.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanZoom.h"
#include "engine/ui/UiTweens.h"
#include "state/GameState.h"
#include "ui/DateText.h"
#include "ui/news/NewsText.h"

#include <algorithm>

namespace gameui {

using namespace engine::ui;

UINewsPanel::UINewsPanel() : Panel(PanelKind::Panel, "NewsPanel") {
    auto* row = Add<Row>(Space::S3);
    row->Stretch();
    row->padding = Space::S2;
    _date = row->Add<Label>(TextRole::Label, "", "Date");
    _date->colorRole = ColorRole::TextSecondary;
    _date->wrap = false;
    _mask = row->Add<ClipNode>("Mask");
    _mask->flex = 1;
    _mask->size = {0, 56};
    _line = _mask->Add<Label>(TextRole::Body, "", "Line");
    _line->wrap = false;
    // The line may be wider than the strip; the mask cuts it off, so it must neither wrap nor be
    // shortened.
    _line->ellipsis = false;
    _line->anchorMin = _line->anchorMax = {0, 0.5f};
    _line->pivot = {0, 0.5f};
    _line->size = {10, 56};
}

void UINewsPanel::Init(core::LevelController& level, core::TimeManager& calendar, core::GameManager& manager) {
    _level = &level;
    _calendar = &calendar;
    _manager = &manager;
    // Old subscriptions go first, so a second Init does not make the panel react twice to each
    // event.
    _subscriptions.clear();
    _subscriptions.emplace_back(level.OnNewsAdded,
                                [this](const core::NewsData& d, const core::NewsState& s) { Display(d, s); });
    _subscriptions.emplace_back(calendar.OnDayChanges, [this] { UpdateDate(); });
    // Texts that are not live bindings are written again in the new language.
    _subscriptions.emplace_back(engine::Localization::Main().OnLanguageChanged, [this] {
        if (!_level || _shownId < 0) return;
        const auto& news = _level->Level().News;
        // Only the text is rewritten and the run goes on from where it was. The index is checked
        // because the list may be shorter than when the item was shown.
        if (_shownIndex < news.size())
            if (const auto* d = _manager->GetNews(news[_shownIndex].Id))
                ApplyNewsText(*_line, ViewNewsText(*d, news[_shownIndex]));
        UpdateDate();
    });
    UpdateDate();
    const auto& news = level.Level().News;
    if (!news.empty())
        if (const auto* d = manager.GetNews(news.back().Id)) Display(*d, news.back());
}

void UINewsPanel::Display(const core::NewsData& data, const core::NewsState& state) {
    ApplyNewsText(*_line, ViewNewsText(data, state));
    _shownId = data.Id();
    if (_level) {
        const auto& news = _level->Level().News;
        // Searches from the back, so the newest entry wins if an id occurs twice. The decrement
        // inside the test lets the unsigned index reach 0 without wrapping.
        for (std::size_t i = news.size(); i-- > 0;)
            if (news[i].Id == state.Id) {
                _shownIndex = i;
                break;
            }
    }
    _elapsed = 0;
    _running = true;
    Place();
}

// The line starts just past the right edge of the mask and runs until its end has left the
// left edge.
void UINewsPanel::Place() {
    // Measured against a huge width to get the full length of the line, and again on each call, so
    // a text changed during a run is picked up. With a mask of 900 and a line of 600, x is 900 at
    // t = 0, 400 at a third of the way and -600 at the end.
    float width = _line->Measure({1e6f, 56}).x;
    _line->size.x = width;
    float maskWidth = std::max(_mask->LocalRect().w, 1.0f);
    float t = std::clamp(_elapsed / duration, 0.0f, 1.0f);
    _line->position = {maskWidth + (-width - maskWidth) * t, 0};
    MarkDirty();
}

bool UINewsPanel::Update(float dt) {
    if (!_running) return false;
    // Time is capped at duration, and Place still runs on the last step, so the line ends exactly
    // past the left edge. That step already returns false.
    _elapsed = std::min(_elapsed + dt, duration);
    if (_elapsed >= duration) _running = false;
    Place();
    return _running;
}

void UINewsPanel::Skip(float seconds) {
    if (!_running) return;
    // Skipping to the end leaves the run marked as running; the next Update finishes it.
    _elapsed = std::clamp(_elapsed + seconds, 0.0f, duration);
    Place();
}

void UINewsPanel::UpdateDate() {
    if (!_calendar || !_calendar->CurrentDate()) return;
    BindDate(*_date, *_calendar->CurrentDate());
}

void UINewsPanel::HideDate() { TweenFade(_date, 0.0f, 2.0f); }
void UINewsPanel::ShowDate() { TweenFade(_date, 1.0f, 2.0f); }

}  // namespace gameui
