// The prompts asked on a terminal, driven through a pseudo-terminal as a user
// would type. Standard input and output are pipes, as when an editor filters a
// selection through the program, so the questions must go to the terminal.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "CCliTestBase.h"
#include "CTerminalSession.h"

namespace {

// The keys that a terminal sends.
const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kHome = "\x1b[H";
const std::string kEnd = "\x1b[F";
const std::string kDelete = "\x1b[3~";
const std::string kBackspace = "\x7f";

}  // namespace

// Fixture for runs on a pseudo-terminal. Answer drives the two-prompt file comment and
// TypeIntoPrompts a generated template with one prompt per entry; tests that must look at the
// screen between keys open a CTerminalSession themselves. The questions and echoes are read from
// the session's screen, while the result comes back from Finish as standard output.
class CliTerminal : public CCliTestBase {
protected:
    void SetUp() override {
        CCliTestBase::SetUp();
        // Must be set after the base class's SetUp and before a session starts, since the session
        // receives m_environment when it is constructed.
        m_environment["TERM"] = "xterm";
        // Both fields are 20 columns wide: "$ASKTOUSERPurpose$" is 18 characters plus 2 blanks,
        // "$ASKTOUSERAuthor$" is 17 plus 3. The boxes expected below rest on this, so "Reads" is
        // followed by 15 blanks and "Me" by 18.
        m_templates = Write("CommTemp.txt",
                            "[FILE COMMENT]** Purpose : $ASKTOUSERPurpose$  **\n"
                            "** Author  : $ASKTOUSERAuthor$   **\n"
                            "[~FILE COMMENT]");
    }

    // One run of the file comment: each prompt answered with its keys, once
    // its label shows. Returns standard output; fails the test unless it ends with 0.
    std::string Answer(const std::vector<std::pair<std::string, std::string>>& labelsAndKeys) {
        // Standard input is empty, so the output holds the comment alone, with no selection behind
        // it.
        CTerminalSession session(Program(), {"file", "--templates", m_templates}, "", m_environment);
        EXPECT_TRUE(session.Started());
        for (const auto& step : labelsAndKeys) {
            // Waiting for "label : " ties the keys to their prompt. The checks here are EXPECT,
            // because gtest's ASSERT macros return without a value and do not compile in a
            // function that returns a string.
            EXPECT_TRUE(session.WaitForScreen(step.first + " : ")) << Visible(session.Screen());
            // The keys go out as given, so an entry must bring its own "\r" or Ctrl-D; without one
            // the prompt stays open and the next label does not show.
            session.Type(step.second);
        }
        std::string out;
        EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
        return out;
    }

    // One run of a template of prompts k0|k1|...: each answered with its
    // keys, in turn. The answers as the output has them; empty, after a
    // failure, when the run went wrong.
    std::vector<std::string> TypeIntoPrompts(const std::vector<std::string>& keys) {
        // For three entries the body becomes "$ASKTOUSERk0$|$ASKTOUSERk1$|$ASKTOUSERk2$". An extra
        // template puts answers in without padding, so what stands between two bars is exactly one
        // answer.
        std::string body;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            body += (i ? "|" : "") + std::string("$ASKTOUSERk") + std::to_string(i) + "$";
        }
        const std::string templates =
            Write("Keys.txt", "[ANOTHER_TEMPL_Keys]" + body + "[~ANOTHER_TEMPL_Keys]");
        CTerminalSession session(Program(), {"template", "Keys", "--templates", templates}, "",
                                 m_environment);
        EXPECT_TRUE(session.Started());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!session.WaitForScreen("k" + std::to_string(i) + " : ")) {
                // The empty result makes the callers' loops over the answers run zero times, so
                // one missing prompt is reported once and not again for the cases after it.
                ADD_FAILURE() << "no prompt k" << i << ": " << Visible(session.Screen());
                return {};
            }
            // Enter is added here, so the entries must not end with it themselves.
            session.Type(keys[i] + "\r");
        }
        std::string out;
        EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
        std::vector<std::string> answers;
        std::istringstream fields(out);
        // Splitting at the bar sets two limits on the entries: an answer must not contain "|", and
        // the last one must not be empty, because getline yields no field after a final bar
        // ("a|b|" gives two fields, not three).
        for (std::string field; std::getline(fields, field, '|');) answers.push_back(field);
        EXPECT_EQ(keys.size(), answers.size()) << Visible(out);
        // Brings the list to the length of keys even when the count was wrong, so callers may
        // index their case table with the answers' positions.
        answers.resize(keys.size());
        return answers;
    }

    std::vector<std::string> InPlaceFileComment(const std::string& document) const {
        return {"file", "--in-place", "--document", document, "--lines", "1", "--templates", m_templates};
    }

    // Path of the CommTemp.txt that SetUp writes; its file comment asks for Purpose and then for
    // Author.
    std::string m_templates;
};

