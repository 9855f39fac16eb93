#include "macros/BuiltInMacros.h"

#include <cstdio>

#include "clock/CFixedClock.h"
#include "host/IHostTexts.h"
#include "text/TextOps.h"

namespace builtins {

namespace {

std::string AsTold(const std::string& text, const CalendarDate&) { return text; }
std::string Trimmed(const std::string& text, const CalendarDate&) { return text::Trim(text); }
std::string Date(const std::string&, const CalendarDate& day) { return FormatDate(day); }

}  // namespace

const std::vector<BuiltInMacro>& Table() {
    static const std::vector<BuiltInMacro> table = {
        {"$FILENAME$", Source::DocumentName, AsTold, nullptr, OnUpdate::Renewed, "file name"},
        {"$FILENAMEWPATH$", Source::DocumentFullName, AsTold, nullptr, OnUpdate::Renewed, "path"},
        {"$SELECTION$", Source::Selection, Trimmed, nullptr, OnUpdate::Kept, "selection"},
        {"$PROJECT$", Source::ProjectName, AsTold, nullptr, OnUpdate::Renewed, "project"},
        {"$DATE$", Source::Day, Date, CFixedClock::Parse, OnUpdate::KeptUnlessRenewed, "date"},
    };
    return table;
}

std::string TextOf(Source source, IHostTexts& host) {
    switch (source) {
        case Source::DocumentName: return host.GetDocumentName();
        case Source::DocumentFullName: return host.GetDocumentFullName();
        case Source::Selection: return host.GetSelectionText();
        case Source::ProjectName: return host.GetActiveProjectName();
        case Source::Day: break;
    }
    return std::string();
}

std::string FormatDate(const CalendarDate& date) {
    // strftime's "%d/%m/%Y", written out so that every C runtime gives the same digits.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.day, date.month, date.year);
    return buffer;
}

}  // namespace builtins
