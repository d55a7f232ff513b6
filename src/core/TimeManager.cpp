#include "core/TimeManager.h"

#include "core/SafeMath.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "state/Calendar.h"

namespace core {

TimeManager* TimeManager::_instance = nullptr;

TimeManager::TimeManager() = default;

TimeManager::~TimeManager() {
    // A duplicate turned away by Awake must not unregister the real calendar when it is destroyed.
    if (_instance == this) _instance = nullptr;
}

void TimeManager::Awake() {
    // The calendar belongs to its level scene. A level built while the one before still runs (a
    // restart from the result popup) brings its own, which is the calendar from then on; the old
    // level keeps its own until its scene goes.
    _instance = this;
}

TimeManager* TimeManager::Instance() {
    if (!_instance) _instance = engine::SceneManager::Main().FindObjectOfType<TimeManager>();
    return _instance;
}

void TimeManager::Init(int day, int month, int year, int daysFromStart, int secondsFromStart) {
    if (!_instance) _instance = this;
    _currentDate = std::make_shared<DateEntry>(day, month, year);
    _secondsFromStartInit = secondsFromStart;
    _secondsFromStart = secondsFromStart;
    _daysFromStart = daysFromStart;
    _curTime = static_cast<float>(day) * 86400.0f;
    _prevWeek = daysFromStart / 7;
    _scaledSinceLoad = 0.0;
    // _prevDay and _prevMonth stay as they are: on a new clock the first frame raises a day
    // and a month event, which starts the level's first day cycle.
}

void TimeManager::Calculate() { Calculate(engine::Clock::Main().DeltaTime()); }

void TimeManager::Calculate(float scaledDeltaSeconds) {
    DateEntry& date = *_currentDate;
    _scaledSinceLoad += scaledDeltaSeconds;
    _secondsFromStart = TruncToInt32(static_cast<double>(_secondsFromStartInit) + std::trunc(_scaledSinceLoad));
    _curTime += scaledDeltaSeconds * TIMESCALE;
    _prevDate.Day = date.Day;
    _prevDate.Month = date.Month;
    _prevDate.Year = date.Year;
    date.Day = TruncToInt32(_curTime / 86400.0f);

    if (date.Day > 28) {
        bool monthEnds = false;
        switch (date.Month) {
            case 1:
            case 3:
            case 5:
            case 7:
            case 8:
            case 10:
            case 12:
                monthEnds = date.Day >= 32;
                break;
            case 4:
            case 6:
            case 9:
            case 11:
                monthEnds = date.Day >= 31;
                break;
            case 2:
                monthEnds = date.Day >= 29;
                break;
            default:
                break;
        }
        if (monthEnds) {
            date.Day = 1;
            _curTime = 86400.0f;
            date.Month = SaturatingIncrement(date.Month);
        }
    }
    // The week check sees the day count before this frame's day event adds to it.
    if (_prevWeek != _daysFromStart / 7 && _daysFromStart % 7 == 0) {
        _prevWeek = _daysFromStart / 7;
        OnWeekChanges.Raise();
    }
    if (date.Month > 12) {
        date.Month = 1;
        date.Year = SaturatingIncrement(date.Year);
        OnYearChanges.Raise();
    }
    if (date.Day != _prevDay) {
        _prevDay = date.Day;
        _daysFromStart = SaturatingIncrement(_daysFromStart);
        OnDayChanges.Raise();
    }
    if (date.Month != _prevMonth) {
        _prevMonth = date.Month;
        OnMonthChanges.Raise();
    }
}

const std::string& TimeManager::GetMonthNameByNumber(int monthNumber) const {
    static const std::string none;
    if (monthNumber < 1 || monthNumber > 12) return none;
    return monthsNames[static_cast<size_t>(monthNumber - 1)];
}

DateEntry TimeManager::PeriodToDate(const DateEntry& startDate, const DateEntry& period) {
    return core::PeriodToDate(startDate, period);
}

int TimeManager::GetLastDayOfMonth(int m) { return core::GetLastDayOfMonth(m); }

}  // namespace core
