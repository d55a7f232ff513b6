#include "ui/DateText.h"

#include "engine/l10n/Localization.h"
#include "engine/ui/Label.h"

namespace gameui {

std::string DateTerm(const core::DateEntry& date) {
    // A month out of range (a damaged save) reads as the nearest one rather than as a raw key.
    const int month = date.Month < 1 ? 1 : (date.Month > 12 ? 12 : date.Month);
    return "Calendar/Date/" + std::to_string(month);
}

std::vector<std::string> DateArgs(const core::DateEntry& date) {
    return {std::to_string(date.Day), std::to_string(date.Year)};
}

std::string DateText(const core::DateEntry& date) {
    return engine::Localization::Main().Translate(DateTerm(date), DateArgs(date));
}

void BindDate(engine::ui::Label& label, const core::DateEntry& date) { label.SetTerm(DateTerm(date), DateArgs(date)); }

}  // namespace gameui
