// The answers given are checked before anyone is asked and anything is
// written: one that no prompt of the command takes is an error (a warning with
// --lenient) that names the prompts there are, and a prompt that --no-input
// leaves without an answer is told once for all the documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CCliTestBase.h"
#include "tests/support/GoldenCases.h"

namespace fs = std::filesystem;

namespace {

// Closes the refusals expected below, in runs without --lenient. Where --lenient was given the
// expected text lacks it, since advice to use an option already in force would be no help.
const char kLenient[] = "(--lenient goes on without those answers)";

}  // namespace

// The shipped CommTemp.txt and Macro.txt, in the user's folder.
class CliAnswersCheck : public CCliTestBase {
protected:
    // No test here passes --templates or --macros, so the stores written under config are reached
    // through TAVELIN_DIR. The two documents hold one line each, which the line numbers in the
    // expected messages rest on.
    void SetUp() override {
        CCliTestBase::SetUp();
        m_environment["TAVELIN_DIR"] = PathOf("config");
        Write("config/CommTemp.txt", testsupport::SourceFile("defaults/CommTemp.txt"));
        Write("config/Macro.txt", testsupport::SourceFile("defaults/Macro.txt"));
        m_a = Write("src/a.c", "int a;\n");
        m_b = Write("src/b.c", "int b;\n");
    }

    // Compares the folder's entries as well as the bytes, so a temporary or backup file left
    // behind fails too. A test that adds a file to src, or has let a run change a.c or b.c, must
    // undo that before it calls this.
    void ExpectUnchanged(const std::string& why) {
        EXPECT_BYTES("int a;\n", Read("src/a.c")) << why;
        EXPECT_BYTES("int b;\n", Read("src/b.c")) << why;
        EXPECT_EQ((std::vector<std::string>{"a.c", "b.c"}), FolderEntries("src")) << why;
    }

    // Paths as Write returned them. The messages quote a document as it was named on the command
    // line, so the expected texts are built from these.
    std::string m_a;
    std::string m_b;
};

// "Purpose" is the label the finished header shows and the first word of the prompt, yet a key
// must be the whole prompt. Two documents are given so that the exact comparison of the error
// output also proves the mistake is told once, not once a document.
TEST_F(CliAnswersCheck, AKeyThatIsNoPromptStopsTheRunBeforeAnythingIsWritten) {
    // The prompt of the shipped file comment is "Purpose of this file".
    const ChildResult wrong = Run({"file", "-i", "--answer", "Purpose=Part of the parser", m_a, m_b});
    EXPECT_EQ(1, wrong.exitCode);
    EXPECT_EQ(
        "tavelin: --answer 'Purpose=Part of the parser' answers no prompt\n"
        "tavelin: its prompt is 'Purpose of this file'; nothing was changed " +
            std::string(kLenient) + "\n",
        wrong.err);
    ExpectUnchanged("a key that is no prompt");

    // The same answer under the full key goes through. The second document is the one looked at,
    // which shows that the answer serves more than the first.
    const ChildResult right =
        Run({"file", "-i", "--answer", "Purpose of this file=Part of the parser", m_a, m_b});
    ASSERT_EQ(0, right.exitCode) << right.err;
    EXPECT_NE(std::string::npos, Read("src/b.c").find("** Purpose : Part of the parser ")) << Read("src/b.c");
}

TEST_F(CliAnswersCheck, AnAnswersFileLineAndAFunctionsPrompts) {
    const std::string answers = Write("answers.txt",
                                      "What the function does=Parses\n"
                                      "# the argument's name is misspelt\n"
                                      "nLenght_ARGUMENT=number of characters\n");
    const ChildResult result =
        Run({"function", "--answers", answers}, "int Parse(const char* pszText, int nLength);\n");
    EXPECT_EQ(1, result.exitCode);
    // The refusal quotes the line as it was written and then lists the prompts in the order of the
    // comment: the description, one for each argument, the return value. With several the wording
    // is "its prompts are", with one "its prompt is".
    EXPECT_EQ("tavelin: line 3 of the answers file '" + answers +
                  "' ('nLenght_ARGUMENT=number of characters') answers no prompt\n"
                  "tavelin: its prompts are 'What the function does', 'char* pszText_ARGUMENT', "
                  "'nLength_ARGUMENT', 'Return value'; nothing was changed " +
                  kLenient + "\n",
              result.err);
    // The document came by standard input, so a refused run must print nothing: an editor that
    // filters text through the program would otherwise take partial output for the result.
    EXPECT_EQ("", result.out);
}

