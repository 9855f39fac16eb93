// The built-in macros of the table, one case each: what a template gets from
// the host texts and the day, and what the update of a comment made from it
// writes once those texts and the day have changed: the value renewed, or
// kept unless today's is asked for.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "clock/CDateFormat.h"
#include "clock/CFixedClock.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "fixtures/CFakeHostTexts.h"
#include "macros/BuiltInMacros.h"
#include "macros/CMacroExpander.h"

using coretest::SameBytes;

namespace {

// Holds the host texts and the clock together, because the expander and the update take pointers
// to both. A Day must therefore outlive the object it is handed to.
struct Day {
    CFakeHostTexts host;
    CFixedClock clock;
};

// The fields not set here keep the defaults of CFakeHostTexts. The clock is fixed at construction,
// so a case gives the same text whenever it runs.
Day DayOf(const char* name, const char* fullName, const char* selection, const char* project,
          const char* login, CalendarDate date) {
    Day day{{}, CFixedClock(date)};
    day.host.documentName = name;
    day.host.documentFullName = fullName;
    day.host.selectionText = selection;
    day.host.projectName = project;
    day.host.loginName = login;
    return day;
}

// The date is written day, month, year, hour, minute: 4 December 2002, 09:30. The selection has
// blanks in front and a line feed behind, so that trimming can be seen.
Day Then() {
    return DayOf("Parser.cpp", "C:\\Work\\Parser.cpp", "  int Parse();\n", "Translator", "ann",
                 {4, 12, 2002, 9, 30});
}
// Each value differs from the one in Then, so a value that was kept cannot pass for one that was
// renewed.
Day Now() {
    return DayOf("Lexer.cpp", "C:\\Work\\Lexer.cpp", "int Lex();", "Compiler", "bob", {1, 2, 2025, 14, 5});
}

std::string Expanded(const std::string& templateText, Day& day) {
    CMacroExpander expander;
    expander.SetHostAccess(&day.host);
    expander.SetClock(&day.clock);
    return expander.Expand(templateText, PromptMode::InLines);
}

// The comment written again on the day now, or "not recognised".
std::string Updated(const std::string& templateText, const std::string& comment, bool renewDate) {
    // Works in two steps: the recogniser matches the comment against its template and fills found,
    // then the update writes the comment again from found and the texts of Now. If the match
    // fails, the returned words equal none of the expected comments, so the caller's comparison
    // fails and shows why.
    Day now = Now();
    CCommentRecogniser recogniser({}, {});
    RecognisedComment found;
    if (!recogniser.Recognise(templateText, comment, PromptMode::InLines, found)) return "not recognised";
    CMacroExpander expander;
    CCommentUpdate update(expander, &now.host, nullptr, &now.clock);
    UpdateSettings settings;
    settings.renewDate = renewDate;
    // The settings must be in place before Write, which is where renewDate decides between the old
    // date and today's.
    update.UseSettings(settings);
    return update.Write(templateText, PromptMode::InLines, found, std::string());
}

}  // namespace

// The rows fall into three groups: file names, project and user follow the host on any update;
// date, year and time change when renewal is asked for; the selection stays. In this template a
// value shorter than its tag is padded to the tag's width, so "2002" gets two blanks for the six
// columns of $YEAR$, while "Translator" is longer than $PROJECT$ and is written whole.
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
        {"$YEAR$", "<2002  >\n", "<2002  >\n", "<2025  >\n"},
        {"$TIME$", "<09:30 >\n", "<09:30 >\n", "<14:05 >\n"},
        // The login name that the host tells.
        {"$USER$", "<ann   >\n", "<bob   >\n", "<bob   >\n"},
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

