#include "state/Calendar.h"

#include <limits>

namespace core {

namespace {
// Sums of authored periods and saved dates stay at the end of the int range rather than wrap.
int Add(int a, int b) {
    int r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return r;
}
}  // namespace

DateEntry PeriodToDate(const DateEntry& startDate, const DateEntry& period) {
    int m = Add(period.Month, startDate.Month);
    int last = GetLastDayOfMonth(m);
    int d = Add(period.Day, startDate.Day);
    if (d > last) {
        m += 1;
        d -= last;
    }
    int carry = 0;
    if (m > 12) {
        m -= 12;
        carry = 1;
    }
    return DateEntry(d, m, Add(Add(startDate.Year, period.Year), carry));
}

int GetLastDayOfMonth(int m) {
    if (m == 2) return 28;
    if (m == 4 || m == 6 || m == 9 || m == 11) return 30;
    return 31;
}

}  // namespace core
