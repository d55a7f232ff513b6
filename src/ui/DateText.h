#pragma once

#include "content/DateEntry.h"

#include <string>
#include <vector>

namespace engine::ui {
class Label;
}

namespace gameui {

// A date as the player reads it: "5 jan 2026", "5 янв 2026". Each month is a term of the table
// with the day and the year as its arguments, so every language writes its own month names (and
// its own order), and a label bound to the term follows a change of language.
std::string DateTerm(const core::DateEntry& date);
std::vector<std::string> DateArgs(const core::DateEntry& date);
// The date in the current language.
std::string DateText(const core::DateEntry& date);
// Binds the label to the date's term.
void BindDate(engine::ui::Label& label, const core::DateEntry& date);

}  // namespace gameui
