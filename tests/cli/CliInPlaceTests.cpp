// --in-place: only the chosen lines change, and on any failure nothing does.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include "win/Scoped.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#endif

#include "CCliTestBase.h"
#ifndef _WIN32
#include "COrdinaryUser.h"
#endif

namespace fs = std::filesystem;

namespace {

std::string Document(const std::string& eol) {
    // The last line has no line end, as many files have.
    return "line 1" + eol + "line 2" + eol + "line 3" + eol + "line 4" + eol + "line 5";
}

std::string Templates(const std::string& eol) {
    return "[FILE COMMENT]" + eol + "// comment" + eol + "[~FILE COMMENT]" + eol + "[ANOTHER_TEMPL_Swap]" +
           eol + "swapped" + eol + "[~ANOTHER_TEMPL_Swap]" + eol +
           "[ANOTHER_TEMPL_Ask]$ASKTOUSERWhat$[~ANOTHER_TEMPL_Ask]" + eol +
           // A body that begins with the comment itself, not with a line end.
           "[CHANGELOG COMMENT]// change" + eol + "[~CHANGELOG COMMENT]";
}

// The two line ends vary independently, so that a test can tell whether an inserted line end came
// from the document or from the templates.
struct LineEndCase {
    const char* name;
    std::string document;   // line end of the document
    std::string templates;  // line end of the template file
};

// GoogleTest finds this by the argument's namespace and prints the case name in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// Every test of this suite runs for the four pairs of line ends listed in the instantiation below.
// By default the inserted text takes the document's line ends, so the expected texts are built
// from the document's alone, except where --eol keep is given.
class CliInPlace : public CCliTestBase, public ::testing::WithParamInterface<LineEndCase> {};

// Two commands work on the same file in turn, so the line numbers of the second count the lines
// the first one added.
TEST_P(CliInPlace, ChangesOnlyTheChosenLines) {
    const std::string e = GetParam().document;
    const std::string templates = Write("CommTemp.txt", Templates(GetParam().templates));
    const std::string document = Write("doc.c", Document(e));

    // A comment goes in front of lines 2-3, which stay as they were.
    const ChildResult comment =
        Run({"file", "--in-place", "--templates", templates, "--document", document, "--lines", "2-3"});
    ASSERT_EQ(0, comment.exitCode) << comment.err;
    EXPECT_EQ("", comment.out);
    EXPECT_BYTES("line 1" + e + e + "// comment" + e + "line 2" + e + "line 3" + e + "line 4" + e + "line 5",
                 Read("doc.c"));

    // A template takes the place of the last two lines (the very last without a line end).
    const ChildResult swap = Run({"template", "Swap", "--in-place", "--templates", templates, "--document",
                                  document, "--lines", "6-7"});
    ASSERT_EQ(0, swap.exitCode) << swap.err;
    // The text ends with a line end because the body of Swap does, although the last line it
    // replaced had none.
    EXPECT_BYTES("line 1" + e + e + "// comment" + e + "line 2" + e + "line 3" + e + e + "swapped" + e,
                 Read("doc.c"));
    // A temporary file left beside the document would show up here as a third entry.
    EXPECT_EQ(std::vector<std::string>({"CommTemp.txt", "doc.c"}), FolderEntries());
}

// With --eol keep the inserted text has the templates' line ends and the rest of the document
// stays as it is. In the two crossed cases the file therefore ends up with both kinds.
TEST_P(CliInPlace, KeepsTheTemplateLineEndsWhenAsked) {
    const std::string e = GetParam().document;
    const std::string t = GetParam().templates;
    const std::string templates = Write("CommTemp.txt", Templates(t));
    const std::string document = Write("doc.c", Document(e));

    const ChildResult result = Run({"file", "--in-place", "--eol", "keep", "--templates", templates,
                                    "--document", document, "--lines", "1"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES(t + "// comment" + t + Document(e), Read("doc.c"));
}

// --at N puts text in front of line N and takes no line away, also for the template command, which
// replaces lines when it is given --lines.
TEST_P(CliInPlace, InsertsAtALineWithoutReplacingAny) {
    const std::string e = GetParam().document;
    const std::string templates = Write("CommTemp.txt", Templates(GetParam().templates));
    struct Case {
        std::vector<std::string> command;
        const char* at;
        std::string expected;
    };
    const Case cases[] = {
        {{"file"}, "1", e + "// comment" + e + Document(e)},
        {{"file"},
         "3",
         "line 1" + e + "line 2" + e + e + "// comment" + e + "line 3" + e + "line 4" + e + "line 5"},
        // One past the last line is the end of the file.
        {{"file"}, "6", Document(e) + e + "// comment" + e},
        // The end of a last line without a line end gets one, so that the comment starts a line.
        {{"changelog"}, "6", Document(e) + e + "// change" + e},
        {{"changelog"},
         "5",
         "line 1" + e + "line 2" + e + "line 3" + e + "line 4" + e + "// change" + e + "line 5"},
        {{"template", "Swap"},
         "2",
         "line 1" + e + e + "swapped" + e + "line 2" + e + "line 3" + e + "line 4" + e + "line 5"},
    };
    for (const Case& c : cases) {
        // The previous case changed doc.c, and the line numbers count from the five original
        // lines.
        const std::string document = Write("doc.c", Document(e));
        std::vector<std::string> args = c.command;
        // A loop over a braced list needs elements of one type, hence the std::string around the
        // literals.
        for (const std::string& arg :
             {std::string("--in-place"), std::string("--templates"), templates, std::string("--document"),
              document, std::string("--at"), std::string(c.at)}) {
            args.push_back(arg);
        }
        const ChildResult result = Run(args);
        ASSERT_EQ(0, result.exitCode) << "--at " << c.at << ": " << result.err;
        EXPECT_EQ("", result.out);
        EXPECT_BYTES(c.expected, Read("doc.c")) << c.command[0] << " --at " << c.at;
    }
    EXPECT_EQ(std::vector<std::string>({"CommTemp.txt", "doc.c"}), FolderEntries());
}

TEST_P(CliInPlace, TextAtTheEndStartsALineOfItsOwnForEveryReader) {
    // What goes to standard output and to an editor is what --in-place would
    // put in at the end of the file.
    const std::string e = GetParam().document;
    const std::string templates = Write("CommTemp.txt", Templates(GetParam().templates));
    const std::string document = Write("doc.c", Document(e));
    // The editor output puts the whole text on one line, so line ends in it are written as
    // backslash escapes.
    const std::string escaped = e == "\r\n" ? "\\r\\n" : "\\n";

    const ChildResult out = Run({"changelog", "--templates", templates, "--document", document, "--at", "6"});
    ASSERT_EQ(0, out.exitCode) << out.err;
    // A document named with --document and no --in-place yields just the text to insert, not the
    // whole document as a FILE operand does. The leading line end is part of it, so whoever
    // appends this output gets the same file as --in-place writes.
    EXPECT_BYTES(e + "// change" + e, out.out);

    const ChildResult editor =
        Run({"changelog", "--editor", "--templates", templates, "--document-text", "-", "--at", "6"},
            Document(e));
    ASSERT_EQ(0, editor.exitCode) << editor.err;
    EXPECT_BYTES("tavelin-editor 1\nreplace 6 0\ntext " + escaped + "// change" + escaped + "\n", editor.out);
}

// The crossed pairs are the ones that show a conversion; the equal pairs show that matching line
// ends are not doubled or altered. The names become part of the test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LineEnds, CliInPlace,
                         ::testing::Values(LineEndCase{"LfDocumentLfTemplates", "\n", "\n"},
                                           LineEndCase{"LfDocumentCrLfTemplates", "\n", "\r\n"},
                                           LineEndCase{"CrLfDocumentCrLfTemplates", "\r\n", "\r\n"},
                                           LineEndCase{"CrLfDocumentLfTemplates", "\r\n", "\n"}),
                         [](const ::testing::TestParamInfo<LineEndCase>& info) {
                             return std::string(info.param.name);
                         });

// Stands apart from CliInPlace because it has no parameter: with no line end in the document there
// is nothing to vary.
class CliInPlaceEmptyDocument : public CCliTestBase {};

// Covers the three outcomes for an empty file: line ends kept from the templates, line ends set by
// --eol, and a position past the end.
TEST_F(CliInPlaceEmptyDocument, TakesTheTextAtLineOne) {
    // An empty file has no line end of its own: the templates' stay, unless --eol says.
    const std::string templates = Write("CommTemp.txt", Templates("\r\n"));
    const std::string document = Write("empty.c", "");
    const ChildResult kept =
        Run({"file", "--in-place", "--templates", templates, "--document", document, "--at", "1"});
    ASSERT_EQ(0, kept.exitCode) << kept.err;
    EXPECT_BYTES("\r\n// comment\r\n", Read("empty.c"));

    // Emptied again, since the run before put its comment in.
    Write("empty.c", "");
    const ChildResult converted = Run({"template", "Swap", "--in-place", "--eol", "lf", "--templates",
                                       templates, "--document", document, "--at", "1"});
    ASSERT_EQ(0, converted.exitCode) << converted.err;
    // The templates have CRLF ends, so the LF here can come from --eol lf alone.
    EXPECT_BYTES("\nswapped\n", Read("empty.c"));

    Write("empty.c", "");
    const ChildResult beyond =
        Run({"file", "--in-place", "--templates", templates, "--document", document, "--at", "2"});
    EXPECT_EQ(1, beyond.exitCode);
    EXPECT_EQ(
        "tavelin: --at 2 lies beyond the end of '" + document + "', which has 0 lines; --at 1 is its end\n",
        beyond.err);
    EXPECT_BYTES("", Read("empty.c"));
}

// Gives the failure tests a CRLF document with matching templates, and ExpectUntouched to run a
// command that must fail and compare the folder before and after. That helper expects doc.c to
// hold its original text, so a test must call it before anything changes doc.c. Tests that need
// the exact message run the program a second time, because the helper asks for some error text and
// not for a particular one.
class CliInPlaceFailure : public CCliTestBase {
protected:
    void SetUp() override {
        CCliTestBase::SetUp();
        m_templates = Write("CommTemp.txt", Templates("\r\n"));
        m_document = Write("doc.c", Document("\r\n"));
        // A line without "=" cannot be split into a prompt and its answer, which makes the whole
        // file an error.
        Write("bad-answers.txt", "no equals sign\n");
    }

    // Runs a command that must fail and checks that the folder is as it was.
    void ExpectUntouched(const std::vector<std::string>& extra, const std::string& why) {
        // Compared with the listing after the run and not with a fixed list, because some tests
        // add files of their own first.
        const std::vector<std::string> before = FolderEntries();
        std::vector<std::string> args{"--in-place", "--templates", m_templates, "--document", m_document};
        // The command word has to lead the arguments, so extra must begin with it; the common
        // options follow.
        args.insert(args.begin(), extra.begin(), extra.end());
        const ChildResult result = Run(args);
        EXPECT_NE(0, result.exitCode) << why;
        EXPECT_NE("", result.err) << why;
        EXPECT_BYTES(Document("\r\n"), Read("doc.c")) << why;
        EXPECT_EQ(before, FolderEntries()) << why << ": a temporary file was left behind";
    }

    std::string m_templates;
    std::string m_document;
};

// These failures arise at different stages: finding the template, asking its prompts, choosing the
// lines and reading the side files. In none of them may the document have been touched by then.
TEST_F(CliInPlaceFailure, LeavesTheDocumentAsItWas) {
    ExpectUntouched({"template", "Nope", "--lines", "1"}, "unknown template");
    // Without --strict an unanswered prompt need not be an error, so the option is what makes this
    // run fail.
    ExpectUntouched({"template", "Ask", "--lines", "1", "--strict"}, "prompt without an answer");
    // The range starts inside the five lines and ends one past them; it must be refused as a
    // whole, not cut short to 4-5.
    ExpectUntouched({"file", "--lines", "4-6"}, "lines beyond the end");
    ExpectUntouched({"file", "--lines", "1", "--macros", PathOf("nope.txt")}, "missing macro file");
    ExpectUntouched({"file", "--lines", "1", "--answers", PathOf("bad-answers.txt")}, "bad answers file");
}

// User macros that expand each other would double the comment forty times.
TEST_F(CliInPlaceFailure, AnExpansionTooLargeWritesNothing) {
    // The first macro is named after the word in the "// comment" body and turns it into two $L1$.
    // Each $Ln$ up to $L39$ then becomes two of the next, so the expansion would end in 2 to the
    // power of 40 copies of $L40$, while the macro file itself has just 40 short entries. The
    // limit has to stop this during expansion, since the result could never be held in memory.
    std::string macros = "#@comment=$L1$$L1$@#\r\n";
    for (int level = 1; level < 40; ++level)
        macros += "#@$L" + std::to_string(level) + "$=$L" + std::to_string(level + 1) + "$$L" +
                  std::to_string(level + 1) + "$@#\r\n";
    const std::string file = Write("doubling.txt", macros);
    ExpectUntouched({"file", "--lines", "1", "--macros", file}, "expansion too large");
    // The same limit without a document: nothing may reach standard output, not even the part
    // expanded before the limit was met.
    const ChildResult result = Run({"file", "--templates", m_templates, "--macros", file});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find("tavelin: the expansion would be larger than 16 MiB"))
        << result.err;
}

// On POSIX a rename needs write permission on the folder and not on the file, so a read-only
// document could be replaced by accident. The program has to look at the document's own
// permissions.
TEST_F(CliInPlaceFailure, ReadOnlyDocumentIsNotReplaced) {
    fs::permissions(m_document, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ExpectUntouched({"file", "--lines", "1"}, "read-only document");
    // Run once more for the exact exit code and message, which ExpectUntouched does not compare.
    const ChildResult result =
        Run({"file", "--in-place", "--templates", m_templates, "--document", m_document, "--lines", "1"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: '" + m_document + "' is read-only\n", result.err);
    // Windows does not delete a read-only file, so write permission comes back before the test
    // folder is removed.
    fs::permissions(m_document, fs::perms::owner_write, fs::perm_options::add);
}

// The two documents that fail stand between two that succeed, so c.c shows that the batch goes on
// after a failure. The exit code is still 1, and each failure has its own message.
TEST_F(CliInPlaceFailure, ManyDocumentsEachWrittenOrLeftAndEveryFailureNamed) {
    const std::string first = Write("many/a.c", Document("\n"));
    const std::string readOnly = Write("many/b.c", Document("\n"));
    const std::string third = Write("many/c.c", Document("\r\n"));
    const std::string missing = PathOf("many/none.c");
    fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const ChildResult result =
        Run({"file", "--in-place", "--at", "1", "--templates", m_templates, first, readOnly, missing, third});
    // Given back right after the run, before the checks, so that no failed check can leave the
    // file read-only.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find("tavelin: '" + readOnly + "' is read-only\n")) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("tavelin: cannot read the document '" + missing + "'"))
        << result.err;
    // The templates have CRLF ends, yet a.c gets LF and c.c gets CRLF: the line end is chosen for
    // each document, not once for the batch.
    EXPECT_BYTES("\n// comment\n" + Document("\n"), Read("many/a.c"));
    EXPECT_BYTES(Document("\n"), Read("many/b.c"));
    EXPECT_BYTES("\r\n// comment\r\n" + Document("\r\n"), Read("many/c.c"));
    // The missing none.c must not have been created either.
    EXPECT_EQ(std::vector<std::string>({"a.c", "b.c", "c.c"}), FolderEntries("many"));
}

// Tells apart what is judged for one document and what for the whole run. A warning under --strict
// holds back the document it is about; an answer is unused only if no document asked for it, and
// then every document is held back.
TEST_F(CliInPlaceFailure, ManyDocumentsShareTheAnswersAndTheWarningsNameTheirDocument) {
    // The spaces leave room between the argument list and the closing "//" of the template line.
    const std::string templates = Write("Function.txt", "[FUNCTION COMMENT]// $FUNCTIONARGUMENT$" +
                                                            std::string(30, ' ') + "//\n[~FUNCTION COMMENT]");
    const std::string f = Write("many/f.c", "int f(int a);\n");
    const std::string g = Write("many/g.c", "int g(int b);\n");
    const std::string x = Write("many/x.c", "int x;\n");
    // Every run answers the prompt for argument a; extra adds further options and then the
    // documents.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"function",    "--in-place", "--lines",  "1",
                                      "--templates", templates,    "--answer", "a_ARGUMENT=first"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    };

    // Each answer is used by one document only, which is no mistake.
    const ChildResult both = run({"--answer", "b_ARGUMENT=second", f, g});
    ASSERT_EQ(0, both.exitCode) << both.err;
    // f.c has no argument b and g.c has no argument a, so each leaves one answer unused. Standard
    // error must stay empty all the same, because the two together used both.
    EXPECT_EQ("", both.err);
    EXPECT_NE(std::string::npos, Read("many/f.c").find("a  : first")) << Visible(Read("many/f.c"));
    EXPECT_NE(std::string::npos, Read("many/g.c").find("b  : second")) << Visible(Read("many/g.c"));

    // Under --strict the document that was warned of stays as it was, and the others are written.
    Write("many/f.c", "int f(int a);\n");
    // "int x;" has no parentheses and so draws a warning, which --strict turns into a failure for
    // x.c alone. The answer for a is used by f.c, so it causes no complaint of its own.
    const ChildResult warned = run({"--strict", f, x});
    EXPECT_EQ(1, warned.exitCode);
    EXPECT_EQ("tavelin: '" + x +
                  "': the selection holds no parameter list (\"(\" and its \")\"), so the function comment "
                  "says its arguments are None\n",
              warned.err);
    EXPECT_NE(std::string::npos, Read("many/f.c").find("a  : first")) << Visible(Read("many/f.c"));
    EXPECT_BYTES("int x;\n", Read("many/x.c"));

    // An answer that no document used leaves them all as they were.
    Write("many/f.c", "int f(int a);\n");
    // f.c uses the answer for a, but nothing in this run has an argument b. This can be known only
    // after all documents have been worked out, so no file may be written before that.
    const ChildResult unused = run({"--strict", "--answer", "b_ARGUMENT=second", f});
    EXPECT_EQ(1, unused.exitCode);
    EXPECT_EQ(
        "tavelin: --answer 'b_ARGUMENT=second' answers no prompt\n"
        "tavelin: its prompt is 'a_ARGUMENT'; nothing was changed (--lenient goes on without those "
        "answers)\n",
        unused.err);
    EXPECT_BYTES("int f(int a);\n", Read("many/f.c"));
    EXPECT_EQ(std::vector<std::string>({"f.c", "g.c", "x.c"}), FolderEntries("many"));
}

TEST_F(CliInPlaceFailure, ABatchOfManyDocumentsSharesTheFlush) {
    // Enough documents for one flush of the whole file system rather than one a file.
    std::vector<std::string> args{"file", "--in-place", "--at", "1", "--templates", m_templates};
    std::vector<std::string> names;
    // Starting the numbers at 100 gives all names three digits, from unit100.c to unit139.c, so
    // that the order of creation is also the alphabetical order the folder listing is compared
    // with below. The text in the files counts from 0: unit100.c holds "int unit0;".
    for (int i = 0; i < 40; ++i) {
        names.push_back("unit" + std::to_string(100 + i) + ".c");
        args.push_back(Write("batch/" + names.back(), "int unit" + std::to_string(i) + ";\n"));
    }
    const ChildResult result = Run(args);
    ASSERT_EQ(0, result.exitCode) << result.err;
    for (int i = 0; i < 40; ++i) {
        EXPECT_BYTES("\n// comment\nint unit" + std::to_string(i) + ";\n", Read("batch/" + names[i]));
    }
    EXPECT_EQ(names, FolderEntries("batch"));
}

// Wrong combinations are refused from the command line alone, with exit code 2, before a document
// is written.
TEST_F(CliInPlaceFailure, ManyDocumentsNeedInPlaceAndNoDocumentOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"file", "--at", "1", "--document", m_document, "other.c"},
         "--document and the FILE operands both name documents; give one of them"},
        {{"file", "--in-place", "--at", "1", "--document", m_document, "other.c"},
         "--document and the FILE operands both name documents; give one of them"},
        {{"changelog", "--in-place", "a.c", "b.c"},
         "--in-place needs to know where in the document: --lines A-B, --at N or --declaration N"},
        {{"file", "--in-place", "--at", "1", "-"}, "--in-place writes files, not standard output ('-')"},
    };
    for (const Case& c : cases) {
        const ChildResult result = Run(c.args);
        EXPECT_EQ(2, result.exitCode) << c.message;
        EXPECT_EQ(std::string("tavelin: ") + c.message + "\nTry 'tavelin --help' for more information.\n",
                  result.err);
    }
    // One of the refused commands named this document together with --in-place.
    EXPECT_BYTES(Document("\r\n"), Read("doc.c"));
}

