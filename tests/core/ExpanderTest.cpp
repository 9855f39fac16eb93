/*
 * Runs CMacroExpander on small templates and compares the result byte for byte. The fixture
 * connects one expander to fake host texts, a fixed date and a temporary directory. Check then
 * writes the case's macros to a file, loads it, expands under a deadline and compares both the
 * text and the labels the user was asked. Many expected texts rest on the order of replacement:
 * built-in macros first, then user macros in file order, then prompts. The later tests cover
 * values that name themselves, the size limit and counting by display columns.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CGeneratedAnswers.h"
#include "fixtures/CFakeHostTexts.h"
#include "CScriptedPrompt.h"
#include "tests/support/CTempDirectory.h"
#include "TestSupport.h"
#include "clock/CFixedClock.h"
#include "macros/CExpansionTooLarge.h"
#include "macros/CMacroExpander.h"

using coretest::SameBytes;
using coretest::Visible;

namespace {

using Macros = std::vector<std::pair<std::string, std::string>>;
using Script = std::vector<std::pair<std::string, std::string>>;

// Exactly 30 characters (26 letters and 4 digits), the shortest value that goes through the line
// pass. With one character less, the wrapping cases would test plain insertion instead.
const std::string kValue30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
// The mode decides how answers are placed. With InLines an answer is padded or wrapped to keep the
// right border in its column; with Plain it just replaces its token, so an empty answer pulls the
// rest of the line to the left.
constexpr PromptMode kInLines = PromptMode::InLines;
constexpr PromptMode kPlain = PromptMode::Plain;

// One expansion: host texts, user macros, the user's answers, and what must come out.
struct ExpandCase {
    const char* what;
    std::string text;
    PromptMode promptMode;
    // In file order, which is also the order of replacement, so swapping two entries can change
    // the expected text.
    Macros macros;
    // Pairs of label and answer, in the order the prompts must appear. A label is the text between
    // $ASKTOUSER and the next dollar, followed by " :", so $ASKTOUSERWho$ is asked as "Who :".
    Script answers;
    std::string expected;
};

class ExpandTest : public ::testing::Test {
protected:
    // The date is given as day, month, year, so $DATE$ becomes 04/12/2002. The lengths of these
    // host texts matter too: "App" is shorter than $PROJECT$ and gets padding, while "int
    // Parse();" is one character longer than $SELECTION$.
    ExpandTest() : clock(CalendarDate{4, 12, 2002}) {
        host.documentName = "Parser.cpp";
        host.documentFullName = "C:\\Work\\Parser.cpp";
        host.selectionText = "int Parse();";
        host.projectName = "App";
        expander.SetHostAccess(&host);
        expander.SetClock(&clock);
        expander.SetDirectory(dir.Path());
    }

    void LoadMacros(const Macros& macros) {
        std::string file;
        // One definition has the form #@name=value@# and ends with CR LF. An empty list writes an
        // empty file, which must still load as Read and give no names.
        for (const auto& m : macros) file += "#@" + m.first + "=" + m.second + "@#\r\n";
        coretest::WriteBytes(dir.File("Macro.txt"), file);
        ASSERT_EQ(ReadStatus::Read, expander.LoadMacroFile("Macro.txt"));
        // Counts repeated names separately, so a duplicate definition stays in the list. It also
        // shows that a second load replaces the earlier macros, which the size limit test needs
        // when it loads 40, then 1, then 20.
        ASSERT_EQ(macros.size(), expander.GetMacroNames().size());
    }

    // Expands under a deadline; checks the bytes and that exactly the scripted labels were asked.
    void Check(const ExpandCase& c) {
        LoadMacros(c.macros);
        CScriptedPrompt prompt(c.answers);
        // The expander is given the address of a local object, so the pointer is set back to null
        // below, before prompt goes out of scope and while the expander lives on.
        expander.SetUserPrompt(&prompt);
        // A pass that never ends would hang the whole run; the deadline of 20 seconds turns it
        // into a failure that carries the name of the case.
        const std::string result = coretest::FinishWithin(
            std::chrono::seconds(20), c.what, [&] { return expander.Expand(c.text, c.promptMode); });
        expander.SetUserPrompt(nullptr);
        EXPECT_TRUE(SameBytes(c.expected, result))
            << c.what << " (prompt mode " << static_cast<int>(c.promptMode) << ")";
        // Compares the whole list of labels, so a prompt asked twice, left out or asked in the
        // wrong order fails even when the text comes out right.
        EXPECT_TRUE(SameBytes(prompt.ExpectedLabels(), prompt.Asked())) << c.what;
    }

    // Members are destroyed in reverse order, so the expander goes before the host and the clock
    // whose addresses it was given. Keep it declared last.
    CTempDirectory dir;
    CFakeHostTexts host;
    CFixedClock clock;
    CMacroExpander expander;
};

TEST_F(ExpandTest, TextWithoutMacrosComesBackUnchanged) {
    // Dollars alone, names without a closing dollar and mixed line ends must all survive, in both
    // modes.
    const std::string text = "/* costs $5, see $DATE and $ASK */\r\n\tline two\n\nend $";
    Check({"mode 1", text, kInLines, {}, {}, text});
    Check({"mode 0", text, kPlain, {}, {}, text});
}

