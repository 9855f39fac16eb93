// The prompts asked on a terminal, driven through a pseudo-terminal as a user
// would type. Standard input and output are pipes, as when an editor filters a
// selection through the program, so the questions must go to the terminal.
#include <gtest/gtest.h>

#include "CCliTestBase.h"
#include "CTerminalSession.h"

class CliTerminal : public CCliTestBase {
protected:
    void SetUp() override {
        CCliTestBase::SetUp();
        m_templates = Write("CommTemp.txt",
                            "[FILE COMMENT]** Purpose : $ASKTOUSERPurpose$  **\n"
                            "** Author  : $ASKTOUSERAuthor$   **\n"
                            "[~FILE COMMENT]");
    }
    std::string m_templates;
};

TEST_F(CliTerminal, AsksEachPromptWithTheDialogLabel) {
    CTerminalSession session(Program(), {"file", "--templates", m_templates}, "int x;\n", m_environment);
    ASSERT_TRUE(session.Started());

    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
    // The second question waits for the first answer.
    EXPECT_EQ(std::string::npos, session.Screen().find("Author :"));
    session.Type("Reads\r");
    ASSERT_TRUE(session.WaitForScreen("Reads\r\nAuthor : ")) << Visible(session.Screen());
    session.Type("Me\r");

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES(
        "** Purpose : Reads               **\n"
        "** Author  : Me                  **\n"
        "int x;\n",
        out);
}

TEST_F(CliTerminal, AnsweredPromptsAreNotAskedAndEndOfInputAnswersNothing) {
    CTerminalSession session(Program(), {"file", "--templates", m_templates, "--answer", "Purpose=Given"}, "",
                             m_environment);
    ASSERT_TRUE(session.Started());

    ASSERT_TRUE(session.WaitForScreen("Author : ")) << Visible(session.Screen());
    EXPECT_EQ(std::string::npos, session.Screen().find("Purpose :"));
    session.Type("typed then dropped\x04\x04");  // Ctrl-D ends the input: like closing the dialog

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES(
        "** Purpose : Given               **\n"
        "** Author  :                     **\n",
        out);
}

TEST_F(CliTerminal, NoInputNeverAsks) {
    CTerminalSession session(Program(), {"file", "--no-input", "--templates", m_templates}, "",
                             m_environment);
    ASSERT_TRUE(session.Started());

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_EQ(std::string::npos, session.Screen().find(" : ")) << Visible(session.Screen());
    EXPECT_BYTES(
        "** Purpose :                     **\n"
        "** Author  :                     **\n",
        out);
}

TEST_F(CliTerminal, InPlaceLeavesADocumentThatChangedWhileAsking) {
    const std::string document = Write("doc.c", "int x;\n");
    CTerminalSession session(
        Program(), {"file", "--in-place", "--document", document, "--lines", "1", "--templates", m_templates},
        "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());

    // The user saves the document from the editor before answering.
    Write("doc.c", "int y;\n");
    session.Type("Reads\r");
    ASSERT_TRUE(session.WaitForScreen("Author : ")) << Visible(session.Screen());
    session.Type("Me\r");

    std::string out;
    EXPECT_EQ(1, session.Finish(out));
    EXPECT_NE(std::string::npos, session.Screen().find("tavelin: '" + document +
                                                       "' changed while tavelin ran; it was left as it is"))
        << Visible(session.Screen());
    EXPECT_BYTES("int y;\n", Read("doc.c"));
}

TEST_F(CliTerminal, ControlBytesOfALabelAreShownNotObeyedAndNotTypedIn) {
    // A prompt whose text would set the terminal's title and ring its bell.
    const std::string templates =
        Write("osc.txt", "[ANOTHER_TEMPL_Osc]<$ASKTOUSER\x1b]0;owned\x07Name$>[~ANOTHER_TEMPL_Osc]");
    CTerminalSession session(Program(), {"template", "Osc", "--templates", templates}, "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("\\e]0;owned\\x07Name : ")) << Visible(session.Screen());
    EXPECT_EQ(std::string::npos, session.Screen().find('\x1b')) << Visible(session.Screen());
    session.Type("Re\x1b[31mads\x01\r");

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES("<Re[31mads>", out);
}

TEST_F(CliTerminal, ManyDocumentsAskEachPromptOnceAndKeepTheirOwnNames) {
    const std::string templates =
        Write("named.txt", "[FILE COMMENT]// $FILENAME$: $ASKTOUSERPurpose$\n[~FILE COMMENT]");
    const std::string first = Write("a.c", "int a;\n");
    const std::string second = Write("b.c", "int b;\n");
    CTerminalSession session(Program(),
                             {"file", "--in-place", "--at", "1", "--templates", templates, first, second}, "",
                             m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
    session.Type("Reads\r");

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_EQ(std::string::npos, session.Screen().find("Purpose : ", session.Screen().find("Purpose : ") + 1))
        << "asked twice: " << Visible(session.Screen());
    // Comment lines keep their width: names and answers are padded to their tokens'.
    EXPECT_BYTES("// a.c       : Reads             \nint a;\n", Read("a.c"));
    EXPECT_BYTES("// b.c       : Reads             \nint b;\n", Read("b.c"));
}
