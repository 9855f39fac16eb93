// The comment commands end to end: the IDE runs a command by name, the user
// answers the real "Fill Information" dialog, and the comment lands in the
// stand-in's text buffer byte for byte.
#include <gtest/gtest.h>

#include "tests/support/GoldenCases.h"
#include "tests/support/Today.h"

#include <cctype>
#include <string>
#include <vector>

#include <windows.h>

#include "CAddInFixture.h"

using standin::CUiScript;
using standin::MessageBoxIcon;
using standin::MessageBoxSeen;

namespace {

class CommentCommands : public CAddInFixture {};

using addintest::Section;

using testsupport::GoldenCaseFile;

// The golden Parser.cpp box as of the given day, which the add-in takes from the clock.
std::string ParserBox(const std::string& date) {
    // Both dates have ten characters, so the swap keeps the box's right border in its column.
    std::string box = GoldenCaseFile("parser_box", "expected.txt");
    const std::string goldenDate = "04/12/2002";
    return box.replace(box.find(goldenDate), goldenDate.size(), date);
}

// The full path with a prompt: the section is read from the templates file, the dialog shows the
// label, and the typed answer ends up in the box.
TEST_F(CommentCommands, TheFileCommentIsTheExpandedBoxWithTheTypedAnswer) {
    ConnectWith(Section("FILE COMMENT", GoldenCaseFile("parser_box", "template.txt")));
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("");

    std::string label;
    CUiScript script;
    script.AnswerPrompt("Reads tokens from the input buffer and builds the syntax tree", &label);
    RunCommand("FileComment", script);
    EXPECT_EQ(label, "Purpose :");
    ExpectDocument(ParserBox(testsupport::Today()));
    // The IDE's modeless windows are disabled once and enabled again once, in that order, around
    // the command.
    EXPECT_EQ(Model().EnableModelessCalls(), (std::vector<bool>{false, true}));
}

// Calls both methods by name, not through a registered command, and expects the same prompts and
// the same text from each.
TEST_F(CommentCommands, BothFunctionCommentMethodsWriteOneLinePerArgument) {
    for (const char* method : {"FunctionComment", "DoFunctionComment"}) {
        SCOPED_TRACE(method);
        ConnectWith(Section("FUNCTION COMMENT", GoldenCaseFile("function_box", "template.txt")));
        ASSERT_FALSE(HasFatalFailure());
        // The model outlives a pass of the loop, so the document the first method wrote into must
        // go before the second starts on a fresh one.
        Model().CloseAllDocuments();
        const std::string declaration = GoldenCaseFile("function_box", "declaration.txt");
        OpenParserCpp(declaration + ";\r\n");
        // Selects the declaration without its ";", which stays in the document behind it and so
        // shows up again at the end of the expected text.
        ASSERT_TRUE(Model().SelectText(declaration));

        // Sized before the script takes the addresses of its elements: growing the vector later
        // would leave those pointers dangling.
        std::vector<std::string> labels(4);
        CUiScript script;
        script.AnswerPrompt("text to parse", &labels[0])
            .AnswerPrompt("number of characters", &labels[1])
            .AnswerPrompt("stop at the first error", &labels[2])
            .TypePromptAnswer("count of tokens read", &labels[3]);
        InvokeMethod(method, script);
        // One prompt for each argument in the order declared, then one for the return value. The
        // label carries the argument's whole text, its default value included.
        EXPECT_EQ(labels, (std::vector<std::string>{"char* pszText_ARGUMENT :", "nLength_ARGUMENT :",
                                                    "bStrict = false_ARGUMENT :", "Return value :"}));
        // The declaration stays behind the comment.
        ExpectDocument(GoldenCaseFile("function_box", "expected.txt") + declaration + ";\r\n");
        ASSERT_EQ(Ide().Disconnect(), S_OK);
    }
}

// The command's name differs from the method's, so it is run by command name here. Reset() has no
// arguments: the macro becomes "None" and the command needs no answer from a script.
// "$FUNCTIONARGUMENT$" has 18 characters, so "None" gets 14 blanks, and the template's own two
// follow before the border.
TEST_F(CommentCommands, TheRegisteredFunctionCommandRunsDoFunctionComment) {
    ConnectWith(Section("FUNCTION COMMENT", "// $FUNCTIONARGUMENT$  //\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("void Reset();\r\n");
    ASSERT_TRUE(Model().SelectText("void Reset()"));
    RunCommand("AnnotronFunctionComment");
    ExpectDocument("// None                //\r\nvoid Reset();\r\n");
}

TEST_F(CommentCommands, ACancelledPromptCountsAsAnEmptyAnswer) {
    ConnectWith(Section("CHANGELOG COMMENT", "\r\n// Why : $ASKTOUSERWhy$    //\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("");
    std::string label;
    CUiScript script;
    // "not meant" must not reach the document: the expected text has only blanks where the answer
    // would stand. The token "$ASKTOUSERWhy$" has 14 characters, hence the 14 blanks that keep the
    // border in place.
    script.CancelPrompt(standin::CancelBy::EscapeKey, "not meant", &label);
    RunCommand("AnnotronChangelogComment", script);
    EXPECT_EQ(label, "Why :");
    // Prompt mode 1: the token becomes as many spaces as it has characters.
    ExpectDocument("\r\n// Why : " + std::string(14, ' ') + "    //\r\n");
}

// The selected line is kept, not replaced: the comment goes in before "int b;". The line break
// that opens the template body is part of the comment and gives the empty line after "int a;".
TEST_F(CommentCommands, TheChangeLogCommentGoesInFrontOfTheSelection) {
    ConnectWith(Section("CHANGELOG COMMENT", "\r\n// Changed by $ASKTOUSERWho$\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("int a;\r\nint b;\r\nint c;\r\n");
    ASSERT_TRUE(Model().SelectLine(2));
    CUiScript script;
    script.AnswerPrompt("ann");
    RunCommand("AnnotronChangelogComment", script);
    // The answer ends its line: no border to keep, so it is not padded.
    ExpectDocument("int a;\r\n\r\n// Changed by ann\r\nint b;\r\nint c;\r\n");
}

TEST_F(CommentCommands, AnEmptySelectionGetsTheCommentAtTheCaret) {
    ConnectWith(Section("FILE COMMENT", "/* header */\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("int a;\r\nint b;\r\n");
    // Offset 8 is the start of the second line, as "int a;" and its CR LF take eight characters.
    ASSERT_TRUE(Model().SetSelection(8, 8));
    RunCommand("FileComment");
    ExpectDocument("int a;\r\n/* header */\r\nint b;\r\n");
}

// The three definitions differ in their blanks: some around the name and value, none at all, and a
// line break after the "=". The expected text shows that these are trimmed from the value, and
// that the line before the first "#@" defines nothing.
TEST_F(CommentCommands, UserMacrosComeFromMacroTxt) {
    ConnectWith(Section("FILE COMMENT", "\r\n// $AUTHOR$, $TEAM$\r\n// $DISCLAIMER$\r\n"),
                "User macros.\r\n"
                "#@ $AUTHOR$ = A. Writer @#\r\n"
                "#@$TEAM$=Editor Tools@#\r\n"
                "#@ $DISCLAIMER$ =\r\nNo warranty. @#\r\n");
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("");
    RunCommand("FileComment");
    // Short user values go in as they are, with no padding.
    ExpectDocument("\r\n// A. Writer, Editor Tools\r\n// No warranty.\r\n");
}

TEST_F(CommentCommands, BuiltInMacrosReadTheDocumentTheSelectionAndTheProject) {
    // The brackets and bars make the padding visible. "$FILENAME$" and "Parser.cpp" both have 10
    // characters, "App" is filled up to the 9 of "$PROJECT$", and "x = 1;" to the 11 of
    // "$SELECTION$".
    ConnectWith(Section("FILE COMMENT", "[$FILENAME$|$PROJECT$|$SELECTION$]\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    Model().SetActiveProject("App");
    OpenParserCpp("  x = 1;  \r\n");
    ASSERT_TRUE(Model().SelectLine(1));
    RunCommand("FileComment");
    // "$PROJECT$" keeps its length; the selection is trimmed for the macro only.
    ExpectDocument("[Parser.cpp|App" + std::string(6, ' ') + "|x = 1;" + std::string(5, ' ') +
                   "]\r\n  x = 1;  \r\n");
}

// The time cannot be known beforehand, so only its shape is checked, digit by digit, while the
// year, date and user are compared with values the test fetches itself.
TEST_F(CommentCommands, YearTimeAndUserComeFromTheClockAndTheSystem) {
    ConnectWith(Section("FILE COMMENT", "// (c) $YEAR$ $USER$\r\n// at $TIME$ on $DATE$\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("");
    RunCommand("FileComment");
    // Room for the longest Windows user name, 256 characters, and its terminating null.
    char user[257] = {};
    DWORD size = sizeof user;
    ASSERT_TRUE(::GetUserNameA(user, &size));
    const std::string today = testsupport::Today();
    // Four digits of the year in the six characters of "$YEAR$" leave two blanks, and the
    // template's own blank makes three. substr(6) takes the year from a date written like
    // 04/12/2002.
    const std::string text = Model().ActiveDocumentText();
    // $USER$ ends its line and goes in as it is; $YEAR$ is padded to its name's width.
    const std::string first = "// (c) " + today.substr(6) + "   " + user;
    ASSERT_EQ(text.substr(0, text.find("\r\n")), first);
    const std::string second = text.substr(text.find("\r\n") + 2);
    // Checked before the single characters are read, so that the indexes below stay inside the
    // string. The sample line stands only for its length.
    ASSERT_EQ(second.size(), std::string("// at 09:30  on 04/12/2002\r\n").size()) << second;
    EXPECT_EQ(second.substr(0, 6), "// at ");
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(second[6])) &&
                std::isdigit(static_cast<unsigned char>(second[7])) && second[8] == ':' &&
                std::isdigit(static_cast<unsigned char>(second[9])) &&
                std::isdigit(static_cast<unsigned char>(second[10])))
        << second;
    // The time ends at index 10. One blank pads its five characters to the six of "$TIME$", and
    // the template's own blank follows.
    EXPECT_EQ(second.substr(11), "  on " + today + "\r\n");
}

TEST_F(CommentCommands, AMalformedTemplateIsToldAndNothingIsWritten) {
    ConnectWith(Section("FILE COMMENT", "$SETTINGS date=%q$\r\n// $DATE$\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    OpenParserCpp("int x;\r\n");
    MessageBoxSeen box;
    CUiScript script;
    script.AcceptMessageBox("Tavelin", &box);
    RunCommand("FileComment", script);
    EXPECT_NE(box.text.find(", line 1, in the file comment: the date format '%q' has %q, which is none of"),
              std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("Nothing was written"), std::string::npos) << box.text;
    EXPECT_EQ(box.icon, MessageBoxIcon::Error);
    // The document is unchanged: the fault stops the command before it inserts even the line that
    // is well formed.
    ExpectDocument("int x;\r\n");
}

// Crosses six commands with two situations, no document at all and a document of another type.
// Each must show the same error box and leave the selection alone.
TEST_F(CommentCommands, WithoutATextDocumentEveryCommandSaysSoAndInsertsNothing) {
    ConnectWith(Section("FILE COMMENT", "/* header */\r\n") + Section("FUNCTION COMMENT", "/* f */\r\n") +
                Section("CHANGELOG COMMENT", "/* log */\r\n") +
                Section("ANOTHER_TEMPL_One", "/* one */\r\n"));
    ASSERT_FALSE(HasFatalFailure());
    // "FunctionComment" is the one entry invoked as a method; the others are run by their
    // registered command names.
    const struct {
        const char* method;
        bool byCommand;
    } commands[] = {{"FileComment", true},
                    {"FunctionComment", false},
                    {"AnnotronFunctionComment", true},
                    {"AnnotronChangelogComment", true},
                    {"FormatCodeWithPreCondition", true},
                    {"AnnotronUpdateComment", true}};
    for (const char* situation : {"no document", "a document of type 'text'"}) {
        Model().CloseAllDocuments();
        if (std::string(situation) != "no document") {
            OpenParserCpp("int x;\r\n");
            ASSERT_TRUE(Model().SetActiveDocumentType("text"));
            // With a line selected, a command that skipped the type check would have text to work
            // on, and the checks below would show it.
            ASSERT_TRUE(Model().SelectLine(1));
        }
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(command.method) + " with " + situation);
            // The model's list of calls keeps growing through both loops, so the calls of earlier
            // commands are cut off before the comparison.
            const size_t modelessBefore = Model().EnableModelessCalls().size();
            MessageBoxSeen box;
            CUiScript script;
            script.AcceptMessageBox("Tavelin", &box);
            if (command.byCommand)
                RunCommand(command.method, script);
            else
                InvokeMethod(command.method, script);
            EXPECT_EQ(box.text, "Command Is Active When Text Type Document Is Present.");
            EXPECT_EQ(box.icon, MessageBoxIcon::Error);
            std::vector<bool> modeless = Model().EnableModelessCalls();
            modeless.erase(modeless.begin(), modeless.begin() + static_cast<long>(modelessBefore));
            EXPECT_EQ(modeless, (std::vector<bool>{false, true}));
            // This count is never reset, so it covers all the commands run so far in the test.
            EXPECT_EQ(Model().Log().Count("Text"), 0u) << "the selection was touched";
            if (Model().HasActiveDocument()) {
                EXPECT_EQ(Model().ActiveDocumentText(), "int x;\r\n");
            }
        }
    }
}

// Neither a template nor a document is needed: the method shows its box even with an empty
// templates file and nothing open.
TEST_F(CommentCommands, TheSampleCommandShowsItsMessage) {
    ConnectWith("");
    ASSERT_FALSE(HasFatalFailure());
    MessageBoxSeen box;
    CUiScript script;
    script.AcceptMessageBox("Tavelin", &box);
    InvokeMethod("TavelinCommandMethod", script);
    EXPECT_EQ(box.text, "Velmar");
    EXPECT_EQ(box.icon, MessageBoxIcon::Error);
    EXPECT_EQ(Model().EnableModelessCalls(), (std::vector<bool>{false, true}));
}

TEST_F(CommentCommands, TheOptionsSheetOpensWithNoDocument) {
    ConnectWith("");
    ASSERT_FALSE(HasFatalFailure());
    CUiScript script;
    script.WithDialog("Annotron Options", [](standin::CWindowDriver& driver, HWND sheet, std::string&) {
        // Waiting until the sheet is gone makes the step fail if the sheet ignores the request to
        // close.
        return driver.Close(sheet) && driver.WaitUntilGone(sheet);
    });
    RunCommand("AnnotronOption", script);
    // Unlike the commands that show a message box, this one leaves the IDE's modeless windows
    // alone, so no call at all is expected.
    EXPECT_TRUE(Model().EnableModelessCalls().empty());
}

}  // namespace