TEST_F(CliAnswersCheck, LenientWarnsAndGoesOnStrictStops) {
    // The first answer fits the file comment's prompt. The second belongs to a function comment
    // and is the one to be warned about.
    const std::vector<std::string> args = {
        "file", "-i", "--lenient", "--answer", "Purpose of this file=x", "--answer", "Return value=0", m_a};
    const ChildResult lenient = Run(args);
    ASSERT_EQ(0, lenient.exitCode) << lenient.err;
    EXPECT_EQ(
        "tavelin: warning: --answer 'Return value=0' answers no prompt\n"
        "tavelin: warning: its prompt is 'Purpose of this file'\n"
        "tavelin: '" +
            m_a + "': added the file comment at line 1\n",
        lenient.err);

    // The lenient run has added its comment to a.c. Without the reset the strict run would meet a
    // file that already has a header, and ExpectUnchanged below would fail.
    Write("src/a.c", "int a;\n");
    std::vector<std::string> strict = args;
    // Both options are now given, and --strict wins: the warning turns back into an error and the
    // run ends with status 1.
    strict.push_back("--strict");
    const ChildResult stopped = Run(strict);
    EXPECT_EQ(1, stopped.exitCode);
    EXPECT_EQ(
        "tavelin: --answer 'Return value=0' answers no prompt\n"
        "tavelin: its prompt is 'Purpose of this file'\n",
        stopped.err);
    ExpectUnchanged("--lenient under --strict");
}

TEST_F(CliAnswersCheck, ManyAreToldInAFewLines) {
    // An answers file shared by many templates could hold thousands.
    std::string lines;
    // With 25 unused answers, ten are told one by one and the other 15 are summed up in a single
    // line.
    for (int i = 1; i <= 25; ++i) lines += "Unused " + std::to_string(i) + "=x\n";
    const ChildResult result = Run({"changelog", "--answers", Write("many.txt", lines)}, "int x;\n");
    EXPECT_EQ(1, result.exitCode);
    // A search with rfind from position 0 can match at the start alone, so this asks whether the
    // output begins with the text.
    EXPECT_EQ(0u, result.err.rfind("tavelin: line 1 of the answers file", 0)) << result.err;
    const std::string last =
        "tavelin: and 15 more answers answer no prompt\n"
        "tavelin: its prompt is 'What changed'; nothing was changed " +
        std::string(kLenient) + "\n";
    // Guards the subtraction below: the sizes are unsigned, so a shorter output would wrap round
    // to a huge position and substr would throw.
    ASSERT_LE(last.size(), result.err.size());
    EXPECT_EQ(last, result.err.substr(result.err.size() - last.size()));
    // Ten answers told, one line for the 15 left over and one for the prompt make 12 lines.
    EXPECT_EQ(12, std::count(result.err.begin(), result.err.end(), '\n'));
}

// The prompts that a command would ask are known without asking them.
TEST_F(CliAnswersCheck, PromptsFromAnswersFromArgumentsAndFromTheDocuments) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
    };
    // In the first case the text given for one prompt contains $ASKTOUSERWhy$, so "Why" becomes a
    // prompt itself and its answer is in use. In the second a key holds an '=' of its own, so
    // splitting at the first '=' would give the key "bStrict " and refuse a right answer. In the
    // third each answer fits one document of the two, so answers must be judged against the
    // prompts of all documents together.
    const Case cases[] = {
        {"a prompt that an answer holds",
         {"changelog", "--answer", "What changed=$ASKTOUSERWhy$", "--answer", "Why=it was wrong"},
         "int x;\n"},
        {"an argument's prompt, and one with '=' in it",
         {"function", "--answer", "nLength_ARGUMENT=characters", "--answer", "bStrict = false_ARGUMENT=stop"},
         "int Parse(int nLength, bool bStrict = false);\n"},
        {"each document's own arguments",
         {"function", "-i", "--declaration", "1", "--answer", "a_ARGUMENT=the a", "--answer",
          "b_ARGUMENT=the b", "@{src/fa.c}", "@{src/fb.c}"},
         ""},
    };
    // These must exist before the loop, as the third case changes them in place and the check
    // after the loop reads the outcome.
    Write("src/fa.c", "int fa(int a);\n");
    Write("src/fb.c", "int fb(int b);\n");
    for (const Case& c : cases) {
        const ChildResult result = Run(ResolvePaths(c.args), c.input);
        EXPECT_EQ(0, result.exitCode) << c.what << ": " << result.err;
        EXPECT_EQ(std::string::npos, result.err.find("answers no prompt")) << c.what << ": " << result.err;
    }
    // Status 0 alone would not show that b's answer reached the second document, so the text
    // written is looked at too.
    EXPECT_NE(std::string::npos, Read("src/fb.c").find("b  : the b")) << Read("src/fb.c");
}