// Two runs of tavelin on the same documents at the same time, as two
// editors' commands or two scripts over a tree would start them.
class CliInPlaceConcurrent : public CCliTestBase {
protected:
    // Each run gets its own templates, so the letter at the end of a comment tells which run wrote
    // it.
    void SetUp() override {
        CCliTestBase::SetUp();
        for (const char* name : {"A", "B"}) {
            m_templates.push_back(Write(std::string(name) + ".txt", std::string("[FILE COMMENT]// comment ") +
                                                                        name + "\n[~FILE COMMENT]"));
        }
    }

    // Runs both commands at once; their results in the same order.
    std::vector<ChildResult> RunBoth(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b) const {
        // Both elements exist before the thread starts. Each run assigns its own, so the vector
        // does not grow while the other thread holds a reference to it.
        std::vector<ChildResult> results(2);
        std::thread other(
            [&] { results[1] = CChildProcess::Run(Program(), b, std::string(), m_environment); });
        results[0] = CChildProcess::Run(Program(), a, std::string(), m_environment);
        // The thread refers to this function's locals and to b, so it must end before the function
        // returns.
        other.join();
        return results;
    }

    // Counts how often part occurs in text. The search goes on one character after each match, so
    // overlapping matches would count too; the comments and messages searched for here cannot
    // overlap themselves.
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    std::vector<std::string> m_templates;  // comment A, comment B
};