TEST_F(ExpandTest, ReadsTheFiveHostTextsOnceInOrderEachTime) {
    expander.Expand("$SELECTION$", kInLines);
    // An empty template names no macro, yet the host is asked for the five texts again. They are
    // therefore read up front at each call, not on demand and not kept from the call before.
    expander.Expand("", kPlain);
    EXPECT_TRUE(SameBytes({"name", "fullName", "selection", "project", "login", "name", "fullName",
                           "selection", "project", "login"},
                          host.calls));
}

TEST_F(ExpandTest, ReplacesBuiltInMacros) {
    // A short built-in value is filled with blanks to the length of the macro's name: "App" gets 6
    // blanks to reach the 9 characters of $PROJECT$. The date has 10 characters for a name of 6,
    // so it uses up four blanks behind it, or pushes the rest of the line to the right where there
    // are none.
    const ExpandCase cases[] = {
        {"equal lengths", "** $FILENAME$ **\n", kInLines, {}, {}, "** Parser.cpp **\n"},
        {"project with blanks behind", "$PROJECT$|\n", kInLines, {}, {}, "App      |\n"},
        {"the date uses up spaces or pushes",
         "** $DATE$    **\n** $DATE$**\n",
         kInLines,
         {},
         {},
         "** 04/12/2002**\n** 04/12/2002**\n"},
        {"full path", "[$FILENAMEWPATH$]", kInLines, {}, {}, "[C:\\Work\\Parser.cpp]"},
        {"selection one longer than its name", "[$SELECTION$]", kInLines, {}, {}, "[int Parse();]"},
        {"misspelt macros stay", "$filename$ $DATE $PROJECT", kInLines, {}, {}, "$filename$ $DATE $PROJECT"},
    };
    for (const ExpandCase& c : cases) Check(c);
}

TEST_F(ExpandTest, TrimsTheSelectionAndBlanksAnEmptyOne) {
    // Control characters and blanks are cut from both ends, which leaves the 6 characters of "int
    // x;"; 5 blanks then fill the 11 of $SELECTION$. An empty selection gives 11 blanks.
    host.selectionText = "\r\n\t int x;\v\f \r\n";
    Check({"trimmed", "[$SELECTION$]", kInLines, {}, {}, "[int x;     ]"});
    host.selectionText = "";
    Check({"empty", "[$SELECTION$]", kInLines, {}, {}, "[           ]"});
}

TEST_F(ExpandTest, Only30CharactersOrMoreGoThroughTheLinePass) {
    // The width agrees with the line's length including its line feed, less the characters before
    // the macro, less 5: 25 - 3 - 5 = 17. The other wrapped cases, counted in bytes, give the same
    // sum. At 29 characters the value goes in whole and the border moves; at 30 it is cut into 17
    // and 13.
    const std::string line = "** $FILENAMEWPATH$    **\n";  // wrap width 17
    host.documentFullName = "C:\\Projects\\Tavelin\\Lexer.cpp";
    ASSERT_EQ(29u, host.documentFullName.size());
    Check({"29 characters", line, kInLines, {}, {}, "** C:\\Projects\\Tavelin\\Lexer.cpp    **\n"});
    host.documentFullName = "C:\\Projects\\Tavelin\\Parser.cpp";
    ASSERT_EQ(30u, host.documentFullName.size());
    Check(
        {"30 characters", line, kInLines, {}, {}, "** C:\\Projects\\Tavel  **\n** in\\Parser.cpp      **\n"});
}

