#pragma once

#include "content/DateEntry.h"

namespace core {

// The game's calendar arithmetic: no leap years, months of 28, 30 and 31 days.

// The date period after startDate, carrying days into the month and months into the year.
DateEntry PeriodToDate(const DateEntry& startDate, const DateEntry& period);
// The last day of month m (1 to 12).
int GetLastDayOfMonth(int m);

}  // namespace core
