#include "state/Calendar.h"

namespace core {

DateEntry PeriodToDate(const DateEntry& startDate, const DateEntry& period) {
    int m = period.Month + startDate.Month;
    int last = GetLastDayOfMonth(m);
    int d = period.Day + startDate.Day;
    if (d > last) {
        m += 1;
        d -= last;
    }
    int carry = 0;
    if (m > 12) {
        m -= 12;
        carry = 1;
    }
    return DateEntry(d, m, startDate.Year + period.Year + carry);
}

int GetLastDayOfMonth(int m) {
    if (m == 2) return 28;
    if (m == 4 || m == 6 || m == 9 || m == 11) return 30;
    return 31;
}

}  // namespace core
