#pragma once

// A day, and the time of day on it ($TIME$; midnight where none is told).
struct CalendarDate {
    int day = 1;    // 1..31
    int month = 1;  // 1..12
    int year = 1970;
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
};

// Where "$DATE$", "$YEAR$" and "$TIME$" come from.
class IClock {
public:
    virtual ~IClock() = default;
    virtual CalendarDate Today() = 0;  // the current local date and time of day
};
