/*
 * Drives the game calendar frame by frame and checks its dates, counters and events. A test gives
 * Init a date and starting counts, then calls Calculate once per frame with the time that has
 * passed. The first frame after Init raises events and adds to the day count but leaves the date
 * alone, so tests let it pass before they measure a day. Events are compared by name and in order,
 * as their order is part of what is checked.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace core;

namespace {
// Records the calendar's events in the order they are raised.
struct EventLog {
    // The callbacks hold this, so a copied or moved log would leave them writing to the old
    // object.
    explicit EventLog(TimeManager& t)
        : day(t.OnDayChanges, [this] { events.push_back("day"); }),
          week(t.OnWeekChanges, [this] { events.push_back("week"); }),
          month(t.OnMonthChanges, [this] { events.push_back("month"); }),
          year(t.OnYearChanges, [this] { events.push_back("year"); }) {}
    // Declared before the subscriptions so that it is built before them and destroyed after them;
    // a callback never meets a dead vector.
    std::vector<std::string> events;
    engine::Subscription day, week, month, year;
};

// Frames until the next day event; returns the frames it took.
int UntilNextDay(TimeManager& t, float dt) {
    const int before = t.DaysFromStart();
    int frames = 0;
    // The frame limit keeps a day count that has stopped moving from hanging the test.
    while (t.DaysFromStart() == before && frames < 100000) {
        t.Calculate(dt);
        ++frames;
    }
    return frames;
}
}  // namespace

TEST(TimeManager, ADayLastsTwoSecondsOfScaledTime) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        TimeManager t;
        t.Init(1, 3, 2030, 0, 0);
        // At scale 2 a frame is worth 1/30 second, so a day of 2 scaled seconds takes 60 frames
        // instead of 120.
        const float dt = (1.0f / 60.0f) * scale;
        UntilNextDay(t, dt);  // the first frame after Init raises a day
        int frames = UntilNextDay(t, dt);
        EXPECT_NEAR(frames * dt, 2.0f, 2.5f * dt);  // scaled seconds
        EXPECT_NEAR(frames, 120 / scale, 1.0f);
    }
}

TEST(TimeManager, MonthAndYearEndsAndEventOrder) {
    struct Case {
        DateEntry from;
        DateEntry next;
        std::vector<std::string> events;
    };
    // At the end of a year the year event comes ahead of the day event and the month event after
    // it, so 31.12.2030 gives year, day, month.
    const Case cases[] = {
        {{28, 2, 2030}, {1, 3, 2030}, {"day", "month"}},          {{30, 4, 2030}, {1, 5, 2030}, {"day", "month"}},
        {{31, 1, 2030}, {1, 2, 2030}, {"day", "month"}},          {{30, 1, 2030}, {31, 1, 2030}, {"day"}},
        {{31, 12, 2030}, {1, 1, 2031}, {"year", "day", "month"}}, {{14, 6, 2030}, {15, 6, 2030}, {"day"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.Day << "." << c.from.Month);
        TimeManager t;
        t.Init(c.from.Day, c.from.Month, c.from.Year, 3, 0);
        EventLog log(t);
        t.Calculate(1.0f / 60.0f);
        EXPECT_EQ(log.events, (std::vector<std::string>{"day", "month"}));
        EXPECT_EQ(*t.CurrentDate(), c.from);
        // Drops the events of the first frame, so that only those of the date change are compared.
        log.events.clear();
        UntilNextDay(t, 1.0f / 60.0f);
        EXPECT_EQ(*t.CurrentDate(), c.next);
        EXPECT_EQ(t.PrevDate(), c.from);  // the day that has just ended, as the day logs see it
        EXPECT_EQ(log.events, c.events);
    }
}

TEST(TimeManager, WeekEventComesTheFrameAfterTheSeventhDay) {
    TimeManager t;
    // Starts with 14 days counted; the first frame makes it 15. The week event is due at 21 days,
    // which is 21 / 7 = 3 weeks.
    t.Init(5, 3, 2030, 14, 600);
    EventLog log(t);
    t.Calculate(1.0f / 60.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"day", "month"}));
    EXPECT_EQ(t.DaysFromStart(), 15);
    log.events.clear();
    while (t.DaysFromStart() < 21) t.Calculate(1.0f / 60.0f);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "week"), 0);
    t.Calculate(1.0f / 60.0f);
    EXPECT_EQ(log.events.back(), "week");
    EXPECT_EQ(t.WeeksFromStart(), 3);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "week"), 1);
    // No second week event while the count stays at 21.
    for (int i = 0; i < 60; ++i) t.Calculate(1.0f / 60.0f);
    // 60 frames are half a day, so the count cannot have reached 22 yet.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "week"), 1);
}

TEST(TimeManager, CountersAndLongFrames) {
    TimeManager t;
    t.Init(10, 7, 2030, 0, 100);
    EventLog log(t);
    for (int i = 0; i < 150; ++i) t.Calculate(1.0f / 60.0f);
    // 150 frames are 2.5 seconds, of which the 2 whole ones are added to the starting 100.
    EXPECT_EQ(t.SecondsFromStart(), 102);
    log.events.clear();
    // Five days in one frame still count as one day event.
    const int before = t.DaysFromStart();
    t.Calculate(10.0f);
    EXPECT_EQ(t.DaysFromStart(), before + 1);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "day"), 1);
    // The date moves on by the full time although the count rises by one: the 150 frames brought
    // it from the 10th to the 11th, and 10 seconds at 2 per day add 5 more.
    EXPECT_EQ(t.CurrentDate()->Day, 16);
}

TEST(TimeManager, PeriodToDateAndMonthTables) {
    struct Case {
        DateEntry start, period, expected;
    };
    // Months are added before days: 25.11. plus one month is 25.12., and 10 more days make 35 - 31
    // = 4 January. Days first would end on 5 January.
    const Case cases[] = {
        {{25, 11, 2030}, {10, 1, 0}, {4, 1, 2031}}, {{20, 1, 2030}, {11, 0, 0}, {31, 1, 2030}},
        {{20, 1, 2030}, {12, 0, 0}, {1, 2, 2030}},  {{1, 3, 2030}, {0, 0, 2}, {1, 3, 2032}},
        {{15, 12, 2030}, {20, 0, 0}, {4, 1, 2031}},
    };
    for (const Case& c : cases) {
        DateEntry start = c.start;
        EXPECT_EQ(TimeManager::PeriodToDate(start, c.period), c.expected);
        EXPECT_EQ(start, c.start);
    }
    // Months 0 and 13 fall back to 31 rather than failing. February gets 28 without a year being
    // asked for, so there are no leap days.
    EXPECT_EQ(TimeManager::GetLastDayOfMonth(0), 31);
    EXPECT_EQ(TimeManager::GetLastDayOfMonth(12), 31);
    EXPECT_EQ(TimeManager::GetLastDayOfMonth(13), 31);
    EXPECT_EQ(TimeManager::GetLastDayOfMonth(2), 28);
    EXPECT_EQ(TimeManager::GetLastDayOfMonth(9), 30);
    TimeManager t;
    EXPECT_EQ(t.GetMonthNameByNumber(1), "jan");
    EXPECT_EQ(t.GetMonthNameByNumber(12), "dec");
    EXPECT_EQ(t.GetMonthNameByNumber(13), "");
}

// Counters at the ends of their range stay there: a year or day count that wrapped around would
// be undefined, and a calendar jumping to year -2147483648 is no calendar.
TEST(TimeManager, CountersAtTheirLimitDoNotWrap) {
    constexpr int MAX = std::numeric_limits<int>::max();
    TimeManager t;
    // Year, day count and seconds all start at the largest int, so the next step of each would
    // overflow.
    t.Init(31, 12, MAX, MAX, MAX);
    EventLog log(t);
    // A day is 120 frames: this crosses the year's end once.
    for (int i = 0; i < 150; ++i) t.Calculate(1.0f / 60.0f);
    // The year event is still raised and the month still returns to 1, although the year itself
    // cannot go any higher.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "year"), 1);
    EXPECT_EQ(t.CurrentDate()->Year, MAX);
    EXPECT_EQ(t.CurrentDate()->Month, 1);
    EXPECT_EQ(t.DaysFromStart(), MAX);
    // A counter that had wrapped around would show up as negative.
    EXPECT_GE(t.SecondsFromStart(), 0);

    EXPECT_EQ(TimeManager::PeriodToDate({1, 3, MAX}, {0, 0, 5}).Year, MAX);
    EXPECT_EQ(TimeManager::PeriodToDate({1, 12, 2030}, {0, MAX, MAX}).Year, MAX);
    EXPECT_EQ(TimeManager::PeriodToDate({MAX, 1, 2030}, {MAX, 0, 0}).Year, 2030);
}
