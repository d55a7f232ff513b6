/*
 * Turns a news item and its saved state into a view with terms, text, icon name and popup rule,
 * which the ticker and popup then write into labels. Text is translated at the time of the call,
 * so non-live views must be made again after a language switch.
 */
#include "ui/news/NewsText.h"

#include "content/ContentRecords.h"
#include "core/TimeManager.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Label.h"
#include "state/GameState.h"
#include "ui/DateText.h"

#include <fmt/format.h>

namespace gameui {

NewsTextView ViewNewsText(const core::NewsData& data, const core::NewsState& state) {
    NewsTextView v;
    v.term = fmt::format("News/{}/Description", data.Id());
    v.titleTerm = fmt::format("News/{}/Name", data.Id());
    const auto* category = data.NewsCategory();
    v.hasCategory = category != nullptr;
    if (category) v.iconName = category->Icon();
    v.live = category && category->Category() == core::NewsCategory::Joke;
    v.opensPopup = category && !v.live;
    auto& l10n = engine::Localization::Main();
    // Saved terms are ignored for a joke, since its label is bound to the bare term.
    if (v.live || state.Terms.empty()) {
        v.text = l10n.Translate(v.term);
    } else {
        // The terms are translated first and keep their order: with two saved terms, {0} gets the
        // translation of the first and {1} that of the second.
        std::vector<std::string> args;
        args.reserve(state.Terms.size());
        for (const auto& t : state.Terms) args.push_back(l10n.Translate(t));
        v.text = l10n.Translate(v.term, args);
    }
    return v;
}

void ApplyNewsText(engine::ui::Label& label, const NewsTextView& view) {
    if (view.live)
        label.SetTerm(view.term);
    else
        label.SetText(view.text);
}

std::string NewsDate(const core::TimeManager&, const core::DateEntry& date) { return DateText(date); }

}  // namespace gameui
