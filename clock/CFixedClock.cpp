/*
 * Reads a fixed date or time from text and tells whether a day exists. Both parsers read into
 * locals and write to the caller's date only after every check, so a failure changes nothing.
 * Parse leaves the hour and minute alone, and ParseTime leaves the day alone, so the two can fill
 * one date in either order.
 */
#include "clock/CFixedClock.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads minDigits to maxDigits decimal digits at pos.
bool ReadNumber(const std::string& text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits,
                int& value) {
    std::size_t count = 0;
    value = 0;
    while (pos < text.size() && IsDigit(text[pos]) && count < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    // A digit right after the last one allowed is a failure: "123/" with a maximum of two stops
    // after 12 and sees the 3. The maximum also keeps value from overflowing.
    return count >= minDigits && (pos == text.size() || !IsDigit(text[pos]));
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool CFixedClock::Parse(const std::string& text, CalendarDate& date) {
    std::size_t pos = 0;
    CalendarDate read;
    if (!ReadNumber(text, pos, 1, 2, read.day)) return false;
    if (pos >= text.size() || text[pos++] != '/') return false;
    if (!ReadNumber(text, pos, 1, 2, read.month)) return false;
    if (pos >= text.size() || text[pos++] != '/') return false;
    // Four digits exactly: "$DATE$" is always ten characters wide.
    if (!ReadNumber(text, pos, 4, 4, read.year)) return false;
    if (pos != text.size() || !IsDay(read)) return false;
    date.day = read.day;
    date.month = read.month;
    date.year = read.year;
    return true;
}

bool CFixedClock::ParseTime(const std::string& text, CalendarDate& date) {
    std::size_t pos = 0;
    int hour = 0;
    int minute = 0;
    // Two digits are required, so "9:05" is refused and "09:05" is read.
    if (!ReadNumber(text, pos, 2, 2, hour) || pos >= text.size() || text[pos++] != ':') return false;
    if (!ReadNumber(text, pos, 2, 2, minute) || pos != text.size()) return false;
    if (hour > 23 || minute > 59) return false;
    date.hour = hour;
    date.minute = minute;
    return true;
}

bool CFixedClock::IsDay(const CalendarDate& date) {
    // The month must be checked before DaysInMonth, which uses it as an array index.
    if (date.year < 1000 || date.month < 1 || date.month > 12) return false;
    return date.day >= 1 && date.day <= DaysInMonth(date.month, date.year);
}