TEST_F(CliTerminal, AsksEachPromptWithTheDialogLabel) {
    // The selection comes in through standard input and must reappear behind the comment, although
    // the answers are typed at the same time on the terminal.
    CTerminalSession session(Program(), {"file", "--templates", m_templates}, "int x;\n", m_environment);
    ASSERT_TRUE(session.Started());

    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
    // The second question waits for the first answer.
    EXPECT_EQ(std::string::npos, session.Screen().find("Author :"));
    session.Type("Reads\r");
    // Matching the echoed answer, the line break and the next label as one piece shows that the
    // second prompt starts on a line of its own.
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
    // The prompt answered on the command line must leave no trace on the screen, yet its value
    // still fills its field in the output.
    EXPECT_EQ(std::string::npos, session.Screen().find("Purpose :"));
    session.Type("typed then dropped\x04\x04");  // Ctrl-D ends the input: like closing the dialog

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    // The text typed before Ctrl-D is discarded rather than taken as the answer, so the Author
    // field is 20 blanks.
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
    // Every prompt label ends in " : ", so this search covers them both. The box itself also
    // contains " : ", but it goes to the standard output pipe and not to the screen.
    EXPECT_EQ(std::string::npos, session.Screen().find(" : ")) << Visible(session.Screen());
    EXPECT_BYTES(
        "** Purpose :                     **\n"
        "** Author  :                     **\n",
        out);
}

TEST_F(CliTerminal, InPlaceLeavesADocumentThatChangedWhileAsking) {
    const std::string document = Write("doc.c", "int x;\n");
    CTerminalSession session(Program(), InPlaceFileComment(document), "", m_environment);
    ASSERT_TRUE(session.Started());
    // The wait places the rewrite below in the middle of the run. If doc.c were rewritten before
    // the program had read it, there would be no change to notice.
    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());

    // The user saves the document from the editor before answering.
    Write("doc.c", "int y;\n");
    session.Type("Reads\r");
    ASSERT_TRUE(session.WaitForScreen("Author : ")) << Visible(session.Screen());
    session.Type("Me\r");

    std::string out;
    EXPECT_EQ(1, session.Finish(out));
    // The message is looked for on the screen, which shows the program's messages as well as its
    // prompts; Finish hands back standard output separately.
    EXPECT_NE(std::string::npos, session.Screen().find("tavelin: '" + document +
                                                       "' changed while tavelin ran; it was left as it is"))
        << Visible(session.Screen());
    // The newer text must survive whole: neither the old "int x;" nor a comment may be written
    // over it.
    EXPECT_BYTES("int y;\n", Read("doc.c"));
}