TEST_F(ExpandTest, ValuesAreExpandedOnlyByMacrosReplacedAfterThem) {
    // $DATE$ in the selection is expanded and $FILENAME$ is not, so the selection is replaced
    // after the file name and before the date. User macros come after the built-in ones, which is
    // why $DATE$ in a user value below stays as it is.
    host.selectionText = "$DATE$ $FILENAME$";
    Check({"selection", "[$SELECTION$]", kInLines, {}, {}, "[04/12/2002 $FILENAME$]"});
    Check({"user value keeps the date, asks its prompt",
           "$SIGN$",
           kPlain,
           {{"$SIGN$", "$DATE$ by $ASKTOUSERWho$"}},
           {{"Who :", "Ann"}},
           "$DATE$ by Ann"});
    Check({"later user macro expands an earlier value",
           "$A$ $B$",
           kPlain,
           {{"$A$", "<$B$>"}, {"$B$", "b"}},
           {},
           "<b> b"});
    Check(
        {"earlier user macro does not", "$A$ $B$", kPlain, {{"$B$", "b"}, {"$A$", "<$B$>"}}, {}, "<$B$> b"});
    Check({"answers are not searched for macros",
           "$ASKTOUSERQ$",
           kPlain,
           {{"$U$", "u"}},
           {{"Q :", "$DATE$ $U$"}},
           "$DATE$ $U$"});
}

TEST_F(ExpandTest, ReplacesUserMacros) {
    // Unlike built-in values, short user values get no padding and take no blanks, so the border
    // moves. From 30 characters on they wrap: kValue30 at width 12 gives pieces of 12, 12 and 6,
    // each line padded to the border. Names need no dollars, so AUTHOR is also replaced inside
    // #AUTHOR#.
    const ExpandCase cases[] = {
        {"short value, no padding", "** $X$   **\n", kInLines, {{"$X$", "abcde"}}, {}, "** abcde   **\n"},
        {"short value, shorter than the name",
         "** $LONGNAME$ **\n",
         kInLines,
         {{"$LONGNAME$", "ab"}},
         {},
         "** ab **\n"},
        {"names are plain text", "#AUTHOR# and AUTHOR", kInLines, {{"AUTHOR", "Ann"}}, {}, "#Ann# and Ann"},
        {"30 characters wrap",
         "** $X$           **\n",
         kInLines,
         {{"$X$", kValue30}},
         {},
         "** ABCDEFGHIJKL  **\n** MNOPQRSTUVWX  **\n** YZ0123        **\n"},
        {"a repeated name: the first definition wins",
         "$X$",
         kInLines,
         {{"$X$", "1"}, {"$X$", "2"}},
         {},
         "1"},
    };
    for (const ExpandCase& c : cases) Check(c);
}

TEST_F(ExpandTest, AsksPromptsInTextOrder) {
    // One answer replaces each copy of its token, so a token on three lines is asked once. After
    // an answer the search takes the first prompt then in the text, so B, brought in by the answer
    // to A, comes before C. Answers laid into lines wrap below 30 characters too: 26 letters at
    // width 16 give 16 and 10.
    const ExpandCase cases[] = {
        {"two prompts",
         "$ASKTOUSERSecond one$ then\n$ASKTOUSERFirst$\n",
         kPlain,
         {},
         {{"Second one :", "2"}, {"First :", "1"}},
         "2 then\n1\n"},
        {"one token on three lines, asked once (mode 0)",
         "a $ASKTOUSERX$\nb $ASKTOUSERX$\nc $ASKTOUSERX$\n",
         kPlain,
         {},
         {{"X :", "x"}},
         "a x\nb x\nc x\n"},
        {"one token on three lines, asked once (mode 1)",
         "| $ASKTOUSERX$      |\n| $ASKTOUSERX$      |\n| $ASKTOUSERX$      |\n",
         kInLines,
         {},
         {{"X :", "x"}},
         "| x                 |\n| x                 |\n| x                 |\n"},
        {"empty prompt text", "[$ASKTOUSER$]", kPlain, {}, {{" :", "e"}}, "[e]"},
        {"any character but the dollar",
         "$ASKTOUSERWhat, and why? (1/2)$",
         kPlain,
         {},
         {{"What, and why? (1/2) :", "ok"}},
         "ok"},
        {"empty answer, mode 1",
         "** Name : $ASKTOUSERName$  **\n",
         kInLines,
         {},
         {{"Name :", ""}},
         "** Name :                  **\n"},
        {"empty answer, mode 0",
         "** Name : $ASKTOUSERName$  **\n",
         kPlain,
         {},
         {{"Name :", ""}},
         "** Name :   **\n"},
        {"a prompt in an answer is asked next",
         "$ASKTOUSERA$ end $ASKTOUSERC$",
         kPlain,
         {},
         {{"A :", "see $ASKTOUSERB$"}, {"B :", "bee"}, {"C :", "sea"}},
         "see bee end sea"},
        {"an answer laid into its line and wrapped",
         "** $ASKTOUSERA$      **\n",
         kInLines,
         {},
         {{"A :", "abcdefghijklmnopqrstuvwxyz"}},
         "** abcdefghijklmnop  **\n** qrstuvwxyz        **\n"},
    };
    for (const ExpandCase& c : cases) Check(c);
}