// Whatever the timing, the file must agree with what each run reported. Both may succeed one after
// the other, or one may be refused because the other came first; a run that reports success while
// its comment is gone is the error looked for.
TEST_F(CliInPlaceConcurrent, TwoRunsOnOneFileNeverBothAddWithACommentLost) {
#ifdef _WIN32
    const int kRounds = 25;  // each start of a program under Wine is slow
#else
    const int kRounds = 100;
#endif
    // Which run gets ahead is a matter of chance, so the race is repeated on a fresh document to
    // meet many orders.
    for (int round = 0; round < kRounds; ++round) {
        const std::string document = Write("doc.c", "int x;\n");
        auto command = [&](const std::string& templates) {
            return std::vector<std::string>{"file",        "--in-place", "--at",  "1",
                                            "--templates", templates,    document};
        };
        const std::vector<ChildResult> results = RunBoth(command(m_templates[0]), command(m_templates[1]));
        const std::string text = Read("doc.c");
        std::size_t added = 0;
        for (int i = 0; i < 2; ++i) {
            const ChildResult& r = results[static_cast<std::size_t>(i)];
            ASSERT_FALSE(r.timedOut);
            const std::string comment = std::string("// comment ") + (i ? "B" : "A");
            // The success message is the run's own claim, and it is compared below with the exit
            // code and with the file.
            const std::size_t told = Count(r.err, "': added the file comment at line 1");
            // Each either added its comment, which stands, or was told that the other one came first.
            if (r.exitCode == 0) {
                EXPECT_EQ(1u, told) << r.err;
            } else {
                EXPECT_EQ(1, r.exitCode) << r.err;
                EXPECT_EQ(0u, told) << r.err;
                bool refused =
                    r.err.find("changed while tavelin ran; it was left as it is") != std::string::npos;
#ifdef _WIN32
                // Windows renames over no file that another program holds open, as the other run may.
                refused = refused || r.err.find("': Permission denied") != std::string::npos;
#endif
                EXPECT_TRUE(refused) << r.err;
            }
            // The claim must match the file in both directions. Told 1 and found 0 means the other
            // run overwrote this comment; told 0 and found 1 means a run that reported failure
            // wrote after all.
            EXPECT_EQ(told, Count(text, comment)) << "round " << round << ": " << Visible(text) << "\n"
                                                  << r.err;
            added += told;
        }
        // Both runs giving way to each other would lose no comment, but it would do no work
        // either, so at least one must get through. Two is allowed: the later run may have read
        // the file after the earlier one was done.
        EXPECT_LE(1u, added) << "round " << round;
        EXPECT_EQ(std::vector<std::string>({"A.txt", "B.txt", "doc.c"}), FolderEntries())
            << "round " << round;
        // Later rounds would bury the messages of the first one that failed.
        if (HasFailure()) return;
    }
}

