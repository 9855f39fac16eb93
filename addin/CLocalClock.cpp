/*
 * Turns one reading of the Windows local time into a CalendarDate, dropping seconds.
 */
#include "addin/CLocalClock.h"

#include <windows.h>

CalendarDate CLocalClock::Today() {
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    CalendarDate date;
    date.day = now.wDay;
    // wMonth already counts from 1.
    date.month = now.wMonth;
    date.year = now.wYear;
    date.hour = now.wHour;
    date.minute = now.wMinute;
    return date;
}