TEST_F(CliTerminal, ControlBytesOfALabelAreShownNotObeyedAndNotTypedIn) {
    // A prompt whose text would set the terminal's title and ring its bell.
    const std::string templates =
        Write("osc.txt", "[ANOTHER_TEMPL_Osc]<$ASKTOUSER\x1b]0;owned\x07Name$>[~ANOTHER_TEMPL_Osc]");
    CTerminalSession session(Program(), {"template", "Osc", "--templates", templates}, "", m_environment);
    ASSERT_TRUE(session.Started());
    // The label stays readable with its control bytes spelled out: ESC as the two characters \e
    // and the bell as \x07.
    ASSERT_TRUE(session.WaitForScreen("\\e]0;owned\\x07Name : ")) << Visible(session.Screen());
    EXPECT_EQ(std::string::npos, session.Screen().find('\x1b')) << Visible(session.Screen());
    // An escape sequence typed is dropped whole; Ctrl-A moves the cursor.
    session.Type("Re\x1b[31mads\x01\r");

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    // "Re", the dropped colour sequence and "ads" leave "Reads". Ctrl-A puts the cursor at the
    // start, and Enter still takes the whole line, not just the part before the cursor.
    EXPECT_BYTES("<Reads>", out);
}

TEST_F(CliTerminal, ManyDocumentsAskEachPromptOnceAndKeepTheirOwnNames) {
    const std::string templates =
        Write("named.txt", "[FILE COMMENT]// $FILENAME$: $ASKTOUSERPurpose$\n[~FILE COMMENT]");
    const std::string first = Write("a.c", "int a;\n");
    const std::string second = Write("b.c", "int b;\n");
    // "--at 1" puts a comment before the first line of both documents. One answer is typed for the
    // two files, so a second question would leave the run waiting.
    CTerminalSession session(Program(),
                             {"file", "--in-place", "--at", "1", "--templates", templates, first, second}, "",
                             m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
    session.Type("Reads\r");

    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    // The inner find gives the first label, which the wait above has proved to be there; the outer
    // one starts a character later and so finds a repeat if there is one.
    EXPECT_EQ(std::string::npos, session.Screen().find("Purpose : ", session.Screen().find("Purpose : ") + 1))
        << "asked twice: " << Visible(session.Screen());
    // Names are padded to their macros' width; the answer ends its line and goes in as it is.
    EXPECT_BYTES("// a.c       : Reads\nint a;\n", Read("a.c"));
    // "$FILENAME$" is 10 characters, so "b.c" gets 7 blanks before the colon.
    EXPECT_BYTES("// b.c       : Reads\nint b;\n", Read("b.c"));
}

// ---- Line editing ------------------------------------------------------------

TEST_F(CliTerminal, EditingKeysChangeTheLineAsTyped) {
    // The keys are typed without Enter, which TypeIntoPrompts adds. String literals are split
    // where a hex escape is followed by a hex digit: "\x09ad" would be read as one long escape, so
    // "\x09" and "ad" stand apart. Traced: "Rads" and three Lefts put the cursor behind "R", and
    // "e" makes "Reads".
    const struct {
        const char* what;
        std::string keys;
        std::string answer;
    } cases[] = {
        {"Left, then typing", "Rads" + kLeft + kLeft + kLeft + "e", "Reads"},
        {"Left and Right",
         "Reads" + kLeft + kLeft + kLeft + kLeft + kLeft + kRight + kRight + kRight + kRight + kRight + "!",
         "Reads!"},
        {"Home and End", "ds" + kHome + "Rea" + kEnd + "!", "Reads!"},
        {"Home and End as the Linux console sends them", "ds\x1b[1~Rea\x1b[4~!", "Reads!"},
        {"Ctrl-A and Ctrl-E", "ds\x01Rea\x05!", "Reads!"},
        {"Backspace", "Readxs" + kLeft + kBackspace, "Reads"},
        {"Delete", "Reaxds" + kLeft + kLeft + kLeft + kDelete, "Reads"},
        {"Ctrl-U", "junk\x15Reads", "Reads"},
        {"Ctrl-K", "Readsjunk" + kLeft + kLeft + kLeft + kLeft + "\x0b", "Reads"},
        {"Ctrl-W", "Reads junk\x17", "Reads "},
        // Keys that edit nothing put nothing in: no "[15~", no control character.
        {"function keys and other sequences", "Re\x1b[15~ad\x1b[1;2A\x1bOPs", "Reads"},
        {"control characters",
         "Re\x16\x09"
         "ad\x07s",
         "Reads"},
    };
    // The cases share one run, one prompt for each, so a key that spoils the state of the line
    // editor can also show up in the cases after it.
    std::vector<std::string> keys;
    for (const auto& c : cases) keys.push_back(c.keys);
    const std::vector<std::string> answers = TypeIntoPrompts(keys);
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_BYTES(cases[i].answer, answers[i]) << cases[i].what;
}

TEST_F(CliTerminal, Utf8IsEditedByCharacterAlsoInTheCLocale) {
    // An entry of nullopt takes the variable out of the child's environment. With none of the
    // three set, the program runs in the C locale, which by itself says nothing of UTF-8.
    for (const char* variable : {"LANG", "LC_ALL", "LC_CTYPE"}) m_environment[variable] = std::nullopt;
    const std::string templates =
        Write("Plain.txt", "[ANOTHER_TEMPL_T]<$ASKTOUSERA$|$ASKTOUSERB$>[~ANOTHER_TEMPL_T]");
    CTerminalSession session(Program(), {"template", "T", "--templates", templates}, "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("A : ")) << Visible(session.Screen());
    // The line is "Grße" and two Lefts must land before the two-byte ß, so the inserted ü gives
    // "Grüße". Moving by bytes would stop between the two bytes of ß and tear it apart.
    session.Type(
        "Gr\xc3\x9f"
        "e" +
        kLeft + kLeft + "\xc3\xbc\r");
    ASSERT_TRUE(session.WaitForScreen("B : ")) << Visible(session.Screen());
    // Three characters of three bytes are typed; Backspace must take the last three bytes together
    // and leave six.
    session.Type("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e" + kBackspace + "\r");
    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES(
        "<Gr\xc3\xbc\xc3\x9f"
        "e|\xe6\x97\xa5\xe6\x9c\xac>",
        out);
}

TEST_F(CliTerminal, BytesThatAreNoCharacterAreKeptAsTyped) {
    // Latin-1 typed into a terminal taken as UTF-8: every byte stays, where
    // it was typed, and the keys edit around it.
    const struct {
        // Names the case in a failure message, together with the locale it ran in.
        const char* what;
        std::string keys;
        // A byte that forms no character still counts as one position for the keys: after "\xe9t"
        // two Lefts reach the start of the line, and one Backspace removes a lone "\xe9".
        std::string answer;
    } cases[] = {
        {"a lone byte before a blank", "caf\xe9 x", "caf\xe9 x"},
        {"a lone byte at the end of the line", "caf\xe9", "caf\xe9"},
        {"the first byte of a character cut short",
         "\xc3"
         "A\xe6\x97"
         "B",
         "\xc3"
         "A\xe6\x97"
         "B"},
        {"bytes that begin no character", "\x80\xbf\xff\xfe", "\x80\xbf\xff\xfe"},
        {"typing before it", "\xe9t" + kLeft + kLeft + "<", "<\xe9t"},
        {"Backspace over it", "a\xe9" + kBackspace + "b", "ab"},
        {"beside whole characters",
         "Gr\xfc\xc3\x9f"
         "e",
         "Gr\xfc\xc3\x9f"
         "e"},
    };
    std::vector<std::string> keys;
    for (const auto& c : cases) keys.push_back(c.keys);
    // The expected bytes are the same in both locales, so what is kept must not depend on the
    // character set that the locale names.
    for (const char* locale : {"C", "C.UTF-8"}) {
        m_environment["LC_ALL"] = locale;
        const std::vector<std::string> answers = TypeIntoPrompts(keys);
        for (std::size_t i = 0; i < answers.size(); ++i) {
            EXPECT_BYTES(cases[i].answer, answers[i]) << cases[i].what << " in " << locale;
        }
    }
    // Up brings such an answer back with its bytes.
    const std::vector<std::string> recalled = TypeIntoPrompts(std::vector<std::string>(keys.size(), kUp));
    // Answers are remembered by prompt text, so one Up at prompt k0 must give case 0, and so on.
    // Both runs above stored the same answers, which makes the newest one the expected one.
    for (std::size_t i = 0; i < recalled.size(); ++i) {
        EXPECT_BYTES(cases[i].answer, recalled[i]) << cases[i].what << ", recalled";
    }
}

TEST_F(CliTerminal, ALabelInAnotherCharacterSetIsShownWithEscapes) {
    // A Windows-1252 template in a UTF-8 terminal: the bytes that are no
    // character there are shown as \xHH, and the line is edited as ever.
    const std::string templates = Write("Latin.txt",
                                        "[ANOTHER_TEMPL_T]<$ASKTOUSERGr\xfc\xdf"
                                        "e$>[~ANOTHER_TEMPL_T]");
    // Makes the terminal's character set UTF-8, where neither \xfc nor \xdf in this label is a
    // character.
    m_environment["LANG"] = "C.UTF-8";
    CTerminalSession session(Program(), {"template", "T", "--templates", templates}, "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Gr\\xFC\\xDFe : ")) << Visible(session.Screen());
    // Left puts the cursor between "o" and "k", so "!" gives "o!k"; the width of the escaped label
    // must not upset the editing.
    session.Type("ok" + kLeft + "!\r");
    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES("<o!k>", out);
}

// ---- History -----------------------------------------------------------------

TEST_F(CliTerminal, UpRecallsTheEarlierAnswersToTheSamePromptText) {
    // The program starts anew for every call of Answer, so whatever Up finds in a later run must
    // have been stored by an earlier one.
    Answer({{"Purpose", "Reads\r"}, {"Author", "A. Writer\r"}});
    Answer({{"Purpose", "Parses\r"}, {"Author", kUp + "\r"}});
    // Newest first, Down goes back; the other prompt's answers never come.
    EXPECT_BYTES(
        "** Purpose : Parses              **\n"
        "** Author  : A. Writer           **\n",
        Answer({{"Purpose", kUp + kUp + kDown + "\r"}, {"Author", kUp + kUp + kUp + "\r"}}));
    // Two Ups reach "Reads" although the run before answered "Parses" once more, so a repeated
    // answer takes a single step. Up and then Down returns to the empty line, which leaves the
    // Author field blank.
    EXPECT_BYTES(
        "** Purpose : Reads               **\n"
        "** Author  :                     **\n",
        Answer({{"Purpose", kUp + kUp + "\r"}, {"Author", kUp + kDown + "\r"}}));

    // The prompt text is new and has no history, so Up changes nothing.
    const std::string other = Write("Other.txt", "[FILE COMMENT]<$ASKTOUSEROwner$>[~FILE COMMENT]");
    CTerminalSession session(Program(), {"file", "--templates", other}, "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Owner : ")) << Visible(session.Screen());
    session.Type(kUp + "\r");
    std::string out;
    EXPECT_EQ(0, session.Finish(out));
    // The field is as wide as "$ASKTOUSEROwner$", 16 characters, and stays blank.
    EXPECT_BYTES("<" + std::string(16, ' ') + ">", out);
}

