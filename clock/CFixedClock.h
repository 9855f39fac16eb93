#pragma once
#include <string>

#include "clock/IClock.h"

// A clock that always tells the same day and time: a date given on the
// command line, a test's, or the one that stands in a comment written again.
class CFixedClock : public IClock {
public:
    explicit CFixedClock(const CalendarDate& date) : m_date(date) {}
    CalendarDate Today() override { return m_date; }

    // Reads DD/MM/YYYY (day and month may have one digit) into the date's
    // day, month and year. False for anything else, and for dates that the
    // calendar does not have, such as 29/02/1900.
    static bool Parse(const std::string& text, CalendarDate& date);
    // Reads HH:MM (00:00 to 23:59) into the date's hour and minute.
    static bool ParseTime(const std::string& text, CalendarDate& date);
    // Whether the calendar has the date's day, of a year from 1000 on.
    static bool IsDay(const CalendarDate& date);

private:
    CalendarDate m_date;
};
