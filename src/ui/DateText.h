#pragma once

#include <string>

namespace core {
class TimeManager;
class DateEntry;
}  // namespace core

namespace gameui {

// A date as the screens write it, "{0} {1} {2}": the day, the calendar's month name and the
// year. The month name is the calendar's own ("apr") read through the term table
// ("CommonUI/Months/apr"), so a Russian player reads "3 апр 2025"; a name the table lacks is
// shown as the calendar has it.
std::string DateText(const core::TimeManager& calendar, const core::DateEntry& date);

}  // namespace gameui
