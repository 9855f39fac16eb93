#pragma once
// The built-in macros, one row each: its name, what its value is found from
// and how, and what the update of a comment that stands writes for it. The
// expansion engine, the recogniser, the update and the check read this
// table, so that a new built-in macro is one row.
#include <string>
#include <vector>

#include "clock/IClock.h"

class IHostTexts;

namespace builtins {

// What a value is found from: one of the texts the editor tells, or the day.
// The editor's texts first, the day last.
enum class Source { DocumentName, DocumentFullName, Selection, ProjectName, Day };

// What the update of a comment that stands writes for the macro.
enum class OnUpdate {
    Renewed,            // today's value; where the editor tells no text today, the one that stood
    Kept,               // the one that stood
    KeptUnlessRenewed,  // the one that stood, unless today's is asked for (UpdateSettings::renewDate)
};

struct BuiltInMacro {
    const char* name;
    Source source;
    // The value, from the source's text (empty for the day) and the day.
    std::string (*value)(const std::string& text, const CalendarDate& day);
    // For a value found from the day: the day read back from a value that
    // stood, where it can be (false, day unchanged, where it cannot).
    bool (*readDay)(const std::string& value, CalendarDate& day);
    OnUpdate onUpdate;
    const char* what;  // its name in the check's findings
};

// Every row, in the order the engine replaces them.
const std::vector<BuiltInMacro>& Table();

// The text of a source that the editor tells (the empty text for the day).
std::string TextOf(Source source, IHostTexts& host);

// "%d/%m/%Y", the date as $DATE$ gives it.
std::string FormatDate(const CalendarDate& date);

}  // namespace builtins
