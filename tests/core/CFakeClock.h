#pragma once
#include "macros/IClock.h"

// A clock that always tells the same day.
class CFakeClock : public IClock {
public:
    CFakeClock(int day, int month, int year) {
        m_date.day = day;
        m_date.month = month;
        m_date.year = year;
    }
    CalendarDate Today() override { return m_date; }

private:
    CalendarDate m_date;
};
