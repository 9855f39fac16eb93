/*
 * Writes days by a format string and reads them back. IsValid, Format and Parse each walk the
 * format, taking a percent sign and the character after it as one step and anything else as
 * literal text. The three must know the same directives: one added to IsValid alone would be
 * written as a bare letter. Fixed widths let Parse split a date without separators.
 */
#include "clock/CDateFormat.h"

#include <cstdio>
#include <utility>

#include "clock/CFixedClock.h"

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Pads with zeros on the left: 7 at width 2 gives "07". The width is a minimum, so a longer number
// is not cut.
std::string Digits(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// Takes exactly count digits and moves at only on success. With %d%m%y, "221226" is therefore read
// as 22, 12 and 26.
bool ReadDigits(const std::string& text, std::size_t& at, std::size_t count, int& value) {
    if (text.size() < at + count) return false;
    value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char c = text[at + k];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool ReadMonthName(const std::string& text, std::size_t& at, int& month) {
    for (int m = 0; m < 12; ++m) {
        // A text with fewer than three characters left compares unequal, so the end needs no test
        // of its own. Letter case counts.
        if (text.compare(at, 3, kMonths[m]) != 0) continue;
        month = m + 1;
        at += 3;
        return true;
    }
    return false;
}

}  // namespace

CDateFormat::CDateFormat() : m_format("%d/%m/%Y") {}

CDateFormat::CDateFormat(std::string format) : m_format(std::move(format)) {}

bool CDateFormat::IsValid(const std::string& format, std::string& fault) {
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] == '$') {
            fault = "the date format '" + format + "' holds a $, which would start a macro";
            return false;
        }
        if (format[at] != '%') continue;
        if (at + 1 == format.size()) {
            fault = "the date format '" + format + "' ends with a lone %";
            return false;
        }
        // Stepping over the directive here keeps the second sign of %% from being taken as the
        // start of another one.
        const char directive = format[++at];
        if (std::string("dmYyb%").find(directive) == std::string::npos) {
            fault = "the date format '" + format + "' has %" + directive +
                    ", which is none of %d, %m, %Y, %y, %b and %%";
            return false;
        }
    }
    return true;
}

std::string CDateFormat::Format(const CalendarDate& day) const {
    std::string out;
    for (std::size_t at = 0; at < m_format.size(); ++at) {
        if (m_format[at] != '%' || at + 1 == m_format.size()) {
            out += m_format[at];
            continue;
        }
        switch (m_format[++at]) {
            case 'd': out += Digits(day.day, 2); break;
            case 'm': out += Digits(day.month, 2); break;
            case 'Y': out += Digits(day.year, 4); break;
            case 'y': out += Digits(day.year % 100, 2); break;
            // Month 1 gives index 0 and month 12 gives 23 % 12 = 11. A month of 0 gives 11 too,
            // which stays inside the array.
            case 'b': out += kMonths[(day.month + 11) % 12]; break;
            // Reached for %%, which writes one percent sign.
            default: out += m_format[at]; break;
        }
    }
    return out;
}

bool CDateFormat::Parse(const std::string& text, CalendarDate& day) const {
    // Work on a copy, so that a failure leaves day untouched and parts the format lacks, such as
    // the hour, keep the caller's values.
    CalendarDate read = day;
    bool hasDay = false, hasMonth = false, hasYear = false;
    std::size_t pos = 0;
    for (std::size_t at = 0; at < m_format.size(); ++at) {
        const char c = m_format[at];
        if (c != '%' || at + 1 == m_format.size()) {
            if (pos >= text.size() || text[pos] != c) return false;
            ++pos;
            continue;
        }
        int value = 0;
        switch (m_format[++at]) {
            case 'd':
                if (!ReadDigits(text, pos, 2, value)) return false;
                read.day = value;
                hasDay = true;
                break;
            case 'm':
                if (!ReadDigits(text, pos, 2, value)) return false;
                read.month = value;
                hasMonth = true;
                break;
            case 'Y':
                if (!ReadDigits(text, pos, 4, value)) return false;
                read.year = value;
                hasYear = true;
                break;
            case 'y':
                if (!ReadDigits(text, pos, 2, value)) return false;
                read.year = 2000 + value;
                hasYear = true;
                break;
            case 'b':
                if (!ReadMonthName(text, pos, read.month)) return false;
                hasMonth = true;
                break;
            default:
                if (pos >= text.size() || text[pos] != m_format[at]) return false;
                ++pos;
                break;
        }
    }
    // Text left over after the format's end makes it no such date.
    if (pos != text.size()) return false;
    // The parts the format has must make a day of the calendar.
    CalendarDate check{hasDay ? read.day : 1, hasMonth ? read.month : 1, hasYear ? read.year : 2000};
    if (hasYear && check.year < 1000) return false;
    if (!CFixedClock::IsDay(check)) return false;
    day = read;
    return true;
}
