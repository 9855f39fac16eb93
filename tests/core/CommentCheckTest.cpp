// The check of a text's comments against its code and its file: which
// comments an update would write otherwise, what differs, and the rewrite
// that keeps what is not compared.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CScriptedPrompt.h"
#include "TestSupport.h"
#include "check/CCommentCheck.h"
#include "check/CCommentStarts.h"
#include "fixtures/CFakeHostTexts.h"
#include "clock/CFixedClock.h"
#include "macros/CMacroExpander.h"
#include "text/TextOps.h"

using coretest::SameBytes;

namespace {

// Every line 60 characters and a line feed.
const std::string kFunction =
    "/***********************************************************\n"
    " * Purpose : $ASKTOUSERWhat$                                *\n"
    " * Args    : $FUNCTIONARGUMENT$                             *\n"
    " ***********************************************************/\n";
const std::string kHeader =
    "/***********************************************************\n"
    " * File    : $FILENAME$                                     *\n"
    " * Path    : $FILENAMEWPATH$                                *\n"
    " * Project : $PROJECT$                                      *\n"
    " * Date    : $DATE$                                         *\n"
    " * Author  : $AUTHOR$                                       *\n"
    " ***********************************************************/\n";
const std::string kTodo = "// TODO($AUTHOR$, $DATE$): $ASKTOUSERWhat is left$\n";

std::vector<CommentTemplate> Templates() {
    return {{CommentKind::FunctionComment, "", kFunction, PromptMode::InLines},
            {CommentKind::FileComment, "", kHeader, PromptMode::InLines},
            {CommentKind::ChangeLogComment, "", std::string(), PromptMode::InLines},
            {CommentKind::ExtraTemplate, "TODO", kTodo, PromptMode::Plain}};
}

// Today's date and project differ on purpose from the 4 December 2002 and "Translator" that
// Written() puts into its comments, and the author differs once a test passes another one. A check
// that compared these without being asked would report a finding.
CheckToday Today(const std::string& author = "A. Writer") {
    CheckToday today;
    today.macroNames = {"$AUTHOR$"};
    today.macroValues = {author};
    today.hasDate = true;
    today.date = CalendarDate{3, 1, 2027};
    today.project = "Compiler";
    return today;
}

using Answers = std::vector<std::pair<std::string, std::string>>;

// A comment as the commands write it: the function comment for the
// declaration, else the template with those host texts.
std::string Written(const std::string& templateText, const std::string& declaration, const Answers& answers,
                    const std::string& name = "Parser.cpp", const std::string& fullName = "/src/Parser.cpp") {
    // The expander is given the addresses of the host, the clock and the prompt, so all three
    // stand in front of it and live until the expansion has returned.
    CFakeHostTexts host;
    host.documentName = name;
    host.documentFullName = fullName;
    host.projectName = "Translator";
    CFixedClock clock(CalendarDate{4, 12, 2002});
    CScriptedPrompt prompt(answers);
    CMacroExpander expander;
    expander.SetMacros({"$AUTHOR$"}, {"A. Writer"});
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    expander.SetUserPrompt(&prompt);
    if (!declaration.empty()) return expander.ExpandFunctionComment(templateText, declaration);
    return expander.Expand(templateText, PromptMode::InLines);
}

// The script of the prompts in the order they come: the purpose first, then one for each
// parameter. A label holds the parameter without its first word: "const char* pszText" is asked as
// "char* pszText", "int nLength" as "nLength", and a default value stays in the label.
const Answers kParseAnswers = {{"What :", "Parses one unit."},
                               {"char* pszText_ARGUMENT :", "the text"},
                               {"nLength_ARGUMENT :", "its length"},
                               {"bStrict = false_ARGUMENT :", "stop early"}};
const char kParse[] = "int Parse(const char* pszText, int nLength, bool bStrict = false);\n";

// The same name and path as Written()'s defaults, so a header written without them is up to date
// for this file.
const DocumentNames kParser{"Parser.cpp", "/src/Parser.cpp"};

// The count stands beside the findings so that a test can tell a text whose comments are all up to
// date from one in which no comment was recognised.
struct Checked {
    std::vector<StaleComment> stale;
    std::size_t comments = 0;
};

// Runs the check in its two steps: Comments() finds the templates' comments in the text, and
// Stale() compares those with the code and the file. Both get the same text and names.
Checked Check(const std::string& text, const CheckToday& today = Today(),
              const DocumentNames& names = kParser) {
    CCommentCheck check(Templates(), today);
    Checked checked;
    const std::vector<TextComment> comments = check.Comments(text, names);
    checked.comments = comments.size();
    checked.stale = check.Stale(text, names, comments);
    return checked;
}

}  // namespace