TEST_F(CliTerminal, TheHistoryStaysSmall) {
    // A history grown large, by hand or by an older program, is cut down at the next answer.
    std::string large;
    // One entry is a line of the prompt text, a tab and the answer, with the newest at the end.
    // None of these prompts is asked here, so Up finds nothing at Author.
    for (int i = 0; i < 5000; ++i)
        large += "Prompt " + std::to_string(i) + "\tanswer " + std::to_string(i) + "\n";
    const std::string history = Write("xdg/tavelin/prompt-history", large);
    Answer({{"Purpose", "Reads\r"}, {"Author", kUp + "\r"}});

    std::ifstream file(history, std::ios::binary);
    std::size_t lines = 0;
    std::string last;
    for (std::string line; std::getline(file, line); ++lines) last = line;
    // The bound is 1250 lines; the test asks for a clear cut, not for an exact size.
    EXPECT_LT(lines, 5000u / 4);
    // The blank answer to Author came after this one, so an empty answer adds no line to the
    // history.
    EXPECT_EQ("Purpose\tReads", last);
    EXPECT_BYTES(
        "** Purpose : Reads               **\n"
        "** Author  :                     **\n",
        Answer({{"Purpose", kUp + "\r"}, {"Author", kUp + "\r"}}));
}

// ---- Ending the run -----------------------------------------------------------