// One run takes the files in order and the other in reverse, so they meet somewhere in the middle
// and compete for the same files there, while most of the time they work apart.
TEST_F(CliInPlaceConcurrent, TwoBatchesCrossingOverOneFolderLoseNoComment) {
#ifdef _WIN32
    const int kFiles = 250;  // a command line holds at most 32,767 characters
#else
    const int kFiles = 1000;
#endif
    std::vector<std::string> forward{"file", "--in-place", "--at", "1", "--templates", m_templates[0]};
    std::vector<std::string> backward{"file", "--in-place", "--at", "1", "--templates", m_templates[1]};
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        // Four digits in every name keep the order of creation alphabetical, as the listing at the
        // end expects.
        names.push_back("unit" + std::to_string(1000 + i) + ".c");
        forward.push_back(Write("tree/" + names.back(), "int unit" + std::to_string(i) + ";\n"));
    }
    // The first six elements of forward are the command and its options, so document i is element
    // 6 + i. With 1000 files the backward run starts at element 1005 and ends at element 6.
    for (int i = kFiles - 1; i >= 0; --i) backward.push_back(forward[6 + static_cast<std::size_t>(i)]);
    const std::vector<ChildResult> results = RunBoth(forward, backward);
    int lost = 0;
    for (const std::string& name : names) {
        const std::string path = PathOf("tree/" + name);
        const std::string text = Read("tree/" + name);
        for (int i = 0; i < 2; ++i) {
            // One standard error covers all the files, so the path is part of the text searched
            // for; the quotes around it keep it from matching inside a longer path.
            const std::size_t told = Count(results[static_cast<std::size_t>(i)].err,
                                           "'" + path + "': added the file comment at line 1");
            const std::size_t stands = Count(text, std::string("// comment ") + (i ? "B" : "A"));
            // Exit codes are not compared, because a batch may well be refused on the files the
            // other run changed first. What must hold is that message and file agree for every
            // file and each run.
            if (told != stands) ++lost;
            EXPECT_EQ(told, stands) << name << ": " << Visible(text);
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(0, lost);
    EXPECT_EQ(names, FolderEntries("tree")) << "a temporary file was left behind";
}

#ifdef _WIN32
TEST_F(CliInPlaceFailure, DocumentHeldAgainstWritersIsNotReplaced) {
    // An editor holds the document open and lets others read it, not write it.
    const win::UniqueFile held(::CreateFileA(m_document.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The handle stays open until the end of the test, so both runs below meet a document they
    // cannot open for writing.
    ASSERT_TRUE(held);
    ExpectUntouched({"file", "--lines", "1"}, "document held against writers");
    // Refused before any prompt is asked: the strict run never meets its unanswered one.
    const ChildResult result = Run({"template", "Ask", "--strict", "--in-place", "--templates", m_templates,
                                    "--document", m_document, "--lines", "1"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: cannot write '" + m_document + "': The file is in use by another program\n",
              result.err);
}
#else
// As the user nobody when the tests run as root (COrdinaryUser).
class CliInPlaceOrdinaryUser : public CliInPlaceFailure {
protected:
    // Root passes over the permission bits these tests rely on, so under root the program is
    // started as another user. When the tests already run as an ordinary user, nothing needs
    // preparing.
    void SetUp() override {
        CliInPlaceFailure::SetUp();
        if (::geteuid() != 0) return;
        // Skipped rather than failed: without either tool there is no way to give up root for the
        // run.
        if (!COrdinaryUser::Available()) GTEST_SKIP() << "running as root without setpriv or runuser";
        // nobody must reach the program's files in the test folder.
        fs::permissions(m_folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        // The templates must be readable for that user too, or the run would fail on them and not
        // on the document being tested.
        fs::permissions(m_templates, fs::perms::others_read, fs::perm_options::add);
    }

    // For root, the command that changes the user comes first and the program with its arguments
    // follows as that command's arguments. Otherwise this is the same as Run.
    ChildResult RunAsOrdinaryUser(const std::vector<std::string>& args) const {
        if (::geteuid() != 0) return Run(args);
        std::vector<std::string> command = COrdinaryUser::Command(Program(), args);
        ChildResult result =
            CChildProcess::Run(command[0], std::vector<std::string>(command.begin() + 1, command.end()),
                               std::string(), m_environment);
        // This branch starts the process directly, so the time limit is checked here.
        EXPECT_FALSE(result.timedOut) << "tavelin did not end in time";
        return result;
    }
};

TEST_F(CliInPlaceOrdinaryUser, DocumentTheUserMayNotWriteIsNotReplaced) {
    // The user may make files in the folder, so renaming a new file over the
    // document would work; but the document is only the owner's to change.
    const std::string document = Write("shared/doc.c", Document("\r\n"));
    // Anyone may create and rename files here, which takes the folder's permissions out of the
    // question.
    fs::permissions(PathOf("shared"), fs::perms::all);
    // Mode 0464. An ordinary user who owns the file is judged by the owner bits, which lack write,
    // although the group has it; nobody falls under the bits for others and lacks write as well.
    // Since one write bit remains, the document is not read-only as such, and the expected message
    // is "Permission denied" and not "is read-only".
    fs::permissions(document, fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write |
                                  fs::perms::others_read);
    struct stat before;
    ASSERT_EQ(0, ::stat(document.c_str(), &before));

    const ChildResult result = RunAsOrdinaryUser(
        {"file", "--in-place", "--templates", m_templates, "--document", document, "--lines", "1"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: cannot write '" + document + "': Permission denied\n", result.err);
    EXPECT_BYTES(Document("\r\n"), Read("shared/doc.c"));
    struct stat after;
    ASSERT_EQ(0, ::stat(document.c_str(), &after));
    // A rename over the document would bring in another inode, even if the text were the same. The
    // owner is compared too, because a replacement would belong to whoever ran the program.
    EXPECT_EQ(before.st_ino, after.st_ino) << "the document was replaced";
    EXPECT_EQ(before.st_uid, after.st_uid);
    EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("shared"));
}

TEST_F(CliInPlaceOrdinaryUser, FolderThatTakesNoNewFileLeavesTheDocument) {
    // The user may write the document but make no temporary file beside it
    // (and may make it theirs).
    const std::string document = Write("locked/doc.c", Document("\r\n"));
    fs::permissions(document, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    // Mode 0555: the folder can be listed and entered, but no entry can be added or removed, not
    // even by its owner. The document itself stays writable for everyone.
    fs::permissions(PathOf("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
    const ChildResult result = RunAsOrdinaryUser({"file", "--in-place", "--allow-new-owner", "--templates",
                                                  m_templates, "--document", document, "--lines", "1"});
    // Removing doc.c later needs write permission on its folder, so it is given back before the
    // checks.
    fs::permissions(PathOf("locked"), fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(1, result.exitCode);
    // The message names the step that failed, since the document's own permissions would have
    // allowed the write.
    EXPECT_EQ("tavelin: cannot write '" + document +
                  "': cannot make a temporary file beside it: Permission denied\n",
              result.err);
    EXPECT_BYTES(Document("\r\n"), Read("locked/doc.c"));
    EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("locked"));
}

// Tests of inodes, modes and symbolic links that need no change of user.
class CliInPlacePosix : public CCliTestBase {};

// Writing through a link has to replace the file it points to, not the link, and the new file must
// have the old one's mode.
TEST_F(CliInPlacePosix, KeepsPermissionsAndSymbolicLinks) {
    const std::string templates = Write("CommTemp.txt", Templates("\n"));
    const std::string target = Write("real/doc.c", Document("\n"));
    // Mode 0640 differs from what a newly made file usually gets, so a mode that was not carried
    // over would be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, PathOf("link.c"));

    const ChildResult result =
        Run({"file", "--in-place", "--templates", templates, "--document", PathOf("link.c"), "--lines", "1"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_TRUE(fs::is_symlink(PathOf("link.c")));
    EXPECT_BYTES("\n// comment\n" + Document("\n"), Read("real/doc.c"));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
              fs::status(target).permissions());
    // The temporary file may be made beside the real document and not beside the link, so this is
    // the folder to look in for one left behind.
    EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("real"));
}

TEST_F(CliInPlacePosix, LinksInAFolderDeeperThanAPathCanNameStayLinks) {
    // deep/ holds folders nested until its absolute path is longer than
    // PATH_MAX; there link.c -> sub/link.c -> ../real.c. The run goes into it
    // one folder at a time and names the link relative to it.
    const std::string templates = Write("CommTemp.txt", Templates("\n"));
    // Long enough to reach the limit in few steps, and short enough for the 255 characters that
    // file systems commonly allow in a name.
    const std::string level(200, 'd');
    std::string cd = "cd " + PathOf("deep");
    fs::create_directory(PathOf("deep"));
    int folder = ::open(PathOf("deep").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    // Each level adds 201 characters, the name and a slash. With a PATH_MAX of 4096 and a start of
    // 40, twenty levels give 4060, which still fits, and the twenty-first gives 4261. The calls
    // work relative to an open folder because the absolute path would be refused as too long.
    for (std::size_t depth = PathOf("deep").size(); depth <= PATH_MAX; depth += level.size() + 1) {
        ASSERT_EQ(0, ::mkdirat(folder, level.c_str(), 0755));
        // Opened before the outer folder is closed, as it is found relative to that one; from then
        // on a single descriptor leads to the deepest folder.
        const int inner = ::openat(folder, level.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        folder = inner;
        ASSERT_GE(folder, 0);
        cd += " && cd -P " + level;
    }
    ASSERT_EQ(0, ::mkdirat(folder, "sub", 0755));
    const int real = ::openat(folder, "real.c", O_WRONLY | O_CREAT | O_EXCL, 0640);
    ASSERT_GE(real, 0);
    const std::string text = Document("\n");
    ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(real, text.data(), text.size()));
    ::close(real);
    // The target of a link is read from the folder the link is in, so "../real.c" in sub leads
    // back to the real.c beside sub. A program that resolved it from the working folder would look
    // one level too high.
    ASSERT_EQ(0, ::symlinkat("../real.c", folder, "sub/link.c"));
    ASSERT_EQ(0, ::symlinkat("sub/link.c", folder, "link.c"));

    // The shell takes the first argument after its script as $0 and the rest as "$@", so exec
    // starts the program with its own arguments and without quoting them into the script. The
    // chain of cd commands goes down level by level, since no single path could name the folder.
    const ChildResult result =
        CChildProcess::Run("/bin/sh",
                           {"-c", cd + " && exec \"$0\" \"$@\"", Program(), "file", "--in-place",
                            "--templates", templates, "--document", "link.c", "--lines", "1"},
                           std::string(), m_environment);
    EXPECT_EQ(0, result.exitCode) << result.err;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW looks at the link itself; a plain stat would follow it and report the
    // regular file in either case.
    ASSERT_EQ(0, ::fstatat(folder, "link.c", &st, AT_SYMLINK_NOFOLLOW));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    ASSERT_EQ(0, ::fstatat(folder, "sub/link.c", &st, AT_SYMLINK_NOFOLLOW));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link it names was replaced by a file";
    ASSERT_EQ(0, ::fstatat(folder, "real.c", &st, AT_SYMLINK_NOFOLLOW));
    // real.c was made with 0640, and the mask leaves out the bits for the file type.
    EXPECT_EQ(static_cast<mode_t>(0640), st.st_mode & 07777);
    const int read = ::openat(folder, "real.c", O_RDONLY);
    std::string now(4096, '\0');
    // Cuts the buffer to the number of bytes read, so that the comparison is with the file's text
    // alone.
    now.resize(static_cast<std::size_t>(::read(read, &now[0], now.size())));
    ::close(read);
    EXPECT_BYTES("\n// comment\n" + text, now);
    ::close(folder);
    // Deeper than the test folder's own removal reaches.
    EXPECT_EQ(0,
              CChildProcess::Run("/bin/rm", {"-rf", PathOf("deep")}, std::string(), m_environment).exitCode);
}

// An unclosed section gives a warning and exit code 0, and the document is not rewritten even with
// the same text.
TEST_F(CliInPlacePosix, ASectionThatIsNotClosedLeavesTheFileUnwritten) {
    // The add-in would put "NOT FOUND IN FILE" in; here the file is not even written anew.
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]\n// never closed\n");
    const std::string document = Write("doc.c", Document("\n"));
    struct stat before;
    ASSERT_EQ(0, ::stat(document.c_str(), &before));

    const ChildResult result =
        Run({"file", "--in-place", "--templates", templates, "--document", document, "--lines", "1"});
    EXPECT_EQ(0, result.exitCode) << result.err;
    // rfind with position 0 can match at the very start only, so the result 0 means that the error
    // output begins with this warning.
    EXPECT_EQ(0u, result.err.rfind("tavelin: warning: the [FILE COMMENT] section", 0)) << result.err;
    EXPECT_BYTES(Document("\n"), Read("doc.c"));
    struct stat after;
    ASSERT_EQ(0, ::stat(document.c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino) << "the document was written anew";
    // The inode shows a file replaced by another; the time of the last change shows one written
    // again in place, which would keep its inode.
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(std::vector<std::string>({"CommTemp.txt", "doc.c"}), FolderEntries());
}
#endif
