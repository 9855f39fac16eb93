/*
 * Writes a comment from a template and a fixed set of values, and writes it again from what a
 * recogniser read out of it, so that a test can compare the two byte for byte. The second way only
 * builds another filling and goes through the same expansion, so a difference comes from the
 * values. Nothing is kept between calls.
 */
#include "CommentFilling.h"

#include <gtest/gtest.h>

#include "macros/ArgumentList.h"
#include "host/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"
#include "comments/CRecalledPrompt.h"

namespace commenttest {

std::string Expand(const std::string& templateText, PromptMode mode, const Filling& f) {
    CMacroExpander expander;
    CFixedHostTexts host(f.name, f.fullName, f.selection, f.project, f.login);
    CFixedClock clock(f.date);
    CRecalledPrompt prompt(f.answers, nullptr);
    expander.SetMacros(f.macroNames, f.macroValues);
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&prompt);
    expander.SetMeasure(f.measure);
    // A template with the argument tag is expanded for the declaration, and the mode is then not
    // used.
    if (templateText.find(arglist::kArgumentTag) != std::string::npos)
        return expander.ExpandFunctionComment(templateText, f.declaration);
    return expander.Expand(templateText, mode);
}

std::string ExpandRecognised(const std::string& templateText, PromptMode mode, const Filling& today,
                             const RecognisedComment& comment) {
    Filling again = today;
    const auto builtIn = [&](const char* name) {
        const auto found = comment.values.builtIns.find(name);
        // A value not given back becomes empty instead of today's, so a lost one shows in the
        // bytes.
        return found == comment.values.builtIns.end() ? std::string() : found->second;
    };
    again.name = builtIn("$FILENAME$");
    again.fullName = builtIn("$FILENAMEWPATH$");
    again.selection = builtIn("$SELECTION$");
    again.project = builtIn("$PROJECT$");
    again.login = builtIn("$USER$");
    if (comment.values.builtIns.count("$DATE$") != 0) {
        EXPECT_TRUE(CFixedClock::Parse(builtIn("$DATE$"), again.date)) << builtIn("$DATE$");
    }
    for (std::size_t i = 0; i < again.macroNames.size(); ++i) {
        const auto found = comment.values.userMacros.find(again.macroNames[i]);
        if (found != comment.values.userMacros.end()) again.macroValues[i] = found->second;
    }
    // Replaced as a whole, not merged: an answer the recogniser missed is not filled in from
    // today's.
    again.answers = comment.values.answers;
    return Expand(templateText, mode, again);
}

}  // namespace commenttest