// The key is taken from the first line that is not blank, up to its first macro. Blanks at its end
// are dropped, those at its beginning stay, and a line that begins with a macro has an empty key.
TEST(CommentStarts, TheTextInFrontOfTheFirstLinesFirstMacro) {
    const struct Row {
        const char* templateText;
        const char* key;
    } rows[] = {
        {"/*****\n** $FILENAME$ **\n", "/*****"},
        {"// $ASKTOUSERWhat$\n// $FUNCTIONARGUMENT$\n", "//"},
        {"\r\n\r\n/**\r\n * @param $FUNCTIONARGUMENT$\r\n */\r\n", "/**"},
        {"$ASKTOUSERTitle$ ====\n", ""},
        {"   \n  // Note:   \n", "  // Note:"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.key, CCommentStarts::KeyOf(row.templateText)) << row.templateText;

    const CCommentStarts starts(Templates());
    const std::string border = kFunction.substr(0, kFunction.find('\n'));
    // Three candidates, of which two are starts. The border before the CR LF counts although a CR
    // follows it; the last one is indented by two blanks, which the key does not have, and is not
    // found.
    const std::string text = "int x;\n// TODO(A, B): c\n" + border + "\r\n  " + border + "\n";
    const std::vector<CCommentStarts::Start> found = starts.Find(text);
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ(7u, found[0].offset);
    EXPECT_EQ(std::vector<std::size_t>{3}, found[0].templates);
    // The box's first line: the function comment's and the file comment's.
    EXPECT_EQ((std::vector<std::size_t>{0, 1}), found[1].templates);
}

TEST(CommentCheck, AFreshCommentIsNoFinding) {
    // The function comment stands directly above its declaration, with no blank line between them;
    // the row "no declaration below" in the next test shows that one blank line is enough to part
    // them.
    const std::string text = "#include \"p.h\"\n\n" + Written(kFunction, kParse, kParseAnswers) + kParse +
                             Written(kHeader, "", {}) + Written(kTodo, "", {{"What is left :", "more"}});
    const Checked checked = Check(text);
    // Without this count the test would also pass if none of the comments were recognised.
    EXPECT_EQ(3u, checked.comments);
    EXPECT_TRUE(checked.stale.empty());
}

// Each row puts another declaration below the comment written for kParse. Arguments are matched by
// name and not by position: a renamed one is reported as one gone and one without a line, while
// swapped ones are neither, and only their order is reported. A changed type or default leaves the
// argument in place, so its row expects nothing gone.
TEST(CommentCheck, EachChangeOfTheDeclarationIsNamed) {
    const struct Row {
        const char* what;
        const char* declaration;
        const char* message;
        std::vector<std::string> gone;
    } rows[] = {
        {"a parameter added",
         "int Parse(const char* pszText, int nLength, bool bStrict = false, int nDepth);",
         "'nDepth' has no line",
         {}},
        {"one removed",
         "int Parse(const char* pszText, bool bStrict = false);",
         "'nLength' is gone",
         {"nLength"}},
        {"one renamed",
         "int Parse(const char* pszText, size_t cchText, bool bStrict = false);",
         "'nLength' is gone, 'cchText' has no line",
         {"nLength"}},
        {"two swapped",
         "int Parse(const char* pszText, bool bStrict = false, int nLength);",
         "the arguments stand in another order than in the declaration",
         {}},
        {"a type changed",
         "int Parse(const wchar_t* pszText, int nLength, bool bStrict = false);",
         "the line of 'pszText' reads 'char* pszText', the declaration 'wchar_t* pszText'",
         {}},
        {"a default changed",
         "int Parse(const char* pszText, int nLength, bool bStrict = true);",
         "the line of 'bStrict' reads 'bStrict = false', the declaration 'bStrict = true'",
         {}},
        {"no declaration below",
         "\nint Parse(const char* pszText, int nLength, bool bStrict = false);",
         "no declaration right below it",
         {"char* pszText", "nLength", "bStrict = false"}},
    };
    for (const Row& row : rows) {
        const std::string text = Written(kFunction, kParse, kParseAnswers) + row.declaration + "\n";
        const Checked checked = Check(text);
        ASSERT_EQ(1u, checked.stale.size()) << row.what;
        const Finding& finding = checked.stale[0].finding;
        EXPECT_EQ("function", finding.kind) << row.what;
        EXPECT_EQ(1, finding.line) << row.what;
        EXPECT_EQ(7, finding.endLine) << row.what;
        // With no declaration right below there is no function name to give, so that row's message
        // begins without "of 'Parse'". The comparison with a std::string makes it one of the
        // characters and not of the pointers.
        EXPECT_EQ(
            std::string(row.what == std::string("no declaration below") ? "function comment: "
                                                                        : "function comment of 'Parse': ") +
                row.message,
            finding.message)
            << row.what;
        std::vector<std::string> gone;
        for (const std::string& argument : checked.stale[0].gone) gone.push_back(argument);
        EXPECT_EQ(row.gone, gone) << row.what;
    }
}

// One declaration with three changes at once shows the order of the differences: the argument that
// is gone, the one that is new, then the one that reads otherwise, although pszText comes first in
// the declaration. A side that does not exist is an empty optional: "now" for a gone argument,
// "comment" for a new one.
TEST(CommentCheck, TheDifferencesSayWhatStoodAndWhatIsNow) {
    const std::string text = Written(kFunction, kParse, kParseAnswers) +
                             "int Parse(const wchar_t* pszText, size_t cchText, bool bStrict = false);\n";
    const Checked checked = Check(text);
    ASSERT_EQ(1u, checked.stale.size());
    const std::vector<Difference>& d = checked.stale[0].finding.differences;
    ASSERT_EQ(3u, d.size());
    EXPECT_EQ("argument", d[0].what);
    EXPECT_EQ("nLength", d[0].name);
    EXPECT_EQ(std::optional<std::string>("nLength"), d[0].comment);
    EXPECT_FALSE(d[0].now);
    EXPECT_EQ("cchText", d[1].name);
    EXPECT_FALSE(d[1].comment);
    EXPECT_EQ(std::optional<std::string>("cchText"), d[1].now);
    EXPECT_EQ("pszText", d[2].name);
    EXPECT_EQ(std::optional<std::string>("char* pszText"), d[2].comment);
    EXPECT_EQ(std::optional<std::string>("wchar_t* pszText"), d[2].now);
}

// The new path is in another directory, so the name and the path differ separately, and both go
// into the one finding of the comment.
TEST(CommentCheck, AFileCommentFollowsTheFilesNameAndPath) {
    const std::string header = Written(kHeader, "", {});
    const Checked renamed = Check(header, Today(), DocumentNames{"Lexer.cpp", "/src/lex/Lexer.cpp"});
    ASSERT_EQ(1u, renamed.stale.size());
    EXPECT_EQ("file", renamed.stale[0].finding.kind);
    EXPECT_EQ(
        "file comment: the file name 'Parser.cpp' is now 'Lexer.cpp', the path '/src/Parser.cpp' is now "
        "'/src/lex/Lexer.cpp'",
        renamed.stale[0].finding.message);
    // Without a file there is nothing to compare with.
    EXPECT_TRUE(Check(header, Today(), DocumentNames{}).stale.empty());
}

TEST(CommentCheck, TheMomentTheProjectAndTheMacrosOnlyWhenAsked) {
    const std::string text = Written(kHeader, "", {}) + Written(kTodo, "", {{"What is left :", "more"}});
    // Another day, another project, another author: nothing of the code or the file.
    EXPECT_TRUE(Check(text, Today("B. Reader")).stale.empty());

    CheckToday today = Today("B. Reader");
    today.also.date = true;
    today.also.project = true;
    today.also.macros = true;
    const Checked checked = Check(text, today);
    ASSERT_EQ(2u, checked.stale.size());
    EXPECT_EQ(
        "file comment: the project 'Translator' is now 'Compiler', the date '04/12/2002' is now "
        "'03/01/2027', $AUTHOR$ 'A. Writer' is now 'B. Reader'",
        checked.stale[0].finding.message);
    EXPECT_EQ("template", checked.stale[1].finding.kind);
    EXPECT_EQ("TODO", checked.stale[1].finding.templateName);
    EXPECT_EQ(
        "template 'TODO': the date '04/12/2002' is now '03/01/2027', $AUTHOR$ 'A. Writer' is now 'B. Reader'",
        checked.stale[1].finding.message);
}

TEST(CommentCheck, TheRewriteChangesWhatIsComparedAndKeepsTheRest) {
    // Renamed, while Macro.txt has another author and another day has come:
    // only the name and the path are written again.
    const std::string header = Written(kHeader, "", {});
    const DocumentNames lexer{"Lexer.cpp", "/src/Lexer.cpp"};
    // "B. Reader" is today's author, but no switch of "also" is set, so the header is stale for
    // its name and path alone.
    CCommentCheck check(Templates(), Today("B. Reader"));
    const std::vector<TextComment> comments = check.Comments(header, lexer);
    const std::vector<StaleComment> stale = check.Stale(header, lexer, comments);
    ASSERT_EQ(1u, stale.size());
    // No prompt is needed: the header template asks nothing, and the values that are kept come
    // from the comment itself.
    const std::string rewritten = check.Rewrite(stale[0], lexer, nullptr, CCommentUpdate::GivenAnswers());
    // The expected text is written with the old author, date and project. Had the rewrite taken
    // any of them from today, the bytes would differ.
    EXPECT_TRUE(SameBytes(Written(kHeader, "", {}, "Lexer.cpp", "/src/Lexer.cpp"), rewritten));

    // A new argument's description comes from the prompt; the others stay.
    const std::string function = Written(kFunction, kParse, kParseAnswers);
    const std::string declaration =
        "int Parse(const char* pszText, int nLength, int nDepth, bool bStrict = false);\n";
    const std::vector<TextComment> found = check.Comments(function + declaration, kParser);
    const std::vector<StaleComment> added = check.Stale(function + declaration, kParser, found);
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(std::vector<std::string>{"nDepth"}, added[0].added);
    // The script holds only the new argument's answer. The other descriptions and the purpose have
    // to be taken from the old comment.
    CScriptedPrompt prompt(Answers{{"nDepth_ARGUMENT :", "how deep"}});
    std::vector<std::string> asked;
    const std::string written =
        check.Rewrite(added[0], kParser, &prompt, CCommentUpdate::GivenAnswers(), &asked);
    Answers answers = kParseAnswers;
    // The script is in the order of the questions: the purpose, pszText and nLength are entries 0
    // to 2, so nDepth goes in at 3, in front of bStrict, as in the declaration.
    answers.insert(answers.begin() + 3, {"nDepth_ARGUMENT :", "how deep"});
    EXPECT_TRUE(SameBytes(Written(kFunction, declaration, answers), written));
    // Exactly one question, recorded without the " :" that the prompt's own label ends with.
    EXPECT_EQ(std::vector<std::string>{"nDepth_ARGUMENT"}, asked);
}

TEST(CommentCheck, CrLfLinesAreReadAndKept) {
    // The whole text is converted, the declaration too, so the comment has to be recognised and
    // its declaration read with a CR before each line feed. The declaration has lost bStrict,
    // which makes the comment stale.
    const std::string text = text::ConvertLineEnds(
        Written(kFunction, kParse, kParseAnswers) + "int Parse(const char* pszText, int nLength);\n", "\r\n");
    CCommentCheck check(Templates(), Today());
    const std::vector<TextComment> comments = check.Comments(text, kParser);
    const std::vector<StaleComment> stale = check.Stale(text, kParser, comments);
    ASSERT_EQ(1u, stale.size());
    EXPECT_EQ("function comment of 'Parse': 'bStrict' is gone", stale[0].finding.message);
    const std::string written = check.Rewrite(stale[0], kParser, nullptr, CCommentUpdate::GivenAnswers());
    EXPECT_EQ(std::string::npos, text::ConvertLineEnds(written, "\n").find("bStrict"));
    // Converting to CR LF changes nothing only if each line already ends so; a bare line feed in
    // the rewritten comment would make the two differ.
    EXPECT_EQ(written, text::ConvertLineEnds(written, "\r\n"));
}

TEST(CommentCheck, MissingFunctionComments) {
    const std::string text = "namespace n {\n" + Written(kFunction, kParse, kParseAnswers) + kParse +
                             "class C {\n    void Run(int a);\n};\n}\n";
    CCommentCheck check(Templates(), Today());
    // Missing() is given the comments already found, which is how Parse, with its comment right
    // above, is left out. Run stands inside a class inside a namespace and is still seen.
    const std::vector<Finding> missing = check.Missing(text, check.Comments(text, kParser));
    ASSERT_EQ(1u, missing.size());
    EXPECT_EQ("missing", missing[0].kind);
    EXPECT_EQ("Run", missing[0].function);
    EXPECT_EQ(11, missing[0].line);
    EXPECT_EQ("'Run' has no function comment", missing[0].message);
}
