// A macro that ends its template line has no border to keep: its value goes
// in as it is, neither padded nor wrapped, while boxes keep their layout;
// and a comment written so is read back and updated unchanged.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CGeneratedAnswers.h"
#include "CommentFilling.h"
#include "TestSupport.h"
#include "clock/CFixedClock.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "host/CFixedHostTexts.h"
#include "macros/CMacroExpander.h"

using coretest::SameBytes;

namespace {

// Longer than the token "$ASKTOUSERWhat$" (15 characters), so any layout that keeps the token's
// width has to wrap it.
const std::string kLongAnswer = "checks the whole table before it writes one row";  // 48 characters
const std::string kLongValue = "Licensed under the terms of the Example Licence 2.0";

// One row of the table: expanding templateText in the given mode must yield exactly the bytes of
// expected, and what is printed when it does not.
struct Case {
    const char* what;
    std::string templateText;
    PromptMode mode;
    std::string expected;
};

// Builds a new expander for each call, so rows share no answers or settings and the result depends
// on the template and mode alone. Pass null for asked when the questions do not matter; otherwise
// it receives them as recorded during the expansion.
std::string ExpandWithAnswers(const std::string& templateText, PromptMode mode,
                              std::vector<std::string>* asked) {
    // The keys are the question as it is asked, which is the prompt text with " :" added:
    // "$ASKTOUSERWhat$" looks up "What :".
    const std::map<std::string, std::string> answers = {
        {"What :", kLongAnswer}, {"Short :", "does x"}, {"Who :", "ann"}};
    CGeneratedAnswers prompt(answers);
    CFixedHostTexts host("Parser.cpp", "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp", "", "App",
                         "ann");
    CFixedClock clock(CalendarDate{4, 12, 2002});
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&prompt);
    // Names and values pair up by position. The second value holds a "$" itself, to show that it
    // comes out as plain text and starts no new macro.
    expander.SetMacros({"$LICENSE$", "$PRICE$"}, {kLongValue, "costs $5 a seat, and a little more for two"});
    std::string out = expander.Expand(templateText, mode);
    if (asked) *asked = prompt.Asked();
    return out;
}

}  // namespace

