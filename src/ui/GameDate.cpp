/*
 * Composes a date's text from the calendar's month name, checked with HasTerm before translating
 * so that a month without a term still gives readable text.
 */
#include "ui/GameDate.h"

#include "core/TimeManager.h"
#include "engine/l10n/Localization.h"

namespace gameui {

std::string GameDateText(const core::TimeManager& calendar, const core::DateEntry& date) {
    const engine::Localization& l10n = engine::Localization::Main();
    const std::string& name = calendar.GetMonthNameByNumber(date.Month);
    const std::string term = "CommonUI/Months/" + name;
    const std::string month = l10n.HasTerm(term) ? l10n.Translate(term) : name;
    return l10n.Format("{0} {1} {2}", {std::to_string(date.Day), month, std::to_string(date.Year)});
}

}  // namespace gameui