TEST_F(ExpandTest, WithoutAPromptEveryAnswerIsEmpty) {
    expander.SetUserPrompt(nullptr);
    EXPECT_EQ("[]", expander.Expand("[$ASKTOUSERName$]", kPlain));
}

TEST(Expand, WithoutHostOrClockBuiltInsAreEmptyAndTheDateIsToday) {
    // Without a host the four texts are empty and leave blanks as long as the macro names: 10, 15,
    // 11 and 9.
    CMacroExpander expander;
    EXPECT_EQ("[          |               |           |         ]",
              expander.Expand("[$FILENAME$|$FILENAMEWPATH$|$SELECTION$|$PROJECT$]", kInLines));
    const std::string date = expander.Expand("$DATE$", kInLines);
    // The value changes with the day the test runs, so only its shape is checked: 10 characters
    // with slashes after the day and the month.
    ASSERT_EQ(10u, date.size()) << Visible(date);
    EXPECT_EQ('/', date[2]);
    EXPECT_EQ('/', date[5]);
}

TEST(Expand, TheDateIsDayMonthYear) {
    // Day and month are filled with zeros to two digits and the year to four, so 987 becomes 0987.
    const struct {
        int day, month, year;
        const char* expected;
    } cases[] = {{4, 12, 2002, "04/12/2002"}, {31, 1, 1999, "31/01/1999"}, {1, 9, 987, "01/09/0987"}};
    for (const auto& c : cases) {
        CFixedClock clock(CalendarDate{c.day, c.month, c.year});
        CMacroExpander expander;
        expander.SetClock(&clock);
        EXPECT_EQ(c.expected, expander.Expand("$DATE$", kPlain));
    }
}

