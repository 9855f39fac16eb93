// Expand against the rules written out plainly (ReferenceExpand.h), one macro
// at a time over the whole text, on generated templates, host texts and user
// macros: the same bytes and the same questions in the same order. The cases
// reach every way in which the single scan must give way to the order of the
// rules: values that hold later names, "$" or line feeds, names that overlap
// or are no "$...$", names formed by a value and the text around it, values
// that use up spaces up to another name, and the line pass.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/CFakeHostTexts.h"
#include "CGeneratedAnswers.h"
#include "CTextDice.h"
#include "ReferenceExpand.h"
#include "TestSupport.h"
#include "clock/CFixedClock.h"
#include "macros/CMacroExpander.h"
#include "tests/support/CTempDirectory.h"
#include "text/TextOps.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

// The order counts: SameAsReference pairs these names with the host values by index, and AnyName
// draws an index below 5. A new name needs a change in both places.
const std::vector<std::string> kBuiltInNames = {"$FILENAME$", "$FILENAMEWPATH$", "$SELECTION$", "$PROJECT$",
                                                "$DATE$"};
// Must be the text of the date given to the fixed clock in SameAsReference, day first: 4, 12, 2002
// is "04/12/2002".
const std::string kDate = "04/12/2002";

// The table of hand-written cases fills this by position, so a field moved or inserted here would
// silently shift the texts of those rows.
struct MacroCase {
    std::string text;
    std::string documentName, documentFullName, selection, project;
    reference::NamedValues userMacros;  // as the macro file is to give them
    // Keyed by the label as it is asked, not by the name in the template: "$ASKTOUSERWho$" looks
    // up "Who :".
    std::map<std::string, std::string> answers;
};

// Nothing is escaped, so a value containing "@#" would end its own definition early. The order and
// any repeated names are kept, since both affect the result.
std::string MacroFileOf(const reference::NamedValues& macros) {
    std::string file;
    for (const auto& macro : macros) file += "#@" + macro.first + "=" + macro.second + "@#\r\n";
    return file;
}

// Shows values with Visible, because many of the cases differ just in spaces and line ends.
std::string Describe(const MacroCase& c) {
    std::string out = "template " + Visible(c.text) + "\nhost " + Visible(c.documentName) + ", " +
                      Visible(c.documentFullName) + ", " + Visible(c.selection) + ", " + Visible(c.project) +
                      "\nmacros";
    for (const auto& macro : c.userMacros) out += " " + Visible(macro.first) + "=" + Visible(macro.second);
    return out;
}

::testing::AssertionResult SameAsReference(const MacroCase& c, PromptMode mode) {
    // A new directory and a new expander for each call, so no macro or setting of one case reaches
    // the next.
    CTempDirectory dir;
    // The macros pass through a real file instead of being set directly, so they are trimmed as
    // the file reader does it. The reference below takes its list from the expander for the same
    // reason.
    coretest::WriteBytes(dir.File("Macro.txt"), MacroFileOf(c.userMacros));
    CMacroExpander expander;
    // The rules lay a macro that ends its line as any other; putting such a
    // value in as it is comes before them (COpenEnds), tested on its own.
    TemplateSettings rulesLayout;
    rulesLayout.openEndsAsIs = false;
    expander.SetTemplateSettings(rulesLayout);
    expander.SetDirectory(dir.Path());
    if (expander.LoadMacroFile("Macro.txt") != ReadStatus::Read)
        return ::testing::AssertionFailure() << "cannot read the macro file";
    CFakeHostTexts host;
    host.documentName = c.documentName;
    host.documentFullName = c.documentFullName;
    host.selectionText = c.selection;
    host.projectName = c.project;
    CFixedClock clock(CalendarDate{4, 12, 2002});
    // Answers the expander's questions and records them. The reference gets a separate book with
    // the same answers, so that the two records can be compared at the end.
    CGeneratedAnswers book(c.answers);
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&book);
    const std::string actual = expander.Expand(c.text, mode);

    // The user macros as the file reader gave them (trimmed), in its order.
    reference::NamedValues userMacros;
    // Copying c.userMacros instead would compare untrimmed values with trimmed ones, and the
    // reference would differ for reasons that have nothing to do with expansion.
    for (std::size_t i = 0; i < expander.GetMacroNames().size(); ++i)
        userMacros.emplace_back(expander.GetMacroNames()[i], expander.GetMacroValues()[i]);
    // The host hands over the raw selection while the reference takes it trimmed, so the expander
    // has to do the trimming itself for the bytes to agree.
    const reference::NamedValues builtIns = {{kBuiltInNames[0], c.documentName},
                                             {kBuiltInNames[1], c.documentFullName},
                                             {kBuiltInNames[2], text::Trim(c.selection)},
                                             {kBuiltInNames[3], c.project},
                                             {kBuiltInNames[4], kDate}};
    CGeneratedAnswers referenceBook(c.answers);
    // Macros are replaced over the whole text before the first prompt is looked for. A value that
    // contains "$ASKTOUSERWhy$" therefore becomes a question, while an answer that contains
    // "$DATE$" comes too late for the macro step.
    const std::string expected = reference::ExpandPrompts(
        reference::ExpandMacros(c.text, builtIns, userMacros), mode,
        [&referenceBook](const std::string& label) { return referenceBook.AskUser(label); });

    const ::testing::AssertionResult bytes = SameBytes(expected, actual);
    if (!bytes) return ::testing::AssertionFailure() << Describe(c) << "\n" << bytes.message();
    // Equal bytes are not enough: an empty answer leaves little trace in the text, so a question
    // left out, repeated or asked in another order shows up here.
    const ::testing::AssertionResult labels = SameBytes(referenceBook.Asked(), book.Asked());
    if (!labels) return ::testing::AssertionFailure() << Describe(c) << "\nquestions: " << labels.message();
    return ::testing::AssertionSuccess();
}