TEST_F(CliTerminal, CtrlDEndsTheInputWhereverTheCursorIs) {
    // The cursor stands inside "typed", where many line editors let Ctrl-D delete a character;
    // here it ends the input and drops the text. The next prompt is still asked and takes its
    // answer.
    EXPECT_BYTES(
        "** Purpose :                     **\n"
        "** Author  : Me                  **\n",
        Answer({{"Purpose", "typed" + kLeft + kLeft + "\x04"}, {"Author", "Me\r"}}));
}

TEST_F(CliTerminal, CtrlCEndsTheRunAndGivesTheTerminalBack) {
    const std::string document = Write("doc.c", "int x;\n");
    CTerminalSession session(Program(), InPlaceFileComment(document), "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
    session.Type("Reads");
    // Waiting for the echo makes sure that Ctrl-C meets a half-typed line, with the line editor in
    // charge of the terminal.
    ASSERT_TRUE(session.WaitForScreen("Reads"));
    session.Type("\x03");

    std::string out;
    // 128 plus the signal number is the shell's way to report an end by a signal: 130 for SIGINT.
    EXPECT_EQ(128 + SIGINT, session.Finish(out)) << Visible(session.Screen());
    EXPECT_TRUE(session.IsCooked()) << "the terminal was left in the line editor's mode";
    EXPECT_BYTES("int x;\n", Read("doc.c"));
    // The folder must hold just the two files that the test wrote, with no temporary file left
    // from the in-place run.
    EXPECT_EQ(std::vector<std::string>({"CommTemp.txt", "doc.c"}), FolderEntries());
}

// In the script "$0" is the program and "$@" its arguments, as "sh -c" assigns the words after the
// script. The shell traps TERM and prints a line if it gets one, which would betray a signal sent
// to more than the program.
TEST_F(CliTerminal, ASignalForTheProgramReachesNoOtherProcess) {
    // A shell runs the program in its own process group, as an editor's ":!" does.
    CTerminalSession session(
        "/bin/sh",
        {"-c", "trap 'echo the shell got TERM >&2' TERM; \"$0\" \"$@\"; echo \"tavelin ended with $?\" >&2",
         Program(), "file", "--templates", m_templates},
        "", m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("Purpose : ")) << Visible(session.Screen());
    // GetPid is the shell's process, and this Linux file lists the children of its main thread.
    // The prompt on the screen shows that the program is already running.
    std::ifstream children("/proc/" + std::to_string(session.GetPid()) + "/task/" +
                           std::to_string(session.GetPid()) + "/children");
    pid_t program = 0;
    ASSERT_TRUE(children >> program);
    // A positive pid addresses this one process; a negative one would signal a whole process group
    // and defeat the test.
    ASSERT_EQ(0, ::kill(program, SIGTERM));

    ASSERT_TRUE(session.WaitForScreen("tavelin ended with " + std::to_string(128 + SIGTERM)))
        << Visible(session.Screen());
    std::string out;
    // This is the status of the shell, whose last command is an echo; the program's own status is
    // in the line waited for above.
    EXPECT_EQ(0, session.Finish(out));
    EXPECT_EQ(std::string::npos, session.Screen().find("the shell got TERM")) << Visible(session.Screen());
    EXPECT_TRUE(session.IsCooked());
}