// Each of these would ask again, divide by zero or grow the text without end
// if the pass were not bounded; the exact output shows where each one stops.
TEST_F(ExpandTest, EndsOnPromptsThatCannotBeReplaced) {
    // A token the user has answered is not asked again when an answer brings it back; it stays as
    // text. With A giving "[$ASKTOUSERB$]" and B giving "($ASKTOUSERA$)", B's answer fills both B
    // tokens and the A tokens inside it remain. In mode 0 a prompt text may span lines, so the
    // unclosed Note token ends at the dollar that opens the next prompt and uses it up.
    const ExpandCase cases[] = {
        {"no dollar after it, mode 1", "** $ASKTOUSERName **\n", kInLines, {}, {}, "** $ASKTOUSERName **\n"},
        {"no dollar after it, mode 0", "** $ASKTOUSERName **\n", kPlain, {}, {}, "** $ASKTOUSERName **\n"},
        {"no dollar after it, after a prompt",
         "$ASKTOUSERA$ then $ASKTOUSERB",
         kPlain,
         {},
         {{"A :", "a"}},
         "a then $ASKTOUSERB"},
        {"a line feed in the prompt text, mode 1: not asked, the next prompt is",
         "** $ASKTOUSERNote\n** $ASKTOUSERName$ **\n",
         kInLines,
         {},
         {{"Name :", "Bob"}},
         "** $ASKTOUSERNote\n** Bob             **\n"},
        {"a line feed in the prompt text, mode 0: asked and replaced plainly",
         "** $ASKTOUSERNote\n** $ASKTOUSERName$ **\n",
         kPlain,
         {},
         {{"Note\n**  :", "X"}},
         "** XASKTOUSERName$ **\n"},
        {"an answer holding its own token, mode 1",
         "** Note : $ASKTOUSERA$          **\n",
         kInLines,
         {},
         {{"A :", "see $ASKTOUSERA$"}},
         "** Note : see $ASKTOUSERA$      **\n"},
        {"an answer holding its own token, mode 0",
         "** Note : $ASKTOUSERA$          **\n",
         kPlain,
         {},
         {{"A :", "see $ASKTOUSERA$"}},
         "** Note : see $ASKTOUSERA$          **\n"},
        {"an answer that lays its own token on the continuation line",
         "** $ASKTOUSERA$      **\n",
         kInLines,
         {},
         {{"A :", "abcdefghijklmnop$ASKTOUSERA$"}},
         "** abcdefghijklmnop  **\n** $ASKTOUSERA$      **\n"},
        {"two answers holding each other's token",
         "$ASKTOUSERA$ $ASKTOUSERB$",
         kPlain,
         {},
         {{"A :", "[$ASKTOUSERB$]"}, {"B :", "($ASKTOUSERA$)"}},
         "[($ASKTOUSERA$)] ($ASKTOUSERA$)"},
    };
    for (const ExpandCase& c : cases) Check(c);
}

TEST_F(ExpandTest, EndsOnValuesThatHoldTheirOwnName) {
    // The value is 31 characters long and so takes the line pass. At width 19 the cut falls right
    // after "and", and the second $SELECTION$ lands whole on the continuation line, where it must
    // not be replaced again.
    host.selectionText = "see $SELECTION$ and $SELECTION$";
    Check({"built-in value",
           "** $SELECTION$          **\n",
           kInLines,
           {},
           {},
           "** see $SELECTION$ and  **\n**  $SELECTION$         **\n"});
    // Both user values are exactly 30 characters long, so they wrap at width 12. In the second,
    // the 12 characters before $X$ fill the first line, which puts the name at the start of the
    // next one.
    Check({"user value, name on the first line",
           "** $X$           **\n",
           kInLines,
           {{"$X$", "abc$X$defghijklmnopqrstuvwxyz0"}},
           {},
           "** abc$X$defghi  **\n** jklmnopqrstu  **\n** vwxyz0        **\n"});
    Check({"user value, name on a continuation line",
           "** $X$           **\n",
           kInLines,
           {{"$X$", "0123456789AB$X$CDEFGHIJKLMNOPQ"}},
           {},
           "** 0123456789AB  **\n** $X$CDEFGHIJK  **\n** LMNOPQ        **\n"});
}

// A value that wraps on a last line without a line end: its continuation
// lines go below it, with the template's line end (CR LF where it has none),
// and the text still ends without one.
TEST_F(ExpandTest, WrapsOnALastLineWithoutALineEndOntoLinesBelowIt) {
    const std::string last = "** $FILENAMEWPATH$   **";  // wrap width 15
    // These 30 characters fill two lines of 15, and the expected text still has a third, blank
    // line. The 27 characters of the answer below give 15 and 12 and no such line. The second case
    // uses kPlain and wraps as well, because the mode affects answers, not built-in values.
    host.documentFullName = "C:\\Projects\\Tavelin\\Parser.cpp";
    Check({"built-in, LF template",
           "/*\n" + last,
           kInLines,
           {},
           {},
           "/*\n** C:\\Projects\\Tav   **\n** elin\\Parser.cpp   **\n**                   **"});
    Check({"built-in, one line",
           last,
           kPlain,
           {},
           {},
           "** C:\\Projects\\Tav   **\r\n** elin\\Parser.cpp   **\r\n**                   **"});
    Check({"answer, CR LF template",
           "/*\r\n** $ASKTOUSERWhat$   **",
           kInLines,
           {},
           {{"What :", "Reads tokens from the input"}},
           "/*\r\n** Reads tokens fr   **\r\n** om the input      **"});
}