// Comment boxes whose lines hold built-in and user names, pieces of names and
// prompts, with host texts and user macros of every kind that changes the
// order's result. Draws with its own arithmetic on mt19937, so that every
// platform gets the same cases.
class CMacroCaseGenerator : private CTextDice {
public:
    // The seed alone decides the case. Adding, removing or moving a draw anywhere below changes
    // what existing seeds produce.
    explicit CMacroCaseGenerator(std::uint32_t seed) : CTextDice(seed) {}

    // The steps depend on each other: values use the line end, and they pick from the user names.
    // Both must therefore be set before the first call of Value.
    MacroCase Make() {
        MacroCase c;
        m_lineEnd = Chance(30) ? "\r\n" : "\n";
        // AnyName reads this list, so names left from an earlier call would leak into the new
        // case.
        m_userNames.clear();
        const bool dollarNamesOnly = Chance(60);
        const int userCount = Below(9);
        for (int i = 0; i < userCount; ++i) m_userNames.push_back(UserName(dollarNamesOnly));
        // Runs after all the names are drawn, so the value of an early macro can mention a later
        // one, which is the case where order matters.
        for (const std::string& name : m_userNames) c.userMacros.emplace_back(name, Value(name));
        c.documentName = Value("$FILENAME$");
        c.documentFullName = Value("$FILENAMEWPATH$");
        // Adds blanks in front and a line end behind to some selections, so that the trimming has
        // something to remove.
        c.selection = Chance(20) ? "  " + Value("$SELECTION$") + m_lineEnd : Value("$SELECTION$");
        c.project = Value("$PROJECT$");
        const int boxes = 1 + Below(3);
        for (int b = 0; b < boxes; ++b) c.text += Box();
        // Ends the text with a lone "$" and no line feed, where a scan looking for a closing "$"
        // runs into the end.
        if (Chance(10)) c.text += "tail $DATE$ no line end $";
        c.answers["Who :"] = Chance(50) ? "A. Writer" : Words(40);
        c.answers["Why :"] = Chance(50) ? "" : "see $DATE$ and " + AnyName();
        return c;
    }

private:
    // The draws may repeat a name, and some names equal a built-in one or a prompt. Those without
    // a "$" at both ends come up only when dollarNamesOnly is false, and then about half the time.
    std::string UserName(bool dollarNamesOnly) {
        static const char* const dollarNames[] = {"$A$",       "$B$",           "$AB$", "$AUTHOR$",
                                                  "$X$",       "$DATE$",        "$$",   "$LONG NAME$",
                                                  "$PROJECT$", "$ASKTOUSERWho$"};
        static const char* const otherNames[] = {"AUTHOR", "**", "A$", "$A", "x y", "a", "$A$B", "Date"};
        if (dollarNamesOnly || Chance(50)) return dollarNames[Below(10)];
        return otherNames[Below(8)];
    }

