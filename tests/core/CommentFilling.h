#pragma once
// The values a comment is written with in the recogniser's tests, and the
// template expanded with them, or with what a recogniser gave back.
#include <map>
#include <string>
#include <vector>

#include "comments/RecognisedComment.h"
#include "clock/CFixedClock.h"
#include "macros/LineLayout.h"
#include "macros/PromptMode.h"

namespace commenttest {

// The host texts, the date, the user macros and the answers.
struct Filling {
    std::string name, fullName, selection, project, login;
    CalendarDate date{4, 12, 2002};
    std::vector<std::string> macroNames, macroValues;
    std::map<std::string, std::string> answers;
    layout::Measure measure = layout::Measure::Bytes;
    std::string declaration;  // of a function comment
};

// The template expanded with the filling (a function comment for its declaration).
std::string Expand(const std::string& templateText, PromptMode mode, const Filling& filling);

// The template expanded again with what the recogniser gave back, today's
// user macros where it gave none.
std::string ExpandRecognised(const std::string& templateText, PromptMode mode, const Filling& today,
                             const RecognisedComment& comment);

}  // namespace commenttest
