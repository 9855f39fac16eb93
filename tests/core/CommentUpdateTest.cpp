// Re-sync: a recognised comment written again with today's values and what
// stood in it, asking only what is new; and which template made a comment.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CFakeHostTexts.h"
#include "CScriptedPrompt.h"
#include "TestSupport.h"
#include "macros/CFixedClock.h"
#include "macros/CCommentRecogniser.h"
#include "macros/CCommentUpdate.h"
#include "macros/CMacroExpander.h"
#include "templates/CCommentFinder.h"
#include "templates/CTemplateFile.h"
#include "tests/support/CTempDirectory.h"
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

const std::string kWritten =
    "/**************************************\n"
    "** File    : Parser.cpp              **\n"
    "** Project : Translator              **\n"
    "** Date    : 04/12/2002              **\n"
    "** Purpose : Reads tokens and build  **\n"
    "**           s the syntax tree.      **\n"
    "** Author  : A. Writer                **\n"
    "***************************************/\n";

struct Today {
    std::string name = "Parser.cpp";
    std::string fullName = "C:\\Work\\Parser.cpp";
    std::string project = "Translator";
    CFixedClock clock{CalendarDate{1, 2, 2025}};
    std::vector<std::string> macroNames{"$AUTHOR$"};
    std::vector<std::string> macroValues{"A. Writer"};
};

struct Written {
    bool recognised = false;
    std::string text;
    std::vector<std::string> asked;
};

// Recognises the comment at the start of the text and writes it again.
Written Update(const std::string& templateText, const std::string& comment, Today& today,
               const Script& answers = {}, bool todaysDate = false) {
    CFakeHostTexts host;
    host.documentName = today.name;
    host.documentFullName = today.fullName;
    host.projectName = today.project;
    CScriptedPrompt prompt(answers);
    CMacroExpander expander;
    expander.SetMacros(today.macroNames, today.macroValues);

    Written written;
    CCommentRecogniser recogniser(today.macroNames, today.macroValues);
    RecognisedComment found;
    written.recognised =
        recogniser.Recognise(templateText, comment + "int Parse();\n", PromptMode::InLines, found);
    if (!written.recognised) return written;
    CCommentUpdate update(expander, &host, &prompt, &today.clock);
    update.UseTodaysDate(todaysDate);
    written.text = update.Write(templateText, PromptMode::InLines, found, std::string());
    written.asked = prompt.Asked();
    return written;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(CommentUpdate, UnchangedValuesGiveTheSameBytesAndAskNothing) {
    Today today;
    const Written w = Update(kHeader, kWritten, today);
    ASSERT_TRUE(w.recognised);
    EXPECT_TRUE(SameBytes(kWritten, w.text));
    EXPECT_TRUE(w.asked.empty());
}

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
        Today today;
        row.change(today);
        const Written w = Update(kHeader, kWritten, today);
        ASSERT_TRUE(w.recognised) << row.what;
        const std::string expected = row.from.empty() ? kWritten : Replaced(kWritten, row.from, row.to);
        EXPECT_TRUE(SameBytes(expected, w.text)) << row.what;
        EXPECT_TRUE(w.asked.empty()) << row.what;
    }
}

TEST(CommentUpdate, DateStaysUnlessTodaysIsAskedFor) {
    Today today;
    EXPECT_TRUE(SameBytes(kWritten, Update(kHeader, kWritten, today).text));
    EXPECT_TRUE(SameBytes(Replaced(kWritten, "04/12/2002", "01/02/2025"),
                          Update(kHeader, kWritten, today, {}, true).text));
}

TEST(CommentUpdate, PromptTheTemplateGainedIsAskedAlone) {
    const std::string gained =
        Replaced(kHeader, "** Author  : $AUTHOR$                **\n",
                 "** Author  : $AUTHOR$                **\n** Review  : $ASKTOUSERReviewed by$  **\n");
    Today today;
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
    const std::string crLf = text::ConvertLineEnds(kWritten, "\r\n");
    EXPECT_TRUE(SameBytes(crLf, Update(kHeader, crLf, today).text));

    const std::string open = "/*\n * File : $FILENAME$        \n * What : $ASKTOUSERWhat$        \n */\n";
    const std::string openWritten = "/*\n * File : Parser.cpp\n * What : parses\n */\n";
    const Written w = Update(open, openWritten, today);
    ASSERT_TRUE(w.recognised);
    EXPECT_TRUE(SameBytes(openWritten, w.text));
}

TEST(CommentUpdate, BoxEditedByHandIsNotRecognised) {
    Today today;
    EXPECT_FALSE(Update(kHeader, Replaced(kWritten, "** Project :", "** Projekt :"), today).recognised);
    EXPECT_FALSE(
        Update(kHeader, Replaced(kWritten, "Translator              **", "Translator             **"), today)
            .recognised);
    // A line lost that holds no prompt.
    EXPECT_FALSE(Update(kHeader, Replaced(kWritten, "** Project : Translator              **\n", ""), today)
                     .recognised);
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
        FoundComment found;
        ASSERT_EQ(finder.FindAtStart(row.text, found), row.found) << row.text;
        if (!row.found) continue;
        EXPECT_EQ(found.source.Describe(), row.kind);
        EXPECT_EQ(found.start, row.start);
    }
    const std::string file = "#include <x>\n// 04/12/2002 : renamed Parse\nint Parse();\n";
    FoundComment above;
    ASSERT_TRUE(finder.FindAbove(file, file.find("int"), above));
    EXPECT_EQ(above.source.Describe(), "change-log comment");
    EXPECT_EQ(above.start, file.find("//"));
    EXPECT_FALSE(finder.FindAbove(file, file.find("//"), above));
}

}  // namespace