    // With no user names the draw falls back to the built-in ones, which also keeps Below from
    // being called with 0.
    std::string AnyName() {
        if (!m_userNames.empty() && Chance(60))
            return m_userNames[static_cast<std::size_t>(Below(static_cast<int>(m_userNames.size())))];
        return kBuiltInNames[static_cast<std::size_t>(Below(5))];
    }

    // The length of the name matters because a value shorter or longer than it changes the room
    // left on the line. Other cases hold the macro's own name, another name, a line break or a
    // loose "$". "DA" and "TE$" are pieces: a value "DA" between the fields "$" and "TE$" forms
    // "$DATE$" when no blanks separate them.
    std::string Value(const std::string& name) {
        switch (Below(16)) {
            case 0: return "";
            case 1: return Words(1 + Below(8));
            case 2: return std::string(name.size(), 'v');
            case 3: return Words(static_cast<int>(name.size()) + 1 + Below(6));
            case 4:
            case 5: return Words(30 + Below(50));
            case 6: return "<" + AnyName() + ">";
            case 7: return Words(4) + " " + AnyName() + " " + Words(30);
            case 8: return "cost $5";
            case 9: return Words(6) + m_lineEnd + "** " + Words(Below(40));
            case 10: return "see " + name + (Chance(50) ? " " + Words(30) : "");
            case 11: return "$ASKTOUSERWhy$";
            case 12: return "TE$";
            case 13: return "DA";
            case 14: return Words(12 + Below(20)) + name;
            default: return Words(3);
        }
    }

    // Eight of the fourteen draws give pieces, prompts, blanks or a plain letter, and the other
    // six a whole name. The pieces can join: "$DA" directly followed by "TE$" reads "$DATE$".
    std::string Field() {
        switch (Below(14)) {
            case 0: return "$";
            case 1: return "$FILE";
            case 2: return "$DA";
            case 3: return "TE$";
            case 4: return "$ASKTOUSERWho$";
            case 5: return "$ASKTOUSERWhy$";
            case 6: return std::string(static_cast<std::size_t>(1 + Below(6)), ' ');
            case 7: return "x";
            default: return AnyName();
        }
    }

    std::string Box() {
        const int width = 14 + Below(60);
        std::string box = "/" + std::string(static_cast<std::size_t>(width - 2), '*') + m_lineEnd;
        const int lines = 1 + Below(8);
        for (int i = 0; i < lines; ++i) {
            std::string content = Chance(20) ? "" : "Field : ";
            const int fields = Below(5);
            // Leaves out the blank in about four of ten cases, so that neighbouring fields touch
            // and can form a name or share a "$".
            for (int f = 0; f < fields; ++f) content += (Chance(40) ? "" : " ") + Field();
            std::string line = "** " + content;
            // Pads the line so that the closing mark ends at the box width. With width 40, "**
            // Field : " has 11 characters, so 26 blanks bring it to 37 and " **" to 40. Content
            // that is too long gets no blanks and runs past the edge.
            const int room = width - 3 - static_cast<int>(line.size());
            if (room > 0) line.append(static_cast<std::size_t>(room), ' ');
            // About one line in ten has no closing mark, so boxes with an open right side are
            // covered too.
            box += line + (Chance(10) ? "" : " **") + m_lineEnd;
        }
        return box + std::string(static_cast<std::size_t>(width - 1), '*') + "/" + m_lineEnd;
    }

    std::string m_lineEnd;
    std::vector<std::string> m_userNames;
};

void CheckGenerated(PromptMode mode) {
    // The generator is built anew from each seed, so a failing seed can be run alone and gives the
    // same case without the ones before it.
    coretest::CheckSeeds(
        1500, "prompt mode " + std::to_string(static_cast<int>(mode)),
        [mode](std::uint32_t seed) { return SameAsReference(CMacroCaseGenerator(seed).Make(), mode); });
}

// A seed gives the same case in both modes, as the generator is not told the mode; in the
// reference the mode reaches the prompt step alone.
TEST(MacroPass, GivesTheBytesOfTheRulesOrderOnGeneratedBoxes) { CheckGenerated(PromptMode::InLines); }

TEST(MacroPass, GivesTheBytesOfTheRulesOrderOnGeneratedTemplates) { CheckGenerated(PromptMode::Plain); }

