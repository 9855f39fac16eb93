// The built-in macros of the table, one case each: what a template gets from
// the host texts and the day, and what the update of a comment made from it
// writes once those texts and the day have changed: the value renewed, or
// kept unless today's is asked for.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "clock/CFixedClock.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "fixtures/CFakeHostTexts.h"
#include "macros/BuiltInMacros.h"
#include "macros/CMacroExpander.h"

using coretest::SameBytes;

namespace {

struct Day {
    CFakeHostTexts host;
    CFixedClock clock;
};

Day DayOf(const char* name, const char* fullName, const char* selection, const char* project,
          CalendarDate date) {
    Day day{{}, CFixedClock(date)};
    day.host.documentName = name;
    day.host.documentFullName = fullName;
    day.host.selectionText = selection;
    day.host.projectName = project;
    return day;
}

Day Then() {
    return DayOf("Parser.cpp", "C:\\Work\\Parser.cpp", "  int Parse();\n", "Translator", {4, 12, 2002});
}
Day Now() { return DayOf("Lexer.cpp", "C:\\Work\\Lexer.cpp", "int Lex();", "Compiler", {1, 2, 2025}); }

std::string Expanded(const std::string& templateText, Day& day) {
    CMacroExpander expander;
    expander.SetHostAccess(&day.host);
    expander.SetClock(&day.clock);
    return expander.Expand(templateText, PromptMode::InLines);
}

// The comment written again on the day now, or "not recognised".
std::string Updated(const std::string& templateText, const std::string& comment, bool renewDate) {
    Day now = Now();
    CCommentRecogniser recogniser({}, {});
    RecognisedComment found;
    if (!recogniser.Recognise(templateText, comment, PromptMode::InLines, found)) return "not recognised";
    CMacroExpander expander;
    CCommentUpdate update(expander, &now.host, nullptr, &now.clock);
    UpdateSettings settings;
    settings.renewDate = renewDate;
    update.UseSettings(settings);
    return update.Write(templateText, PromptMode::InLines, found, std::string());
}

}  // namespace

TEST(BuiltInMacro, ValueFoundAndKeptOrRenewedAsItsRowSays) {
    struct Case {
        const char* name;
        std::string then;     // the template "<NAME>" expanded then
        std::string updated;  // that comment updated now
        std::string renewed;  // the same, today's date asked for
    } cases[] = {
        {"$FILENAME$", "<Parser.cpp>\n", "<Lexer.cpp >\n", "<Lexer.cpp >\n"},
        {"$FILENAMEWPATH$", "<C:\\Work\\Parser.cpp>\n", "<C:\\Work\\Lexer.cpp>\n", "<C:\\Work\\Lexer.cpp>\n"},
        // Trimmed, and kept: the update has no selection of its own.
        {"$SELECTION$", "<int Parse();>\n", "<int Parse();>\n", "<int Parse();>\n"},
        {"$PROJECT$", "<Translator>\n", "<Compiler >\n", "<Compiler >\n"},
        {"$DATE$", "<04/12/2002>\n", "<04/12/2002>\n", "<01/02/2025>\n"},
    };
    ASSERT_EQ(std::size(cases), builtins::Table().size()) << "a case for each row of the table";
    for (const Case& c : cases) {
        const std::string templateText = std::string("<") + c.name + ">\n";
        Day then = Then();
        const std::string comment = Expanded(templateText, then);
        EXPECT_TRUE(SameBytes(c.then, comment)) << c.name;
        EXPECT_TRUE(SameBytes(c.updated, Updated(templateText, comment, false))) << c.name;
        EXPECT_TRUE(SameBytes(c.renewed, Updated(templateText, comment, true))) << c.name;
    }
}