TEST_F(ExpandTest, PutsLongValuesWholeWhereTheLineHasNoRoom) {
    // By the same sum as above the widths are 8 - 3 - 5 = 0 and 4 - 1 - 5 = -2. No piece can be
    // cut at such widths, so the value goes in uncut.
    Check({"wrap width 0", "** $X$\r\n", kInLines, {{"$X$", kValue30}}, {}, "** " + kValue30 + "\r\n"});
    Check({"negative wrap width", "**\n $X$", kInLines, {{"$X$", kValue30}}, {}, "**\n " + kValue30});
}

// User macros that expand each other double the text at every level; the
// expansion ends with its own error instead of asking for 2^40 bytes.
TEST_F(ExpandTest, EndsWithAnErrorWhereTheTextWouldPassItsSizeLimit) {
    Macros doubling;
    // Each macro stands for two copies of the next, and they are listed in rising order, so each
    // one expands what the one before it left. In falling order the text would hardly grow.
    for (int level = 0; level < 40; ++level)
        doubling.emplace_back("$L" + std::to_string(level) + "$",
                              "$L" + std::to_string(level + 1) + "$$L" + std::to_string(level + 1) + "$");
    LoadMacros(doubling);
    // Gives the message of the error, or an empty string when the expansion ran to its end.
    const auto expandsTooFar = [this](const std::string& text, PromptMode mode) {
        return coretest::FinishWithin(std::chrono::seconds(60), "the doubling macros", [&] {
            try {
                expander.Expand(text, mode);
            } catch (const CExpansionTooLarge& error) {
                return std::string(error.what());
            }
            return std::string();
        });
    };
    for (PromptMode mode : {kInLines, kPlain}) {
        const std::string message = expandsTooFar("** $L0$ **\n", mode);
        EXPECT_NE(std::string::npos, message.find("larger than 16 MiB")) << Visible(message);
    }
    // A value of a million characters laid into a line whose wrap width is 1:
    // a million continuation lines of 106 bytes.
    LoadMacros({{"$X$", std::string(1000000, 'x')}});
    EXPECT_FALSE(expandsTooFar(std::string(100, ' ') + "$X$ |\n", kInLines).empty());
    // Within the limit nothing changes: 20 levels make 2^20 copies of the last name.
    doubling.resize(20);
    // 2^20 copies of the 5 bytes of $L20$ make 5,242,880 bytes, well below 16 MiB. No macro has
    // that name after the cut to 20 levels, so it stays in the text.
    LoadMacros(doubling);
    const std::string result = expander.Expand("$L0$", kPlain);
    EXPECT_EQ(std::size_t{1} << 20, result.size() / 5);
    EXPECT_EQ("$L20$", result.substr(0, 5));
}

// Answers count as given too: a large answer put in several times stays
// within eight times the template and the answer, while answers that double
// each other still end with the error, at once.
TEST_F(ExpandTest, CountsTheAnswersInTheSizeLimit) {
    // Six copies of 4 MiB make about 24 MiB, which is over the fixed 16 MiB but under eight times
    // the template and one answer, about 32 MiB. The expansion succeeds only if the answer counts
    // as input.
    const std::string answer(std::size_t{4} << 20, 'a');
    std::string text;
    for (int i = 0; i < 6; ++i) text += "$ASKTOUSERbig$ ";
    CScriptedPrompt big({{"big :", answer}});
    expander.SetUserPrompt(&big);
    EXPECT_EQ(6 * (answer.size() + 1), expander.Expand(text, kPlain).size());

    std::map<std::string, std::string> doubling;
    for (int level = 0; level < 40; ++level) {
        const std::string next = "$ASKTOUSERp" + std::to_string(level + 1) + "$";
        // The answer to p0 holds two p1 tokens, the answer to p1 two p2 tokens and so on, so each
        // label asked doubles the number of tokens. As each label is new, the rule against asking
        // twice does not stop this; the size limit must.
        doubling["p" + std::to_string(level) + " :"] = next + " " + next;
    }
    for (PromptMode mode : {kInLines, kPlain}) {
        CGeneratedAnswers answers(doubling);
        expander.SetUserPrompt(&answers);
        const bool stopped = coretest::FinishWithin(std::chrono::seconds(60), "the doubling answers", [&] {
            try {
                expander.Expand("** $ASKTOUSERp0$" + std::string(60, ' ') + " **\n", mode);
            } catch (const CExpansionTooLarge&) {
                return true;
            }
            return false;
        });
        EXPECT_TRUE(stopped) << "prompt mode " << static_cast<int>(mode);
    }
    expander.SetUserPrompt(nullptr);
}