// An update asks only what is new, yet an answer for a prompt that stands wins, and so is no mistake.
TEST_F(CliAnswersCheck, AnUpdateTakesAnswersForWhatStands) {
    // Gives a.c its header. The runs that follow replace the purpose in it, and each gives a
    // different word so that a text left from the run before cannot pass.
    const ChildResult made = Run({"file", "-i", "--answer", "Purpose of this file=first", m_a});
    ASSERT_EQ(0, made.exitCode) << made.err;

    const ChildResult updated = Run({"update", "-i", "--answer", "Purpose of this file=second", m_a});
    ASSERT_EQ(0, updated.exitCode) << updated.err;
    EXPECT_NE(std::string::npos, Read("src/a.c").find("** Purpose : second ")) << Read("src/a.c");
    // file over a file with its header updates it, the same way.
    const ChildResult again = Run({"file", "-i", "--answer", "Purpose of this file=third", m_a});
    ASSERT_EQ(0, again.exitCode) << again.err;
    EXPECT_NE(std::string::npos, Read("src/a.c").find("** Purpose : third ")) << Read("src/a.c");

    // Taking answers for standing prompts does not open the door to every key: "What changed" is
    // no prompt of the file comment and is still refused.
    const ChildResult wrong = Run({"update", "-i", "--answer", "What changed=nothing", m_a});
    EXPECT_EQ(1, wrong.exitCode);
    EXPECT_EQ(
        "tavelin: --answer 'What changed=nothing' answers no prompt\n"
        "tavelin: its prompt is 'Purpose of this file'; nothing was changed " +
            std::string(kLenient) + "\n",
        wrong.err);

    // A function comment: the description of an argument that stands may be given again.
    const std::string f = Write("src/f.c", "int f(int a);\n");
    ASSERT_EQ(0, Run({"function", "-i", "--declaration", "1", "--answer", "a_ARGUMENT=old", f}).exitCode);
    const std::string commented = Read("src/f.c");
    // The comment goes above the declaration, which stays the last line. The number of line ends
    // is therefore its line number, however many lines the template makes.
    const std::string declarationLine = std::to_string(std::count(commented.begin(), commented.end(), '\n'));
    const ChildResult function =
        Run({"update", "-i", "--declaration", declarationLine, "--answer", "a_ARGUMENT=new", f});
    ASSERT_EQ(0, function.exitCode) << function.err;
    EXPECT_NE(std::string::npos, Read("src/f.c").find("a  : new")) << Read("src/f.c");
}

