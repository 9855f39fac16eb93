/*
 * Fills the table of built-in macros from small functions that share one signature, so that a row
 * can point at any of them. For a row, TextOf fetches the host's text for its source, and the
 * row's value function turns that text, or the day, into what the macro writes. The Read functions
 * go the other way, from a written value to a day.
 */
#include "macros/BuiltInMacros.h"

#include <algorithm>
#include <cstdio>

#include "clock/CDateFormat.h"
#include "clock/CFixedClock.h"
#include "host/IHostTexts.h"
#include "text/TextOps.h"

namespace builtins {

namespace {

std::string AsTold(const std::string& text, const CalendarDate&, const TemplateSettings&) { return text; }

std::string Trimmed(const std::string& text, const CalendarDate&, const TemplateSettings&) {
    return text::Trim(text);
}

std::string Date(const std::string&, const CalendarDate& day, const TemplateSettings& settings) {
    return CDateFormat(settings.dateFormat).Format(day);
}

// Reads with the same settings.dateFormat that Date writes with, so a value written under another
// format may not be read back.
bool ReadDate(const std::string& value, const TemplateSettings& settings, CalendarDate& day) {
    return CDateFormat(settings.dateFormat).Parse(value, day);
}

std::string Year(const std::string&, const CalendarDate& day, const TemplateSettings&) {
    return CDateFormat("%Y").Format(day);
}

bool ReadYear(const std::string& value, const TemplateSettings&, CalendarDate& day) {
    return CDateFormat("%Y").Parse(value, day);
}

std::string Time(const std::string&, const CalendarDate& day, const TemplateSettings&) {
    char buffer[16];
    // The remainders keep each number to two digits, so the text fits the buffer: 9 and 5 give
    // "09:05".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", day.hour % 100, day.minute % 100);
    return buffer;
}

bool ReadTime(const std::string& value, const TemplateSettings&, CalendarDate& day) {
    return CFixedClock::ParseTime(value, day);
}

}  // namespace

const std::vector<BuiltInMacro>& Table() {
    using U = OnUpdate;
    // Built on the first call and kept until the program ends, so references to rows stay valid.
    // Only the Source::Day rows have a reader; test readDay for null before calling it.
    static const std::vector<BuiltInMacro> table = {
        {"$FILENAME$", Source::DocumentName, AsTold, nullptr, U::Renewed, "file name", false},
        {"$FILENAMEWPATH$", Source::DocumentFullName, AsTold, nullptr, U::Renewed, "path", false},
        {"$SELECTION$", Source::Selection, Trimmed, nullptr, U::Kept, "selection", false},
        {"$PROJECT$", Source::ProjectName, AsTold, nullptr, U::Renewed, "project", false},
        {"$DATE$", Source::Day, Date, ReadDate, U::KeptUnlessRenewed, "date", false},
        {"$YEAR$", Source::Day, Year, ReadYear, U::KeptUnlessRenewed, "year", true},
        {"$TIME$", Source::Day, Time, ReadTime, U::KeptUnlessRenewed, "time", true},
        {"$USER$", Source::LoginName, AsTold, nullptr, U::Renewed, "user", true},
    };
    return table;
}

bool YieldsTo(const BuiltInMacro& macro, const std::vector<std::string>& userNames) {
    // The flag decides first: a user macro named $YEAR$ displaces the built-in one, one named
    // $DATE$ does not.
    return macro.yieldsToUserMacro &&
           std::find(userNames.begin(), userNames.end(), macro.name) != userNames.end();
}

std::string TextOf(Source source, IHostTexts& host) {
    switch (source) {
        case Source::DocumentName: return host.GetDocumentName();
        case Source::DocumentFullName: return host.GetDocumentFullName();
        case Source::Selection: return host.GetSelectionText();
        case Source::ProjectName: return host.GetActiveProjectName();
        case Source::LoginName: return host.GetLoginName();
        // The day has no host text, so it leaves the switch for the empty string below.
        case Source::Day: break;
    }
    return std::string();
}

}  // namespace builtins
