#pragma once

#include "content/DateEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <array>
#include <memory>
#include <string>

namespace core {

// The game's calendar: turns scaled frame time into days (2 s a day at normal speed), weeks,
// months and years, and raises an event for each. No leap years.
class TimeManager : public engine::Component {
public:
    static constexpr float TIMESCALE = 43200.0f;

    TimeManager();
    ~TimeManager() override;

    // Month names shown in dates, January first.
    std::array<std::string, 12> monthsNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                               "jul", "aug", "sep", "oct", "nov", "dec"};

    engine::Event<> OnDayChanges;
    engine::Event<> OnWeekChanges;
    engine::Event<> OnMonthChanges;
    engine::Event<> OnYearChanges;

    // The calendar of the loaded level, or nullptr.
    static TimeManager* Instance();

    void Init(int day, int month, int year, int daysFromStart, int secondsFromStart);
    // One frame on the main clock's scaled frame time.
    void Calculate();
    // One frame of the given scaled duration (seconds).
    void Calculate(float scaledDeltaSeconds);

    const std::shared_ptr<DateEntry>& CurrentDate() const { return _currentDate; }
    int DaysFromStart() const { return _daysFromStart; }
    int SecondsFromStart() const { return _secondsFromStart; }
    int WeeksFromStart() const { return _daysFromStart / 7; }
    // Days since the last joke news; the day cycle counts it, the joke news resets it.
    int DaysFromLastJokeNews = 0;
    const DateEntry& PrevDate() const { return _prevDate; }

    // An empty name for a number outside 1 to 12.
    const std::string& GetMonthNameByNumber(int monthNumber) const;
    static DateEntry PeriodToDate(const DateEntry& startDate, const DateEntry& period);
    static int GetLastDayOfMonth(int m);

protected:
    void Awake() override;

private:
    std::shared_ptr<DateEntry> _currentDate = std::make_shared<DateEntry>();
    int _prevDay = 0;
    int _prevMonth = 0;
    int _prevWeek = 0;
    float _curTime = 86400.0f;
    int _secondsFromStartInit = 0;
    int _daysFromStart = 0;
    int _secondsFromStart = 0;
    DateEntry _prevDate;
    // Scaled seconds since the level began, kept in double so long games stay exact.
    double _scaledSinceLoad = 0.0;

    static TimeManager* _instance;
};

}  // namespace core