// A run that stops at a document says that alone, not that the answers were unused:
// the answers are judged in a run that can look at every document.
TEST_F(CliAnswersCheck, ARunThatStopsEarlySaysOnlyWhatWentWrong) {
    // The answer in each run of this test has a key that fits no prompt, so a message about it
    // would show up if the answers were judged too early.
    const std::string missing = PathOf("src/missing.c");
    const ChildResult gone = Run({"file", "-i", "--answer", "Purpose=x", missing});
    EXPECT_EQ(1, gone.exitCode);
    EXPECT_EQ("tavelin: cannot read the document '" + missing + "': No such file or directory\n", gone.err);

    // Positions count from 1 and one past the last line is allowed, as the end. For the one line
    // of a.c that makes 2 the largest, and 5 is refused.
    const ChildResult beyond = Run({"file", "-i", "--at", "5", "--answer", "Purpose=x", m_a});
    EXPECT_EQ(1, beyond.exitCode);
    EXPECT_EQ("tavelin: --at 5 lies beyond the end of '" + m_a + "', which has 1 lines; --at 2 is its end\n",
              beyond.err);

    // Takes the write permission from everyone, so that the document can be read but not changed
    // in place.
    fs::permissions(m_a, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const ChildResult readOnly = Run({"file", "-i", "--answer", "Purpose=x", m_a});
    EXPECT_EQ(1, readOnly.exitCode);
    EXPECT_EQ(0u, readOnly.err.find("tavelin: '" + m_a + "'")) << readOnly.err;
    // One line means that the reason for stopping stands alone, with no word on the unused answer.
    EXPECT_EQ(1, std::count(readOnly.err.begin(), readOnly.err.end(), '\n')) << readOnly.err;

    // Beside one that could be looked at, the answer is judged by the others,
    // and told after why the one was not looked at; nothing is written.
    const ChildResult mixed = Run({"file", "-i", "--answer", "Purpose=x", m_a, m_b});
    EXPECT_EQ(1, mixed.exitCode);
    EXPECT_EQ(readOnly.err +
                  "tavelin: --answer 'Purpose=x' answers no prompt\n"
                  "tavelin: its prompt is 'Purpose of this file'; nothing was changed " +
                  kLenient + "\n",
              mixed.err);
    fs::permissions(m_a, fs::perms::owner_write, fs::perm_options::add);
    ExpectUnchanged("runs that stopped");
}

TEST_F(CliAnswersCheck, NoInputOverManyDocumentsSaysOnceBeforeWriting) {
    // The warning comes first and once, followed by one line for each document, so it was given
    // before either file was written.
    const ChildResult result = Run({"file", "-i", "--no-input", m_a, m_b});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ(
        "tavelin: warning: --no-input leaves the prompt 'Purpose of this file' without an answer\n"
        "tavelin: '" +
            m_a +
            "': added the file comment at line 1\n"
            "tavelin: '" +
            m_b + "': added the file comment at line 1\n",
        result.err);

    // Back to files without a header. With the comments of the first run in place, the prompt
    // would not be open and --strict would have nothing to refuse.
    Write("src/a.c", "int a;\n");
    Write("src/b.c", "int b;\n");
    const ChildResult strict = Run({"file", "-i", "--no-input", "--strict", m_a, m_b});
    EXPECT_EQ(1, strict.exitCode);
    EXPECT_EQ("tavelin: no answer to the prompt 'Purpose of this file'; give it with --answer or --answers\n",
              strict.err);
    ExpectUnchanged("--strict with a prompt unanswered");
}

TEST_F(CliAnswersCheck, AnEditorIsToldAtItsFirstRun) {
    const std::string buffer = "int Parse(int nLength);\n";
    // The buffer comes by standard input, which "-" names, and "--declaration 1" points at its
    // only line.
    std::vector<std::string> args = {"function", "--editor", "--document-text", "-", "--declaration", "1"};
    std::vector<std::string> wrong = args;
    wrong.insert(wrong.end(), {"--answer", "Purpose=Parses"});
    const ChildResult refused = Run(wrong, buffer);
    EXPECT_EQ(1, refused.exitCode);
    // An editor reads its next step from standard output, so a refusal must leave that empty and
    // speak on the error output alone.
    EXPECT_EQ("", refused.out);
    EXPECT_EQ(0u, refused.err.find("tavelin: --answer 'Purpose=Parses' answers no prompt\n")) << refused.err;

    // A right answer, and a reply that brings a prompt of its own.
    args.insert(args.end(), {"--answer", "Why=it had to", "--reply", "Parses, $ASKTOUSERWhy$"});
    const ChildResult asked = Run(args, buffer);
    ASSERT_EQ(0, asked.exitCode) << asked.err;
    EXPECT_EQ("tavelin-editor 1\nprompt nLength_ARGUMENT\nlabel nLength_ARGUMENT :\n", asked.out);
    EXPECT_EQ("", asked.err);
}
