#pragma once
// How $DATE$ writes a day, as a template's "date" setting gives it: text
// with the directives %d (day, 01-31), %m (month, 01-12), %Y (year, four
// digits), %y (year, two digits), %b (Jan-Dec) and %% (a percent sign).
// Each directive has a width of its own, so that every day gives a date of
// the same length, and a date written can be read back.
#include <string>

#include "clock/IClock.h"

class CDateFormat {
public:
    // The default, "%d/%m/%Y": 22/12/2026.
    CDateFormat();
    // The format must be valid (IsValid).
    explicit CDateFormat(std::string format);

    // Whether the format can be written; else fault says what is wrong with it.
    static bool IsValid(const std::string& format, std::string& fault);

    std::string Format(const CalendarDate& day) const;
    // The day of a date written with the format; false, day unchanged, where
    // the text is no such date. A two-digit year is read as one of 2000-2099.
    bool Parse(const std::string& text, CalendarDate& day) const;

private:
    std::string m_format;
};
