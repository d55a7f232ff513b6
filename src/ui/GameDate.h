#pragma once

#include <string>

namespace core {
class TimeManager;
class DateEntry;
}  // namespace core

namespace gameui {

// A game date as the screens write it, "{0} {1} {2}": the day, the calendar's month name in the
// current language ("CommonUI/Months/<name>", the name itself when no term has it) and the year.
std::string GameDateText(const core::TimeManager& calendar, const core::DateEntry& date);

}  // namespace gameui
