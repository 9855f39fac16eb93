/*
 * Turns the system's time into local calendar fields, undoing tm's month from 0 and year from
 * 1900; a failed conversion gives a default CalendarDate.
 */
#include "clock/CSystemClock.h"

#include <ctime>

CalendarDate CSystemClock::Today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    CalendarDate date;
    if (local == nullptr) return date;
    date.day = local->tm_mday;
    date.month = local->tm_mon + 1;
    date.year = local->tm_year + 1900;
    date.hour = local->tm_hour;
    date.minute = local->tm_min;
    return date;
}
