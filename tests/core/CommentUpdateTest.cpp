// Re-sync: a recognised comment written again with today's values and what
// stood in it, asking only what is new; and which template made a comment.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/CFakeHostTexts.h"
#include "CScriptedPrompt.h"
#include "TestSupport.h"
#include "macros/ArgumentList.h"
#include "clock/CFixedClock.h"
#include "comments/CCommentRecogniser.h"
#include "comments/CCommentUpdate.h"
#include "macros/CMacroExpander.h"
#include "comments/CCommentFinder.h"
#include "templates/CTemplateFile.h"
#include "tests/support/CTempDirectory.h"
#include "tests/support/GoldenCases.h"
#include "text/TextOps.h"

using coretest::SameBytes;

namespace {

using Script = std::vector<std::pair<std::string, std::string>>;

// Every line 38 characters and a line feed.
const std::string kHeader =
    "/**************************************\n"
    "** File    : $FILENAME$              **\n"
    "** Project : $PROJECT$               **\n"
    "** Date    : $DATE$                  **\n"
    "** Purpose : $ASKTOUSERPurpose$      **\n"
    "** Author  : $AUTHOR$                **\n"
    "***************************************/\n";

// What kHeader gives with the default values of Today and a date of its own. The purpose is one
// answer of 40 characters: it breaks after 22 of them, inside the word "builds", and goes on under
// its own column. One template line thus stands as two here, which the recogniser must join again
// before the comment can be written anew.
const std::string kWritten =
    "/**************************************\n"
    "** File    : Parser.cpp              **\n"
    "** Project : Translator              **\n"
    "** Date    : 04/12/2002              **\n"
    "** Purpose : Reads tokens and build  **\n"
    "**           s the syntax tree.      **\n"
    "** Author  : A. Writer                **\n"
    "***************************************/\n";

// The values an update works with. The defaults agree with kWritten in all but the date, so a test
// changes just the field it is about, and a difference in the output comes from that field.
struct Today {
    std::string name = "Parser.cpp";
    std::string fullName = "C:\\Work\\Parser.cpp";
    std::string project = "Translator";
    // Later than the 04/12/2002 in kWritten, so that a date renewed by mistake shows up. The three
    // numbers print in the order given, as 01/02/2025.
    CFixedClock clock{CalendarDate{1, 2, 2025}};
    // Runs parallel to macroValues: the name at an index belongs to the value at the same index,
    // so the two must grow together.
    std::vector<std::string> macroNames{"$AUTHOR$"};
    std::vector<std::string> macroValues{"A. Writer"};
};

// What one call of Update gave. If recognised is false the other fields are still empty, so a test
// that expects no questions or no dropped arguments must check recognised first, or it would pass
// without a comment having been written.
struct Written {
    bool recognised = false;
    std::string text;
    std::vector<std::string> asked;
    std::vector<std::string> dropped;
};

// Recognises the comment at the start of the text and writes it again; a
// function comment is followed by today's declaration.
Written Update(const std::string& templateText, const std::string& comment, Today& today,
               const Script& answers = {}, bool todaysDate = false,
               const std::string& declaration = std::string()) {
    // The host serves the writing and the hints further down serve the reading. Both are filled
    // from the same Today, so the two halves see the same names.
    CFakeHostTexts host;
    host.documentName = today.name;
    host.documentFullName = today.fullName;
    host.projectName = today.project;
    CScriptedPrompt prompt(answers);
    CMacroExpander expander;
    expander.SetMacros(today.macroNames, today.macroValues);

    Written written;
    // Gets the same macro lists as the expander above, so that a name such as $AUTHOR$ is known
    // both when the old comment is read and when the new one is written.
    CCommentRecogniser recogniser(today.macroNames, today.macroValues);
    recogniser.SetHostHints(today.name, today.fullName, std::string(), today.project);
    RecognisedComment found;
    // The comment is followed by a line of code, as it would be in a source file. Without a
    // declaration "int Parse()" stands in for it here, while Write below is still handed the empty
    // string, so a file comment is not written as one for a function.
    written.recognised = recogniser.Recognise(
        templateText, comment + (declaration.empty() ? "int Parse()" : declaration) + ";\n",
        PromptMode::InLines, found);
    if (!written.recognised) return written;
    // Host, prompt and clock are passed by address. They are declared before the update object and
    // so outlive it.
    CCommentUpdate update(expander, &host, &prompt, &today.clock);
    UpdateSettings settings;
    settings.renewDate = todaysDate;
    update.UseSettings(settings);
    written.text = update.Write(templateText, PromptMode::InLines, found, declaration);
    // Read after Write, since the questions are put while the comment is being written.
    written.asked = prompt.Asked();
    written.dropped = update.DroppedArguments();
    return written;
}

// Replaces the first occurrence and leaves later ones alone. A piece that is not there fails the
// test and gives the text back unchanged. The check is an EXPECT because the fatal ASSERT of
// GoogleTest works in functions returning void alone; hence the second test of the position, as
// replace would throw on npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The strictest form of the round trip: the wrapped purpose has to be joined and broken again at
// the same character, the padding must come out alike, and the date of 2002 must survive a clock
// that says 2025.
TEST(CommentUpdate, UnchangedValuesGiveTheSameBytesAndAskNothing) {
    Today today;
    const Written w = Update(kHeader, kWritten, today);
    ASSERT_TRUE(w.recognised);
    EXPECT_TRUE(SameBytes(kWritten, w.text));
    EXPECT_TRUE(w.asked.empty());
}

// Each row changes one value of today and names the piece of kWritten that should differ. The
// pieces carry blanks to keep the border in its column: "Parser.cpp" with 4 blanks and "Lexer.cpp"
// with 5 are both 14 characters. An empty piece stands for no change at all.
TEST(CommentUpdate, TodaysValuesTakeThePlaceOfTheOldOnes) {
    struct Row {
        const char* what;
        void (*change)(Today&);
        std::string from, to;
    } rows[] = {
        {"the document was renamed", [](Today& t) { t.name = "Lexer.cpp"; }, "Parser.cpp    ",
         "Lexer.cpp     "},
        {"the project was renamed", [](Today& t) { t.project = "Compiler"; }, "Translator", "Compiler  "},
        {"Macro.txt has another author", [](Today& t) { t.macroValues[0] = "B. Reader"; }, "A. Writer",
         "B. Reader"},
        // Where today has no project, the one that stood stays.
        {"no project today", [](Today& t) { t.project.clear(); }, "", ""},
    };
    for (const Row& row : rows) {
        // Made anew for each row, so that the change of one row does not reach the next.
        Today today;
        row.change(today);
        const Written w = Update(kHeader, kWritten, today);
        ASSERT_TRUE(w.recognised) << row.what;
        const std::string expected = row.from.empty() ? kWritten : Replaced(kWritten, row.from, row.to);
        EXPECT_TRUE(SameBytes(expected, w.text)) << row.what;
        EXPECT_TRUE(w.asked.empty()) << row.what;
    }
}

// The clock says 2025 in both calls. The first leaves renewDate false and keeps the old date, the
// second sets it and gets today's. The empty braces are the script of answers, as no question is
// expected.
TEST(CommentUpdate, DateStaysUnlessTodaysIsAskedFor) {
    Today today;
    EXPECT_TRUE(SameBytes(kWritten, Update(kHeader, kWritten, today).text));
    EXPECT_TRUE(SameBytes(Replaced(kWritten, "04/12/2002", "01/02/2025"),
                          Update(kHeader, kWritten, today, {}, true).text));
}

TEST(CommentUpdate, PromptTheTemplateGainedIsAskedAlone) {
    // The new line has the width of the others: the prompt takes 22 characters and 2 blanks
    // follow, and in the result "C. Checker" takes 10 with 14 blanks after it.
    const std::string gained =
        Replaced(kHeader, "** Author  : $AUTHOR$                **\n",
                 "** Author  : $AUTHOR$                **\n** Review  : $ASKTOUSERReviewed by$  **\n");
    Today today;
    // The comment is still recognised although it lacks a line that the template has. The purpose
    // is taken from the old text, so the script holds an answer for the new prompt alone. The
    // question is the prompt's text with " :" after it.
    const Written w = Update(gained, kWritten, today, {{"Reviewed by :", "C. Checker"}});
    ASSERT_TRUE(w.recognised);
    EXPECT_EQ(w.asked, (std::vector<std::string>{"Reviewed by :"}));
    EXPECT_TRUE(SameBytes(Replaced(kWritten, "***************************************/\n",
                                   "** Review  : C. Checker              **\n"
                                   "***************************************/\n"),
                          w.text));
}

TEST(CommentUpdate, LineEndsAndStrippedBlanksOfTheCommentStay) {
    Today today;
    // The template keeps its plain line feeds, so a carriage return in the result can come from
    // the old comment alone.
    const std::string crLf = text::ConvertLineEnds(kWritten, "\r\n");
    EXPECT_TRUE(SameBytes(crLf, Update(kHeader, crLf, today).text));
    // Lines that end each in their own way, as a merge may leave them, keep them.
    for (const std::string& mixed :
         {Replaced(kWritten, "Translator              **\n", "Translator              **\r\n"),
          Replaced(crLf, "Translator              **\r\n", "Translator              **\n")}) {
        // The first text has one CR LF among line feeds, the second one line feed among CR LFs.
        // Both must come back as they were, so the line ends have to be kept line by line and not
        // as one setting for the whole comment.
        EXPECT_TRUE(SameBytes(mixed, Update(kHeader, mixed, today).text));
    }
    // Where the comment gains a line, its lines take the line end most of them have.
    const std::string gained =
        Replaced(kHeader, "***************************************/\n",
                 "** Review  : $ASKTOUSERReviewed by$  **\n***************************************/\n");
    // Seven of the eight lines end in CR LF and the project's line in a bare line feed. With the
    // review line added, the expected text is built from crLf, so the project's line changes to CR
    // LF too.
    const std::string mostlyCrLf =
        Replaced(crLf, "Translator              **\r\n", "Translator              **\n");
    EXPECT_TRUE(SameBytes(
        Replaced(crLf, "***************************************/\r\n",
                 "** Review  : C. Checker              **\r\n***************************************/\r\n"),
        Update(gained, mostlyCrLf, today, {{"Reviewed by :", "C. Checker"}}).text));

    // This template has no right border, and blanks stand after its prompts. The comment below has
    // lost such blanks, as an editor that trims lines would leave it; it must still be recognised
    // and must not get them back.
    const std::string open = "/*\n * File : $FILENAME$        \n * What : $ASKTOUSERWhat$        \n */\n";
    const std::string openWritten = "/*\n * File : Parser.cpp\n * What : parses\n */\n";
    const Written w = Update(open, openWritten, today);
    ASSERT_TRUE(w.recognised);
    EXPECT_TRUE(SameBytes(openWritten, w.text));
}

TEST(CommentUpdate, AnswerBeforeTodaysValueOnlyBlanksApartKeepsItsWords) {
    // The answer wraps. Read as "Reads tokens from the" and a document named
    // "input buff Parser.cpp", the comment gives the same bytes, but would be
    // written again without the words that the name lost to today's.
    const std::string line = "** $ASKTOUSERPurpose$ $FILENAME$     **\n";
    // The comment is made by the expander instead of being spelled out, so the test does not
    // depend on where the answer wraps. The document's name is the same as the default in Today:
    // no value has changed, and any difference in the result comes from a wrong reading of the old
    // text.
    CFakeHostTexts host;
    host.documentName = "Parser.cpp";
    CScriptedPrompt prompt(Script{{"Purpose :", "Reads tokens from the input buffer"}});
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetUserPrompt(&prompt);
    const std::string made = expander.Expand(line, PromptMode::InLines);
    Today today;
    const Written w = Update(line, made, today);
    ASSERT_TRUE(w.recognised);
    EXPECT_TRUE(SameBytes(made, w.text));
}

TEST(CommentUpdate, TodaysValueThatTheNextOneCouldShareKeepsItsWords) {
    // The document has no name. Read as a shorter project and a document
    // named with the project's last words, the comment gives the same bytes,
    // but would be written again with today's project and that name after it.
    const std::string line = "// Review of $PROJECT$ $FILENAME$ on $DATE$ by R. Writer, Toolset\n";
    // Only the project is set, so the file name leaves an empty place between two blanks. The
    // wrong reading would be the project "Loop in every branch of the" with a document "parser";
    // as today has no name to replace that one, the word would stand twice in the result.
    CFakeHostTexts host;
    host.projectName = "Loop in every branch of the parser";
    CFixedClock clock{CalendarDate{4, 12, 2002}};
    CMacroExpander expander;
    expander.SetHostAccess(&host);
    expander.SetClock(&clock);
    const std::string made = expander.Expand(line, PromptMode::InLines);
    Today today;
    // Both names go, to match the host the comment was made with. The clock of Today still says
    // 2025, but the date is not to be renewed, so the one of 2002 must stay.
    today.name.clear();
    today.fullName.clear();
    today.project = host.projectName;
    const Written w = Update(line, made, today);
    ASSERT_TRUE(w.recognised);
    EXPECT_TRUE(SameBytes(made, w.text));
}

TEST(CommentUpdate, BoxEditedByHandIsNotRecognised) {
    Today today;
    // The misspelt word is as long as the right one, so the widths still agree and the letters of
    // the template's own text decide.
    EXPECT_FALSE(Update(kHeader, Replaced(kWritten, "** Project :", "** Projekt :"), today).recognised);
    // One blank less moves the right border one column to the left. The wording is intact, so this
    // shows that the padding counts as well.
    EXPECT_FALSE(
        Update(kHeader, Replaced(kWritten, "Translator              **", "Translator             **"), today)
            .recognised);
    // A line lost that holds no prompt.
    EXPECT_FALSE(Update(kHeader, Replaced(kWritten, "** Project : Translator              **\n", ""), today)
                     .recognised);
}

// ---- Function comments -------------------------------------------------

const std::string kDeclaration = "int Parse(const char* pszText, int nLength, bool bStrict = false)";

// The old comment and the expected one are both made from this text, so the tests compare two ways
// to the same result and do not depend on the look of the box.
std::string FunctionTemplate() {
    return coretest::ReadBytes(testsupport::SourcePath("tests/core/cases/function_box/template.txt"));
}

// Descriptions by parameter name, and the return value's under "return".
using Descriptions = std::map<std::string, std::string>;

// The keys are bare parameter names, without type or default, so the same entry serves after a
// type has changed. "return" cannot clash with a parameter, being a keyword of the language.
const Descriptions kDescribed = {{"pszText", "text to parse"},
                                 {"nLength", "number of characters"},
                                 {"bStrict", "stop at the first error"},
                                 {"return", "count of tokens read"}};

// The comment as the engine writes it at first for the declaration.
std::string Made(const std::string& declaration, const Descriptions& descriptions) {
    // The script follows the order of the declaration, with the return value last. The question
    // drops the first word of the argument: "const char* pszText" asks "char* pszText_ARGUMENT :"
    // and "int nLength" asks "nLength_ARGUMENT :". A parameter missing from the map makes at()
    // throw, so each one needs a description.
    Script script;
    for (const std::string& argument : arglist::ParseArguments(declaration))
        script.emplace_back(arglist::PromptTextFor(argument) + " :",
                            descriptions.at(arglist::IdentifierOf(argument)));
    script.emplace_back("Return value :", descriptions.at("return"));
    CScriptedPrompt prompt(script);
    CMacroExpander expander;
    expander.SetUserPrompt(&prompt);
    const std::string made = expander.ExpandFunctionComment(FunctionTemplate(), declaration);
    // Makes sure that as many questions were put as answers were prepared; otherwise the text
    // returned would be a poor standard to compare with.
    EXPECT_EQ(prompt.Asked().size(), script.size());
    return made;
}

// The rule tested: a comment brought up to date equals one made afresh for the new declaration.
// Known descriptions move with their names, new parameters are asked, and those that are gone are
// reported. A renamed parameter counts as one gone and one new, even in the same position.
TEST(CommentUpdate, FunctionCommentFollowsItsDeclaration) {
    // The asked list serves twice, as the answers for the prompt and as the exact questions
    // expected, in order. The dropped list names the arguments in the prompt's form but without
    // its suffix, as in "char* pszText".
    struct Row {
        const char* what;
        std::string declaration;
        Script asked;  // with the answers given
        std::vector<std::string> dropped;
    } rows[] = {
        {"nothing changed", kDeclaration, {}, {}},
        {"an argument added",
         "int Parse(const char* pszText, int nLength, bool bStrict = false, int nDepth = 0)",
         {{"nDepth = 0_ARGUMENT :", "how deep nested blocks are read"}},
         {}},
        {"an argument removed", "int Parse(const char* pszText, bool bStrict = false)", {}, {"nLength"}},
        {"the arguments reordered", "int Parse(int nLength, bool bStrict, const char* pszText)", {}, {}},
        // A description goes with the parameter's name, whatever its type or default.
        {"types and a default changed",
         "int Parse(const wchar_t* pszText, size_t nLength, bool bStrict = true)",
         {},
         {}},
        {"an argument renamed",
         "int Parse(const char* pszSource, int nLength, bool bStrict = false)",
         {{"char* pszSource_ARGUMENT :", "text to parse"}},
         {"char* pszText"}},
        {"no arguments left", "int Parse()", {}, {"char* pszText", "nLength", "bStrict = false"}},
        // The description too long for its line, wrapped under its column.
        {"an argument with a long description added",
         "int Parse(const char* pszText, int nLength, bool bStrict = false, const char* pszEnds = nullptr)",
         {{"char* pszEnds = nullptr_ARGUMENT :",
           "characters that end a statement, or none for the usual ones"}},
         {}},
        // "A  : " alone wider than the room: the line grows past the border.
        {"an argument wider than its line added",
         "int Parse(const char* pszText, int nLength, bool bStrict = false, "
         "const std::vector<std::string>& aReservedWordsOfTheLanguage = {})",
         {{"std::vector<std::string>& aReservedWordsOfTheLanguage = {}_ARGUMENT :",
           "words that are never read as names, in the order the grammar lists them"}},
         {}},
    };
    for (const Row& row : rows) {
        Today today;
        // Each row starts from the comment for kDeclaration, so the rows do not depend on each
        // other.
        const Written w = Update(FunctionTemplate(), Made(kDeclaration, kDescribed), today, row.asked, false,
                                 row.declaration);
        ASSERT_TRUE(w.recognised) << row.what;
        // Holds the descriptions for all rows at once. Made looks up just the parameters of the
        // declaration it gets, so the entries meant for other rows do no harm.
        Descriptions descriptions = kDescribed;
        descriptions["pszSource"] = "text to parse";
        descriptions["nDepth"] = "how deep nested blocks are read";
        descriptions["pszEnds"] = "characters that end a statement, or none for the usual ones";
        descriptions["aReservedWordsOfTheLanguage"] =
            "words that are never read as names, in the order the grammar lists them";
        EXPECT_TRUE(SameBytes(Made(row.declaration, descriptions), w.text)) << row.what;
        std::vector<std::string> asked;
        for (const auto& question : row.asked) asked.push_back(question.first);
        EXPECT_EQ(w.asked, asked) << row.what;
        EXPECT_EQ(w.dropped, row.dropped) << row.what;
    }
}

// A comment written for a function that had no arguments gets them all asked.
TEST(CommentUpdate, FunctionThatGainedItsFirstArguments) {
    Today today;
    // The old comment describes the return value alone. That text must be carried over, so three
    // questions come and not four.
    const Written w = Update(FunctionTemplate(), Made("int Parse()", kDescribed), today,
                             {{"char* pszText_ARGUMENT :", "text to parse"},
                              {"nLength_ARGUMENT :", "number of characters"},
                              {"bStrict = false_ARGUMENT :", "stop at the first error"}},
                             false, kDeclaration);
    ASSERT_TRUE(w.recognised);
    EXPECT_TRUE(SameBytes(Made(kDeclaration, kDescribed), w.text));
    EXPECT_EQ(w.asked.size(), 3u);
    EXPECT_TRUE(w.dropped.empty());
}

// ---- Which template made it --------------------------------------------

const char kTemplates[] =
    "[FILE COMMENT]/* $FILENAME$ : $ASKTOUSERPurpose$ */\n[~FILE COMMENT]\n"
    "[CHANGELOG COMMENT]// $DATE$ : $ASKTOUSERWhat changed$\n[~CHANGELOG COMMENT]\n"
    "[ANOTHER_TEMPL_TODO]// TODO($AUTHOR$): $ASKTOUSERWhat is left$\n[~ANOTHER_TEMPL_TODO]\n";

TEST(CommentFinder, TellsWhichTemplateMadeTheComment) {
    CTempDirectory dir;
    coretest::WriteBytes(dir.File("CommTemp.txt"), kTemplates);
    CTemplateFile templates;
    templates.SetDirectory(dir.Path());
    ASSERT_EQ(templates.Load("CommTemp.txt"), ReadStatus::Read);
    const CCommentRecogniser recogniser({"$AUTHOR$"}, {"A. Writer"});
    const CCommentFinder finder(CCommentFinder::TemplatesOf(templates), recogniser);

    // In the first row "reads tokens" has 12 characters and the prompt 18, so 6 blanks of padding
    // and the template's own blank stand before the end of the comment. The second row has that
    // one blank alone and is refused. The kind is the text that Describe gives.
    struct Row {
        std::string text;
        bool found;
        std::string kind;
        std::size_t start;
    } rows[] = {
        // The answer is padded to its prompt's width.
        {"/* Parser.cpp : reads tokens       */\nint x;\n", true, "file comment", 0},
        {"/* Parser.cpp : reads tokens */\nint x;\n", false, "", 0},
        {"// 04/12/2002 : renamed Parse\n", true, "change-log comment", 0},
        {"// TODO(B. Reader): the error path\n", true, "template 'TODO'", 0},
        {"int x; // not a comment of ours\n", false, "", 0},
    };
    for (const Row& row : rows) {
        const CommentVerdict found = finder.FindAtStart(row.text);
        ASSERT_EQ(found.kind == CommentVerdict::Kind::Found, row.found) << row.text;
        if (!row.found) continue;
        EXPECT_EQ(found.comment.source.Describe(), row.kind);
        EXPECT_EQ(found.comment.start, row.start);
    }
    const std::string file = "#include <x>\n// 04/12/2002 : renamed Parse\nint Parse();\n";
    // The place given is the start of the declaration, and the comment ends right before it. Asked
    // again at the start of the comment itself, the search meets the include line and finds
    // nothing.
    const CommentVerdict above = finder.FindAbove(file, file.find("int"));
    ASSERT_EQ(above.kind, CommentVerdict::Kind::Found);
    EXPECT_EQ(above.comment.source.Describe(), "change-log comment");
    EXPECT_EQ(above.comment.start, file.find("//"));
    EXPECT_EQ(finder.FindAbove(file, file.find("//")).kind, CommentVerdict::Kind::None);
}

// A line of nothing but a prompt reads any line: where another template reads
// as much, the one whose own text takes more of it made the comment.
TEST(CommentFinder, OfTwoThatReadAsMuchTheOneWithMoreOfItsOwnText) {
    const CCommentRecogniser recogniser({}, {});
    // Fits any text after the slashes, so it reads the file comment below as well. Of its own it
    // has just "// ", while the other template also has the ": " after the name.
    const CommentTemplate function{CommentKind::FunctionComment, "", "// $ASKTOUSERWhat it does$\n",
                                   PromptMode::InLines};
    const CommentTemplate file{CommentKind::FileComment, "", "// $FILENAME$: $ASKTOUSERPurpose$\n",
                               PromptMode::InLines};
    for (const auto& order :
         {std::vector<CommentTemplate>{function, file}, std::vector<CommentTemplate>{file, function}}) {
        // Run with the templates in both orders, so that a finder that simply takes the first
        // match would fail one of the two.
        const CCommentFinder finder(order, recogniser);
        // "m.c" is padded to the 10 characters of $FILENAME$, which puts the colon where the file
        // template wants it. The second text has no colon, and the function template alone can
        // read it.
        const CommentVerdict header = finder.FindAtStart("// m.c       : tests\nint x;\n");
        ASSERT_EQ(header.kind, CommentVerdict::Kind::Found);
        EXPECT_EQ(header.comment.source.Describe(), "file comment");
        const CommentVerdict other = finder.FindAtStart("// adds two numbers\nint x;\n");
        ASSERT_EQ(other.kind, CommentVerdict::Kind::Found);
        EXPECT_EQ(other.comment.source.Describe(), "function comment");
    }
}

// A borderless function template and a plain one of two free lines: the
// comment is taken where it starts and whole, never a part of it; lines
// inside a comment begin none; two readings that overlap leave both.
TEST(CommentFinder, TakesTheWholeCommentOrNone) {
    const std::string function = "// $ASKTOUSERWhat$\n// $FUNCTIONARGUMENT$\n";
    CScriptedPrompt prompt({{"What :", "does x"}, {"a_ARGUMENT :", "da"}, {"b_ARGUMENT :", "db"}});
    CMacroExpander expander;
    expander.SetUserPrompt(&prompt);
    const std::string comment = expander.ExpandFunctionComment(function, "int f(int a, int b);");
    const std::string declaration = "int f(int a, int b);\n";
    const CCommentRecogniser recogniser({}, {});
    const CommentTemplate functionTemplate{CommentKind::FunctionComment, "", function, PromptMode::InLines};
    // Reads any two neighbouring comment lines, so it can claim the line above the function
    // comment together with that comment's first line.
    const CommentTemplate twoLines{CommentKind::ExtraTemplate, "Note", "// $ASKTOUSERA$\n// $ASKTOUSERB$\n",
                                   PromptMode::Plain};
    const CCommentFinder alone({functionTemplate}, recogniser);
    const CCommentFinder both({functionTemplate, twoLines}, recogniser);
    const auto lineStart = [](const std::string& text, int line) {
        std::size_t at = 0;
        for (int k = 1; k < line; ++k) at = text.find('\n', at) + 1;
        return at;
    };
    using Kind = CommentVerdict::Kind;
    const std::string other = "// Section: parsing\n";
    const struct Row {
        const char* what;
        const CCommentFinder& finder;
        std::string text;
        int line;    // where the search is
        bool above;  // the comment that ends there, else the one that begins there
        Kind kind;
        int firstLine;  // of the comment found, or of the reading that rivals it
    } rows[] = {
        {"above the declaration", alone, comment + declaration, 5, true, Kind::Found, 1},
        {"below another comment line", alone, other + comment + declaration, 6, true, Kind::Found, 2},
        {"at its start", alone, other + comment + declaration, 2, false, Kind::Found, 2},
        {"above a line inside it", alone, comment + declaration, 3, true, Kind::Inside, 1},
        {"at a line inside it", alone, other + comment + declaration, 4, false, Kind::Inside, 2},
        {"two readings that overlap", both, other + comment + declaration, 6, true, Kind::Overlapping, 1},
    };
    for (const Row& row : rows) {
        const std::size_t place = lineStart(row.text, row.line);
        const CommentVerdict verdict = row.above ? row.finder.FindAbove(row.text, place)
                                                 : row.finder.ReadingsAround(row.text, place)->At();
        ASSERT_EQ(verdict.kind, row.kind) << row.what;
        // A comment that was found is in one field of the verdict, and the reading that stands in
        // the way, for Inside and Overlapping, is in the other.
        const FoundComment& shown = row.kind == Kind::Found ? verdict.comment : verdict.rival;
        EXPECT_EQ(shown.start, lineStart(row.text, row.firstLine)) << row.what;
        if (row.kind == Kind::Found) {
            // The start alone would not show a reading that stops early, so the length is compared
            // with the whole comment as it was made.
            EXPECT_EQ(shown.comment.length, comment.size()) << row.what;
        }
    }
}

}  // namespace