// Each case is one way in which replacing every name where the scan finds it
// would differ from the order of the rules.
TEST(MacroPass, KeepsTheRulesOrderWhereOneScanWouldDiffer) {
    // Two rows traced. In "$PROJECT$FILENAME$" the earlier macro $FILENAME$ takes the shared
    // dollar, leaving "$PROJECT" as plain text, where a scan from the left would have taken
    // $PROJECT$. In "$FI$FILENAME$H$" the value "LENAMEWPAT" joins its surroundings into
    // "$FILENAMEWPATH$", which is a name the next macro must then replace.
    const struct {
        const char* what;
        // The strings after the template are the document name, its full path, the selection and
        // the project, followed by the user macros in file order and the answers. In the row with
        // "$ASK$X$" the value completes "$ASKTOUSERWho$", so the answer to "Who :" is needed.
        MacroCase c;
    } cases[] = {
        {"a user value that holds a later name",
         {"** $SIG$ **\n",
          "",
          "",
          "",
          "",
          {{"$SIG$", "$AUTHOR$, $TEAM$"}, {"$AUTHOR$", "Ann"}, {"$TEAM$", "Tools"}},
          {}}},
        {"a user value that holds an earlier name",
         {"** $SIG$ $AUTHOR$ **\n", "", "", "", "", {{"$AUTHOR$", "Ann"}, {"$SIG$", "by $AUTHOR$"}}, {}}},
        {"a selection that holds the date and the file name",
         {"[$SELECTION$]\n", "a.c", "", "$DATE$ $FILENAME$", "", {}, {}}},
        {"names that share a dollar, the later one first in the text",
         {"$PROJECT$FILENAME$ and $FILENAME$PROJECT$\n", "Parser.cpp", "", "", "App", {}, {}}},
        {"an earlier short value padded with spaces that a later one then uses up",
         {"** $DATE$  $PROJECT$|\n", "", "", "", "", {}, {}}},
        {"a value that forms a name with the text around it",
         {"$FI$FILENAME$H$ $DA$X$TE$\n", "LENAMEWPAT", "C:\\long\\path", "", "", {{"$X$", ""}}, {}}},
        {"a value that closes a name begun before it",
         {"** $ASK$X$ and $Y$ **\n",
          "",
          "",
          "",
          "",
          {{"$X$", "TOUSERWho$"}, {"$Y$", "$ASKTOUSERWho$"}},
          {{"Who :", "me"}}}},
        {"names that are not \"$...$\" and overlap",
         {"** A$B x y AUTHOR **\n",
          "",
          "",
          "",
          "",
          {{"A$", "1"}, {"$B", "2"}, {"x y", "3"}, {"AUTHOR", "4"}},
          {}}},
        {"a name that is a suffix of another",
         {"** $AB$ $B$ **\n", "", "", "", "", {{"B$", "[b]"}, {"$AB$", "[ab]"}}, {}}},
        {"a name defined twice, formed again after the first",
         {"$X$ $DA$X$TE$\n", "", "", "", "", {{"$X$", ""}, {"$DATE$", "late"}, {"$X$", "second"}}, {}}},
        {"a value with a line feed, then a long value on the line it made",
         {"** $A$ $B$                  **\n",
          "",
          "",
          "",
          "",
          {{"$A$", "one\n** two"}, {"$B$", "a value of more than thirty characters here"}},
          {}}},
        {"a long value whose line forms its name again",
         {"****//////abcdef/AN\n** *//// **\n",
          "",
          "",
          "",
          "",
          {{"*////", "////////////////00//////////00"}},
          {}}},
        {"a long value that holds its own name",
         {"** $X$           **\n", "", "", "", "", {{"$X$", "0123456789AB$X$CDEFGHIJKLMNOPQ"}}, {}}},
        {"a name with a line feed in it", {"** $A\n$ **\n", "", "", "", "", {{"$A\n$", "joined"}}, {}}},
    };
    for (const auto& test : cases) {
        // Both modes run on each row, since lines changed by the macro step are what the prompt
        // step then has to work on.
        for (PromptMode mode : {PromptMode::InLines, PromptMode::Plain})
            EXPECT_TRUE(SameAsReference(test.c, mode))
                << test.what << ", prompt mode " << static_cast<int>(mode);
    }
}

}  // namespace