TEST(OpenEnds, AValueThatEndsItsLineGoesInAsItIs) {
    // Widths follow from the token's length. In the box, the token's 15 characters and 18 blanks
    // give 33 columns, and each row laid there fills the same 33: 31 characters and 2 blanks, then
    // 16 and 17. With one blank after "$ASKTOUSERShort$", its 16 columns are kept, so "does x"
    // gets 10 blanks of padding plus the one from the template. The "$SETTINGS" line leaves no
    // line in the output.
    const Case cases[] = {
        {"a long answer is not cut into pieces", "// $ASKTOUSERWhat$\n", PromptMode::InLines,
         "// " + kLongAnswer + "\n"},
        {"a short answer gets no trailing blanks", "// $ASKTOUSERShort$\r\n", PromptMode::InLines,
         "// does x\r\n"},
        {"the last line, without a line end", "/*\n * $ASKTOUSERWhat$", PromptMode::InLines,
         "/*\n * " + kLongAnswer},
        {"a short built-in value", "// Project: $PROJECT$\r\n", PromptMode::InLines, "// Project: App\r\n"},
        {"a built-in value of 30 characters or more", " * $FILENAMEWPATH$\n", PromptMode::InLines,
         " * C:\\Work\\Projects\\Translator\\Source\\Parser.cpp\n"},
        {"a user macro of 30 characters or more", "// $LICENSE$\n", PromptMode::InLines,
         "// " + kLongValue + "\n"},
        {"the same in an extra template", "// $LICENSE$\n", PromptMode::Plain, "// " + kLongValue + "\n"},
        {"only the macro at the end: the one before it is padded", "// $USER$ $ASKTOUSERShort$\n",
         PromptMode::InLines, "// ann    does x\n"},
        {"a box keeps its border", "** $ASKTOUSERWhat$                  **\n", PromptMode::InLines,
         "** checks the whole table before i  **\n"
         "** t writes one row                 **\n"},
        {"a blank after the macro is text: the line is laid as before", "// $ASKTOUSERShort$ \n",
         PromptMode::InLines, "// does x           \n"},
        {"a value that holds a \"$\"", "// $PRICE$\n", PromptMode::InLines,
         "// costs $5 a seat, and a little more for two\n"},
        {"ends=padded keeps the layout of any line", "$SETTINGS ends=padded$\n// $ASKTOUSERWhat$\n",
         PromptMode::InLines,
         "// checks the     \n"
         "// whole table    \n"
         "//  before it     \n"
         "// writes one     \n"
         "// row            \n"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameBytes(c.expected, ExpandWithAnswers(c.templateText, c.mode, nullptr))) << c.what;
}

// The same prompt stands once before a border and once at a line end. On the first line "ann"
// fills up the token's 14 columns, so 11 blanks join the 9 of the template; on the second nothing
// follows it.
TEST(OpenEnds, APromptAtALineEndAndElsewhereIsAskedOnce) {
    std::vector<std::string> asked;
    const std::string out = ExpandWithAnswers("** By $ASKTOUSERWho$         **\n// $ASKTOUSERWho$\n",
                                              PromptMode::InLines, &asked);
    EXPECT_TRUE(SameBytes("** By ann                    **\n// ann\n", out));
    // Comparing the whole list checks the number of questions as well as their text.
    EXPECT_EQ(std::vector<std::string>{"Who :"}, asked);
}

TEST(OpenEnds, ACommentWrittenSoIsReadBackWithItsValues) {
    // The purpose is asked for twice: open at a line end, and again with ")" and a border behind
    // it, where the open-end rule does not apply. Both places must lead back to one answer.
    const std::string templateText =
        "/*\r\n"
        " * $FILENAME$: $ASKTOUSERPurpose$\r\n"
        " * Licence: $LICENSE$\r\n"
        " * ($ASKTOUSERPurpose$)  **\r\n"
        " */\r\n";
    commenttest::Filling filling;
    filling.name = "Parser.cpp";
    filling.macroNames = {"$LICENSE$"};
    filling.macroValues = {kLongValue};
    filling.answers = {{"Purpose", "Reads tokens from the input and builds the syntax tree of the unit."}};
    const std::string comment = commenttest::Expand(templateText, PromptMode::InLines, filling);
    // The line end directly after the sentence proves that it was neither cut nor padded; reading
    // it back would show nothing about open ends otherwise, so the test stops here.
    ASSERT_NE(std::string::npos, comment.find(" * Parser.cpp: Reads tokens from the input and builds the "
                                              "syntax tree of the unit.\r\n"))
        << comment;

    // The recogniser is given another licence text than the comment holds, so the value found
    // below can only come from the comment itself.
    CCommentRecogniser recogniser({"$LICENSE$"}, {"an older licence"});
    RecognisedComment found;
    // Code follows the comment, so the length found must stop exactly at the comment's end.
    ASSERT_TRUE(recogniser.Recognise(templateText, comment + "int x;\r\n", PromptMode::InLines, found));
    EXPECT_EQ(comment.size(), found.length);
    EXPECT_EQ(filling.answers.at("Purpose"), found.values.answers["Purpose"]);
    EXPECT_EQ(kLongValue, found.values.userMacros["$LICENSE$"]);
    EXPECT_TRUE(
        SameBytes(comment, commenttest::ExpandRecognised(templateText, PromptMode::InLines, filling, found)));
}

// Where a name takes the "$" that the prompt at the end of a line begins
// with, that prompt is no token any more: its line is laid as the rules lay
// it, and the other lines as in prompt mode 0, where no prompt gets a
// placeholder, so that both modes write the same.
TEST(OpenEnds, APromptWhoseDollarANameTakesIsLaidAsTheRulesLayIt) {
    // "$USER$" ends on the "$" that "$ASKTOUSERR$" would begin with, which leaves "ASKTOUSERR$"
    // without its opening.
    const std::string templateText = "// ($ASKaTO$USER$ASKTOUSERR$\r\n// $FILENAME$\r\n";
    CFixedHostTexts host("io.c", "", "", "", "");
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    const std::string inLines = expander.Expand(templateText, PromptMode::InLines);
    EXPECT_TRUE(SameBytes(expander.Expand(templateText, PromptMode::Plain), inLines));
    TemplateSettings padded;
    padded.openEndsAsIs = false;
    expander.SetTemplateSettings(padded);
    const std::string rules = expander.Expand(templateText, PromptMode::InLines);
    // Only the first line is taken from the padded result, up to and including its line feed. The
    // second is spelled out, because there the file name must still go in without padding.
    EXPECT_TRUE(SameBytes(rules.substr(0, rules.find('\n') + 1) + "// io.c\r\n", inLines));
}

// A comment written when a value that ends its line was laid as on any other
// is still found, and written again as it was laid, with today's values.
TEST(OpenEnds, ACommentLaidTheOldWayIsFoundAndWrittenAgainSo) {
    const std::string templateText = "// $ASKTOUSERWhat$\n// by $AUTHOR$\n";
    TemplateSettings padded;
    padded.openEndsAsIs = false;
    // Writes the comment with the padded layout for a given author. It serves twice: with "ann" as
    // the existing comment, with "bob" as the result expected after the update.
    const auto laidTheOldWay = [&](const std::string& author) {
        const std::map<std::string, std::string> answers = {{"What :", kLongAnswer}};
        CGeneratedAnswers prompt(answers);
        CMacroExpander expander;
        expander.SetTemplateSettings(padded);
        expander.SetUserPrompt(&prompt);
        expander.SetMacros({"$AUTHOR$"}, {author});
        return expander.Expand(templateText, PromptMode::InLines);
    };
    const std::string comment = laidTheOldWay("ann");
    ASSERT_NE(std::string::npos, comment.find("\n// ")) << comment;

    CCommentRecogniser recogniser({"$AUTHOR$"}, {"bob"});
    RecognisedComment found;
    ASSERT_TRUE(recogniser.Recognise(templateText, comment + "int x;\n", PromptMode::InLines, found));
    EXPECT_EQ(comment.size(), found.length);
    EXPECT_TRUE(found.openEndsPadded);
    // The answer was spread over several lines when it was laid, so the recogniser has to join the
    // pieces again without losing or adding a blank.
    EXPECT_EQ(kLongAnswer, found.values.answers["What"]);

    // This expander keeps the default settings and has no prompt set: the padded layout and the
    // answer must both come from what was found, and only the author from today's values.
    CMacroExpander today;
    today.SetMacros({"$AUTHOR$"}, {"bob"});
    CCommentUpdate update(today, nullptr, nullptr, nullptr);
    EXPECT_TRUE(SameBytes(laidTheOldWay("bob"), update.Write(templateText, PromptMode::InLines, found, "")));
}
