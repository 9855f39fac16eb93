#pragma once

struct CalendarDate {
    int day = 1;    // 1..31
    int month = 1;  // 1..12
    int year = 1970;
};

// Where "$DATE$" comes from.
class IClock {
public:
    virtual ~IClock() = default;
    virtual CalendarDate Today() = 0;  // the current local date
};
