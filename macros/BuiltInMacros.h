#pragma once
// The built-in macros, one row each: its name, what its value is found from
// and how, and what the update of a comment that stands writes for it. The
// expansion engine, the recogniser, the update and the check read this
// table, so that a new built-in macro is one row.
#include <string>
#include <vector>

#include "clock/IClock.h"
#include "settings/Settings.h"

class IHostTexts;

namespace builtins {

// What a value is found from: one of the texts the host tells, or the day
// (with its time). The host's texts first, the day last.
enum class Source { DocumentName, DocumentFullName, Selection, ProjectName, LoginName, Day };

// What the update of a comment that stands writes for the macro.
enum class OnUpdate {
    Renewed,            // today's value; where the editor tells no text today, the one that stood
    Kept,               // the one that stood
    KeptUnlessRenewed,  // the one that stood, unless today's is asked for (UpdateSettings::renewDate)
};

struct BuiltInMacro {
    const char* name;
    Source source;
    // The value, from the source's text (empty for the day) and the day, as
    // the template's settings write it.
    std::string (*value)(const std::string& text, const CalendarDate& day, const TemplateSettings& settings);
    // For a value found from the day: the day read back from a value that
    // stood, where it can be (false, day unchanged, where it cannot).
    bool (*readDay)(const std::string& value, const TemplateSettings& settings, CalendarDate& day);
    OnUpdate onUpdate;
    const char* what;  // its name in the check's findings
    // Built in after user macros of its name were common: where Macro.txt
    // defines one, that user macro stands in its place, as it always did.
    bool yieldsToUserMacro;
};

// Every row, in the order the engine replaces them.
const std::vector<BuiltInMacro>& Table();

// Whether the macro stands aside for a user macro of these (its name among them).
bool YieldsTo(const BuiltInMacro& macro, const std::vector<std::string>& userNames);

// The text of a source that the host tells (the empty text for the day).
std::string TextOf(Source source, IHostTexts& host);

}  // namespace builtins