// The $SETTINGS line sets the format and leaves no line of its own in the comment. The quotes
// around a format are not written out either. "W%%%Y" reads as "%%" followed by "%Y" and gives
// "W%2002".
TEST(BuiltInMacro, DateInTheFormatItsTemplateGivesKeptByTheUpdate) {
    struct Case {
        const char* format;
        std::string then;
        std::string renewed;
    } cases[] = {
        {"%Y-%m-%d", "<2002-12-04>\n", "<2025-02-01>\n"},
        {"%d.%m.%Y", "<04.12.2002>\n", "<01.02.2025>\n"},
        {"\"%b %d, %Y\"", "<Dec 04, 2002>\n", "<Feb 01, 2025>\n"},
        {"%d/%m/%y", "<04/12/02>\n", "<01/02/25>\n"},
        {"W%%%Y", "<W%2002>\n", "<W%2025>\n"},
    };
    for (const Case& c : cases) {
        const std::string templateText = std::string("$SETTINGS date=") + c.format + "$\n<$DATE$>\n";
        Day then = Then();
        const std::string comment = Expanded(templateText, then);
        EXPECT_TRUE(SameBytes(c.then, comment)) << c.format;
        EXPECT_TRUE(SameBytes(c.then, Updated(templateText, comment, false))) << c.format;
        EXPECT_TRUE(SameBytes(c.renewed, Updated(templateText, comment, true))) << c.format;
    }
}

// A Macro.txt written before $USER$, $YEAR$ and $TIME$ were built in keeps its meaning.
TEST(BuiltInMacro, UserMacroOfANewBuiltInsNameTakesItsPlace) {
    Day then = Then();
    CMacroExpander expander;
    expander.SetHostAccess(&then.host);
    expander.SetClock(&then.clock);
    // Names and values are paired by position. $TIME$ is not in the list and still gives the
    // clock's 09:30.
    expander.SetMacros({"$USER$", "$YEAR$"}, {"A. Writer", "MMII"});
    EXPECT_TRUE(SameBytes("A. Writer, MMII, 09:30\n",
                          expander.Expand("$USER$, $YEAR$, $TIME$\n", PromptMode::InLines)));
    // The older ones stay built in, as they always were.
    expander.SetMacros({"$DATE$"}, {"never"});
    EXPECT_TRUE(SameBytes("04/12/2002\n", expander.Expand("$DATE$\n", PromptMode::InLines)));
}

// The round trip compares texts, not dates, because a format may drop part of the day: "%% %b"
// writes the month alone, so the day and year cannot be read back from it.
TEST(DateFormat, WritesEachDirectiveAtItsWidthAndReadsItBack) {
    struct Case {
        const char* format;
        CalendarDate day;
        const char* written;
    } cases[] = {
        {"%d/%m/%Y", {4, 12, 2002}, "04/12/2002"},
        {"%Y-%m-%d", {22, 12, 2026}, "2026-12-22"},
        {"%d.%m.%Y", {1, 2, 2025}, "01.02.2025"},
        {"%b %d, %Y", {5, 3, 2026}, "Mar 05, 2026"},
        {"%y%m%d", {9, 9, 2009}, "090909"},
        {"%% %b", {1, 11, 2000}, "% Nov"},
        {"no directive", {1, 1, 2000}, "no directive"},
    };
    for (const Case& c : cases) {
        const CDateFormat format(c.format);
        EXPECT_TRUE(SameBytes(c.written, format.Format(c.day))) << c.format;
        CalendarDate read;
        ASSERT_TRUE(format.Parse(c.written, read)) << c.format;
        EXPECT_TRUE(SameBytes(c.written, format.Format(read))) << c.format;
    }
    CalendarDate read;
    // The text has the right shape, so refusing it takes a check against the calendar and not just
    // of the digits.
    EXPECT_FALSE(CDateFormat("%d/%m/%Y").Parse("31/02/2026", read)) << "no such day";
    EXPECT_FALSE(CDateFormat("%d/%m/%Y").Parse("4/12/2002", read)) << "each directive has its width";
    EXPECT_FALSE(CDateFormat("%b %d").Parse("Foo 01", read));
    std::string fault;
    // The message has to name the directive that was refused. A "%" at the very end, as in "%Y%",
    // is refused too, while "%%" is a valid way to write the sign.
    EXPECT_FALSE(CDateFormat::IsValid("%Y-%j", fault));
    EXPECT_NE(fault.find("%j"), std::string::npos) << fault;
    EXPECT_FALSE(CDateFormat::IsValid("%Y%", fault));
    EXPECT_TRUE(CDateFormat::IsValid("%d %b %Y %%", fault));
}
