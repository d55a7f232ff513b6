#include "ui/DateText.h"

#include "content/DateEntry.h"
#include "core/TimeManager.h"
#include "engine/l10n/Localization.h"

namespace gameui {

std::string DateText(const core::TimeManager& calendar, const core::DateEntry& date) {
    auto& l10n = engine::Localization::Main();
    const std::string& name = calendar.GetMonthNameByNumber(date.Month);
    const std::string term = "CommonUI/Months/" + name;
    std::string month = !name.empty() && l10n.HasTerm(term) ? l10n.Translate(term) : name;
    return l10n.Format("{0} {1} {2}", {std::to_string(date.Day), month, std::to_string(date.Year)});
}

}  // namespace gameui