TEST(ExpansionLimit, Is16MiBOrEightTimesTheInput) {
    // Eight times 2 MiB is just 16 MiB, where the two rules meet. Eight times a quarter of the
    // largest size_t would overflow, so the limit stays at the largest value instead of wrapping
    // round to a small one.
    EXPECT_EQ(std::size_t{16} << 20, CExpansionTooLarge::LimitFor(0));
    EXPECT_EQ(std::size_t{16} << 20, CExpansionTooLarge::LimitFor(std::size_t{2} << 20));
    EXPECT_EQ(std::size_t{800} << 20, CExpansionTooLarge::LimitFor(std::size_t{100} << 20));
    EXPECT_EQ(static_cast<std::size_t>(-1), CExpansionTooLarge::LimitFor(static_cast<std::size_t>(-1) / 4));
}

// Counting display columns, padding fills columns and a wrap cuts between
// characters; counting bytes (the add-in), the same texts count their bytes.
TEST_F(ExpandTest, CountsDisplayColumnsWhenAskedTo) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build counts bytes, as the add-in does";
#endif
    const std::string gruesse =
        "Gr\xC3\xBC\xC3\x9F"
        "e";                                 // 5 columns, 7 bytes
    const std::string kan = "\xE6\xBC\xA2";  // a wide character: 2 columns, 3 bytes
    std::string wide30;
    for (int i = 0; i < 15; ++i) wide30 += kan;
    host.projectName = gruesse;
    // $X$ is 15 characters, 30 columns and 45 bytes, so at width 12 it takes three lines in
    // columns and four in bytes. In $Y$ the wide character would fill columns 12 and 13, so it
    // moves down and the first line gets one more blank.
    LoadMacros({{"$X$", wide30}, {"$Y$", "abcdefghijk" + kan + "lmnopqrstuvwxyz0123"}});
    const struct {
        const char* what;
        std::string text, columns, bytes;
    } cases[] = {
        {"a short value padded to the name's columns", "** $PROJECT$ **\n", "** " + gruesse + "     **\n",
         "** " + gruesse + "   **\n"},
        {"a wide value cut at the wrap width of 12 columns", "** $X$           **\n",
         "** " + wide30.substr(0, 18) + "  **\n** " + wide30.substr(18, 18) + "  **\n** " +
             wide30.substr(36) + "        **\n",
         // in bytes the width is 12 bytes: every piece ends on a whole character (3 bytes) by chance
         "** " + wide30.substr(0, 12) + "  **\n** " + wide30.substr(12, 12) + "  **\n** " +
             wide30.substr(24, 12) + "  **\n** " + wide30.substr(36, 9) + "     **\n"},
        {"a wide character that would cross the wrap width goes on the next line", "** $Y$           **\n",
         "** abcdefghijk   **\n** " + kan + "lmnopqrstu  **\n** vwxyz0123     **\n", ""},
    };
    for (const auto& c : cases) {
        expander.SetMeasure(layout::Measure::DisplayColumns);
        EXPECT_TRUE(SameBytes(c.columns, expander.Expand(c.text, kInLines))) << c.what << ", columns";
        expander.SetMeasure(layout::Measure::Bytes);
        // A case without a byte result is checked in columns only.
        if (!c.bytes.empty()) {
            EXPECT_TRUE(SameBytes(c.bytes, expander.Expand(c.text, kInLines))) << c.what << ", bytes";
        }
    }
    // Answers laid into lines count their columns too.
    expander.SetMeasure(layout::Measure::DisplayColumns);
    CScriptedPrompt prompt({{"Who :", gruesse}});
    expander.SetUserPrompt(&prompt);
    EXPECT_TRUE(
        SameBytes("** " + gruesse + "          **\n", expander.Expand("** $ASKTOUSERWho$ **\n", kInLines)));
    expander.SetUserPrompt(nullptr);
}

}  // namespace
