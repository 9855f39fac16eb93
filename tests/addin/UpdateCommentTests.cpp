// The sixth command, "AnnotronUpdateComment": the comment that the selection
// begins with is recognised, written again with today's names and the answers
// that stood in it, and put in its place; only what is new is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAddInFixture.h"
#include "tests/support/GoldenCases.h"

using standin::CUiScript;
using standin::MessageBoxIcon;
using standin::MessageBoxSeen;
using testsupport::GoldenCaseFile;

namespace {

// Has no SetUp of its own, because each test connects with its own template sections before it
// opens a document.
class UpdateComment : public CAddInFixture {
protected:
    // The name and full path are given separately, since a rewritten file header takes both from
    // the document.
    void OpenDocument(const std::string& name, const std::string& fullName, const std::string& text) {
        standin::StandInDocument document;
        document.name = name;
        document.fullName = fullName;
        document.text = text;
        Model().OpenDocument(document);
    }
};

using addintest::Section;

// The Parser.cpp header, as the file comment wrote it on 4 December 2002,
// now in Lexer.cpp: the name and path become today's, the answer and the date
// stay, and nothing is asked.
TEST_F(UpdateComment, AFileHeaderTakesTodaysNameAndPathAndKeepsItsAnswerAndDate) {
    ConnectWith(Section("FILE COMMENT", GoldenCaseFile("parser_box", "template.txt")));
    ASSERT_FALSE(HasFatalFailure());
    // The golden output of the file comment serves here as input: a header that was really made
    // from the template above.
    const std::string header = GoldenCaseFile("parser_box", "expected.txt");
    OpenDocument("Lexer.cpp", "C:\\Work\\Lexer.cpp", header + "int Next();\r\n");
    // Selects the header only, up to but not including the declaration after it.
    ASSERT_TRUE(Model().SetSelection(0, header.size()));

    // The script has no steps, so the command must finish without an answer from it.
    CUiScript noDialog;
    RunCommand("AnnotronUpdateComment", noDialog);
    // The stored purpose is broken in mid-word, "an" and "d builds". The update has to join the
    // rows into one answer before it wraps them again, or the break would turn into a space or a
    // new row. The shorter file name is made up with padding, so the right border stays in its
    // column.
    ExpectDocument(
        "/*****************************************************\n"
        "** File    : Lexer.cpp                              **\n"
        "** Path    : C:\\Work\\Lexer.cpp                      **\n"
        "** Date    : 04/12/2002                             **\n"
        "** Purpose : Reads tokens from the input buffer an  **\n"
        "**           d builds the syntax tree               **\n"
        "*****************************************************/\n"
        "int Next();\r\n");
    EXPECT_EQ(Model().EnableModelessCalls(), (std::vector<bool>{false, true}));

    // Once more: the same bytes.
    const std::string updated = Model().ActiveDocumentText();
    // The updated header need not be as long as the old one, so its end is found from the
    // declaration that follows it.
    ASSERT_TRUE(Model().SetSelection(0, updated.find("int Next")));
    RunCommand("AnnotronUpdateComment", noDialog);
    // A second run must be a fixed point: any drift in padding or wrapping would grow with every
    // update.
    ExpectDocument(updated);
}

// A prompt the template gained since is asked, and nothing else.
TEST_F(UpdateComment, APromptTheTemplateGainedIsTheOneQuestion) {
    // The token is 23 characters long and the answer below it, "takes a length", 14. The spaces
    // before the closing slashes make up the difference, and recognition has to allow for that.
    const std::string before = "// Changed : $ASKTOUSERWhat changed$      //\r\n";
    // The template now has one line more than the comment in the document, so the old comment
    // matches only its first part.
    const std::string gained = before + "// Why     : $ASKTOUSERWhy$               //\r\n";
    ConnectWith(Section("CHANGELOG COMMENT", gained));
    ASSERT_FALSE(HasFatalFailure());
    const std::string comment = "// Changed : takes a length               //\r\n";
    OpenDocument("Parser.cpp", "C:\\Work\\Parser.cpp", comment + "int Parse(int n);\r\n");
    ASSERT_TRUE(Model().SetSelection(0, comment.size()));

    std::string label;
    CUiScript script;
    script.AnswerPrompt("callers knew it", &label);
    RunCommand("AnnotronUpdateComment", script);
    // The label is the prompt's text from the token with " :" added. Seeing "Why :" first proves
    // that the answered prompt was skipped.
    EXPECT_EQ(label, "Why :");
    // The old line comes back unchanged, and the new line is padded so that its slashes stand
    // below those of the first.
    ExpectDocument(comment + "// Why     : callers knew it              //\r\nint Parse(int n);\r\n");
}

// The comment of Parse selected with the declaration below it, which has
// gained a parameter since: its description is the one question.
TEST_F(UpdateComment, AFunctionThatGainedAParameterIsAskedForItsDescriptionAlone) {
    ConnectWith(Section("FUNCTION COMMENT", GoldenCaseFile("function_box", "template.txt")));
    ASSERT_FALSE(HasFatalFailure());
    const std::string selected =
        GoldenCaseFile("function_box", "expected.txt") +
        "int Parse(const char* pszText, int nLength, bool bStrict = false, int nDepth = 0)";
    OpenDocument("Parser.cpp", "C:\\Work\\Parser.cpp", selected + "\r\n{\r\n}\r\n");
    ASSERT_TRUE(Model().SetSelection(0, selected.size()));

    std::string label;
    CUiScript script;
    script.AnswerPrompt("how deep nested blocks are read", &label);
    RunCommand("AnnotronUpdateComment", script);
    EXPECT_EQ(label, "nDepth = 0_ARGUMENT :");
    ExpectDocument(
        "//////////////////////////////////////////////////////////////////////////////\n"
        "// Arguments : char* pszText  : text to parse                               //\n"
        "//             nLength  : number of characters                              //\n"
        "//             bStrict = false  : stop at the first error                   //\n"
        "//             nDepth = 0  : how deep nested blocks are read                //\n"
        "//                                                                          //\n"
        "// Returns   : count of tokens read                                         //\n"
        "//////////////////////////////////////////////////////////////////////////////\n"
        "int Parse(const char* pszText, int nLength, bool bStrict = false, int nDepth = 0)\r\n{\r\n}\r\n");
}

// A parameter the declaration lost takes its description with it, and the
// message that follows the update names it.
TEST_F(UpdateComment, AParameterTheFunctionLostIsDroppedAndNamed) {
    ConnectWith(Section("FUNCTION COMMENT", GoldenCaseFile("function_box", "template.txt")));
    ASSERT_FALSE(HasFatalFailure());
    const std::string selected = GoldenCaseFile("function_box", "expected.txt") +
                                 "int Parse(const char* pszText, bool bStrict = false)";
    OpenDocument("Parser.cpp", "C:\\Work\\Parser.cpp", selected + "\r\n");
    ASSERT_TRUE(Model().SetSelection(0, selected.size()));

    MessageBoxSeen box;
    CUiScript script;
    script.AcceptMessageBox("Tavelin", &box);
    RunCommand("AnnotronUpdateComment", script);
    EXPECT_EQ(box.text,
              "The comment was updated. The declaration no longer has these arguments, so their descriptions "
              "were dropped:\n    nLength");
    EXPECT_EQ(box.icon, MessageBoxIcon::Information);
    ExpectDocument(
        "//////////////////////////////////////////////////////////////////////////////\n"
        "// Arguments : char* pszText  : text to parse                               //\n"
        "//             bStrict = false  : stop at the first error                   //\n"
        "//                                                                          //\n"
        "// Returns   : count of tokens read                                         //\n"
        "//////////////////////////////////////////////////////////////////////////////\n"
        "int Parse(const char* pszText, bool bStrict = false)\r\n");
}

// A borderless template of the user's, its comment lines like any other
// "//" lines: the whole comment is found, and only the new parameter asked.
TEST_F(UpdateComment, ABorderlessTemplateOfTheUsersIsFoundWhole) {
    ConnectWith(Section("FUNCTION COMMENT", "// $ASKTOUSERWhat$\r\n// $FUNCTIONARGUMENT$\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    const std::string comment =
        "// Splits the i   \r\n"
        "// nput           \r\n"
        "// a  : first part   \r\n"
        "//                   \r\n"
        "// b  :              \r\n"
        "// second part       \r\n"
        "//                   \r\n";
    const std::string selected = comment + "int f(int a, int b, int c)";
    OpenDocument("Split.cpp", "C:\\Work\\Split.cpp", "// Splits, parts.\r\n" + selected + "\r\n");
    ASSERT_TRUE(Model().SelectText(selected));

    std::string label;
    CUiScript script;
    script.AnswerPrompt("the rest", &label);
    RunCommand("AnnotronUpdateComment", script);
    EXPECT_EQ(label, "c_ARGUMENT :");
    ExpectDocument("// Splits, parts.\r\n" + comment.substr(0, comment.rfind("//")) +
                   "// c  : the rest     \r\n"
                   "//                   \r\n"
                   "int f(int a, int b, int c)\r\n");
}

// An answer before the argument list on its line that ends in what reads as
// an argument: the comment reads two ways with the same bytes, and the one
// that names the declaration's arguments is taken (the other was written
// again with the answer cut and the argument lost).
TEST_F(UpdateComment, AnAnswerBeforeTheArgumentsKeepsItsEnd) {
    ConnectWith(Section("FUNCTION COMMENT", "///$ASKTOUSER$$FUNCTIONARGUMENT$////\n"));
    ASSERT_FALSE(HasFatalFailure());
    const std::string selected =
        "///////,(on s,t b)//s)///);b  : the signal   ////\n"
        "///                             ////\n"
        "int f(t b);";
    OpenDocument("Signal.cpp", "C:\\Work\\Signal.cpp", selected + "\r\n");
    ASSERT_TRUE(Model().SelectText(selected));

    CUiScript script;
    RunCommand("AnnotronUpdateComment", script);
    ExpectDocument(selected + "\r\n");
}

TEST_F(UpdateComment, ASelectionWithoutACommentIsLeftAsItWasAndSaysSo) {
    // Two kinds of template are present, so the refusal has to come after both fail to match.
    ConnectWith(Section("FILE COMMENT", GoldenCaseFile("parser_box", "template.txt")) +
                Section("CHANGELOG COMMENT", "// Changed : $ASKTOUSERWhat changed$      //\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    const std::string text = "int Parse(const char* pszText);\r\n";
    // Also a header whose box was edited by hand is no comment of the templates.
    std::string edited = GoldenCaseFile("parser_box", "expected.txt");
    // Seven characters replace seven, so the box keeps its shape and only the fixed label differs.
    // That alone must stop it from being recognised.
    edited.replace(edited.find("** Date"), 7, "** Day ");
    // The first round selects plain code, the second the edited header with the code below it.
    for (const std::string& selected : {text, edited + text}) {
        Model().CloseAllDocuments();
        OpenDocument("Parser.cpp", "C:\\Work\\Parser.cpp", selected);
        ASSERT_TRUE(Model().SetSelection(0, selected.size()));
        // The log runs on through both rounds, so the calls made so far are counted now and cut
        // off below.
        const size_t modelessBefore = Model().EnableModelessCalls().size();
        MessageBoxSeen box;
        CUiScript script;
        script.AcceptMessageBox("Tavelin", &box);
        RunCommand("AnnotronUpdateComment", script);
        EXPECT_EQ(box.text,
                  "There is no comment to update: the selection does not begin with a comment made from the "
                  "templates of CommTemp.txt, so nothing was changed. Select the comment together with the "
                  "declaration below it, or a file's header, and run Update Comment again.");
        EXPECT_EQ(box.icon, MessageBoxIcon::Error);
        ExpectDocument(selected);
        // Reading the selection is needed to look for a comment, so only puts count. The total
        // covers both rounds and must stay at zero.
        size_t writes = 0;
        for (const standin::CallRecord& call : Model().Log().Calls("Text"))
            writes += call.kind == standin::CallKind::Put;
        EXPECT_EQ(writes, 0u) << "the selection was written";
        std::vector<bool> modeless = Model().EnableModelessCalls();
        modeless.erase(modeless.begin(), modeless.begin() + static_cast<long>(modelessBefore));
        // The refusal path must enable the modeless windows again as well, after the message box
        // has been accepted.
        EXPECT_EQ(modeless, (std::vector<bool>{false, true}));
    }
}

}  // namespace
