// update, and file over a document that has its header: a comment made from
// the templates is written again in place of adding a second one, so that a
// run over a folder is safe to repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CCliTestBase.h"
#include "tests/support/GoldenCases.h"

namespace fs = std::filesystem;

namespace {

using testsupport::SourceFile;

// Has tavelin write a comment, changes the name, author, template or declaration it was made from,
// runs update, and checks exit code, messages and bytes. The expected text is usually a comment
// written afresh for the new state, or the earlier bytes where nothing may change. The fixture
// writes CommTemp.txt and Macro.txt before each test, and a test may overwrite them by name
// between runs, since the paths handed to the program stay the same. Line numbers expected in
// messages are mostly counted from the comment just produced. The text here is an --answer value:
// the prompt, an equals sign, then the reply.
const char kPurpose[] = "Purpose of this file=Reads tokens from the input and builds the syntax tree.";

}  // namespace

// The shipped CommTemp.txt and Macro.txt.
class CliUpdate : public CCliTestBase {
protected:
    // The base class sets up first, because Write and Read are used right after it. A fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        CCliTestBase::SetUp();
        m_templates = Write("CommTemp.txt", SourceFile("defaults/CommTemp.txt"));
        m_macros = Write("Macro.txt", SourceFile("defaults/Macro.txt"));
        // Without this section file has no template to work from, and the tests would fail later
        // with messages that say little about the cause.
        ASSERT_NE(Read("CommTemp.txt").find("[FILE COMMENT]"), std::string::npos);
    }

    // Appends the fixture's options after the caller's, so a test lists only what matters to it.
    // --no-input goes with each call, so a run cannot stop to wait for an answer; a test that
    // needs a run without it has to call Run itself.
    ChildResult RunWith(std::vector<std::string> args, const std::string& input = std::string()) const {
        args.insert(args.end(), {"--templates", m_templates, "--macros", m_macros, "--no-input"});
        return Run(args, input);
    }

    // What file writes in front of the text for that document.
    std::string FileComment(const std::string& document, const std::string& text,
                            const std::string& date) const {
        // The document is only a name here: its text comes through standard input, so the path
        // need not exist on disk. --add-always makes the run put a new comment in front even if
        // the text already starts with one. The result is the comment followed by the text, which
        // makes it usable both as input for update and as the expected value.
        const ChildResult result = RunWith({"file", "--add-always", "--document", document, "--project",
                                            "Translator", "--date", date, "--answer", kPurpose},
                                           text);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(0, result.exitCode) << result.err;
        return result.out;
    }

    // Both paths are set once in SetUp and also appear in expected messages that name the template
    // file, so a test that changes a template writes to the same file name.
    std::string m_templates;
    std::string m_macros;
};

TEST_F(CliUpdate, StandardInputGetsTheCommentWrittenAgainForToday) {
    // The header is made for another folder and another name than the update is given, so both
    // fields have to change.
    const std::string header = FileComment(PathOf("old/Parser.cpp"), "int x;\n", "04/12/2002");

    // Renamed and moved: name and path are today's, the answer and the date stay, nothing is asked.
    const ChildResult updated = RunWith(
        {"update", "--strict", "--document", PathOf("src/Lexer.cpp"), "--project", "Translator"}, header);
    ASSERT_EQ(0, updated.exitCode) << updated.err;
    // The expected text is a comment made directly for the new path with the old date. Equal bytes
    // show that name and path were replaced while the purpose and 04/12/2002 were read back out of
    // the old comment, as the update was given neither.
    EXPECT_BYTES(FileComment(PathOf("src/Lexer.cpp"), "int x;\n", "04/12/2002"), updated.out);
    EXPECT_EQ("tavelin: updated the file comment\n", updated.err);

    // The output is fed back in with the same options. An updated comment has to be recognised
    // again and reproduced byte for byte, or repeated runs would keep changing the document.
    const ChildResult again =
        RunWith({"update", "--document", PathOf("src/Lexer.cpp"), "--project", "Translator"}, updated.out);
    ASSERT_EQ(0, again.exitCode) << again.err;
    EXPECT_BYTES(updated.out, again.out);
    EXPECT_EQ("tavelin: the file comment is up to date\n", again.err);

    // Without --document and --project, the name, path and project that stand stay.
    const ChildResult kept = RunWith({"update"}, updated.out);
    EXPECT_BYTES(updated.out, kept.out);
}

// UTF-8 names and answers, laid by their columns natively (by bytes in the Windows build).
TEST_F(CliUpdate, UnicodeTextsComeBackAsTheyWereWritten) {
    // The reply mixes characters whose bytes and columns differ: the o with umlaut takes two bytes
    // and one column, the two Chinese characters three bytes and two columns each.
    const std::string purpose =
        "Purpose of this file=Liest W\xC3\xB6rter und Zeichen \xE6\xBC\xA2\xE5\xAD\x97.";
    // Makes a header that differs only in the document name, so the same call gives both the
    // starting text and the text expected after the renaming.
    const auto header = [&](const std::string& document) {
        const ChildResult result =
            RunWith({"file", "--add-always", "--document", PathOf(document), "--project",
                     "\xC3\x9C"
                     "bersetzer",
                     "--date", "04/12/2002", "--answer", purpose},
                    "int x;\n");
        EXPECT_EQ(0, result.exitCode) << result.err;
        return result.out;
    };
    // Split for the same reason, as the e after the escape is a hex digit too.
    const std::string written = header(
        "Gr\xC3\xB6\xC3\x9F"
        "e.cpp");
    // With no name or project given, all the texts have to come out of the comment itself, so a
    // character cut in the middle or a wrong column would show in the bytes.
    const ChildResult same = RunWith({"update", "--strict"}, written);
    ASSERT_EQ(0, same.exitCode) << same.err;
    EXPECT_BYTES(written, same.out);
    EXPECT_EQ("tavelin: the file comment is up to date\n", same.err);

    // The old and the new name both take 9 columns, but the old one has 11 bytes and the new one
    // 10. Padding carried over from the old line without being worked out again could therefore
    // differ by a space from a header written afresh.
    const ChildResult renamed =
        RunWith({"update", "--strict", "--document", PathOf("K\xC3\xBCrze.cpp"), "--project",
                 "\xC3\x9C"
                 "bersetzer"},
                written);
    ASSERT_EQ(0, renamed.exitCode) << renamed.err;
    EXPECT_BYTES(header("K\xC3\xBCrze.cpp"), renamed.out);
}

TEST_F(CliUpdate, InPlaceTwiceInARowTheSecondRunChangesNothing) {
    // The CR LF line ends have to survive both the adding and the update, since the file is
    // compared byte for byte further down.
    const std::string document = Write("Parser.cpp", "#include \"Parser.h\"\r\n\r\nint x;\r\n");
    const std::vector<std::string> place = {"--in-place", "--document", document,    "--at",
                                            "1",          "--project",  "Translator"};
    std::vector<std::string> args = {"file", "--date", "04/12/2002", "--answer", kPurpose};
    args.insert(args.end(), place.begin(), place.end());
    ASSERT_EQ(0, RunWith(args).exitCode);
    // Taken before the macro changes, this is the base from which the expected text is built.
    const std::string added = Read("Parser.cpp");

    // Macro.txt names another author: the update takes it, and asks nothing.
    Write("Macro.txt", SourceFile("defaults/Macro.txt")
                           .replace(SourceFile("defaults/Macro.txt").find("Your Name"), 9, "A. Writer"));
    // No --answer is passed: under --strict the purpose has to be read from the comment that
    // stands, or the run would fail.
    args = {"update", "--strict"};
    args.insert(args.end(), place.begin(), place.end());
    const ChildResult first = RunWith(args);
    ASSERT_EQ(0, first.exitCode) << first.err;
    EXPECT_EQ("tavelin: '" + document + "': updated the file comment (lines 1-10)\n", first.err);
    std::string expected = added;
    // Both names are 9 characters long, so the swap leaves the padding after the name as it is. A
    // name of another length would need its line laid out again here.
    expected.replace(expected.find("Your Name"), 9, "A. Writer");
    EXPECT_BYTES(expected, Read("Parser.cpp"));

    const ChildResult second = RunWith(args);
    ASSERT_EQ(0, second.exitCode) << second.err;
    EXPECT_EQ("tavelin: '" + document + "': the file comment (lines 1-10) is up to date\n", second.err);
    EXPECT_BYTES(expected, Read("Parser.cpp"));
    // The exact folder listing shows that two rewrites in place leave no temporary or backup file
    // behind.
    EXPECT_EQ(std::vector<std::string>({"CommTemp.txt", "Macro.txt", "Parser.cpp"}), FolderEntries());
}

TEST_F(CliUpdate, FileUpdatesTheHeaderInPlaceOfASecondUnlessToldToAddAlways) {
    const std::string document = Write("a.c", "int a;\n");
    // Neither --strict nor --add-always is given, so the same arguments add the comment on the
    // first run and find it on the second. The list is kept unchanged for the third run.
    const std::vector<std::string> args = {"file", "--in-place", "--document", document,   "--at",
                                           "1",    "--date",     "04/12/2002", "--answer", kPurpose};
    ChildResult result = RunWith(args);
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ("tavelin: '" + document + "': added the file comment at line 1\n", result.err);
    const std::string once = Read("a.c");

    result = RunWith(args);
    EXPECT_EQ("tavelin: '" + document + "': the file comment (lines 1-10) is up to date\n", result.err);
    // The bytes are compared as well as the message, because a second header in front would leave
    // the text below it intact and could go unnoticed.
    EXPECT_BYTES(once, Read("a.c"));

    std::vector<std::string> always = args;
    always.push_back("--add-always");
    result = RunWith(always);
    ASSERT_EQ(0, result.exitCode) << result.err;
    // The part of once before the code is the header alone. Put in front of once it gives two
    // headers and then the code, which is what --add-always has to leave.
    EXPECT_BYTES(once.substr(0, once.find("int a;")) + once, Read("a.c"));
}

TEST_F(CliUpdate, BatchOverAFolderRunTwice) {
    // LF, CR LF, and no line end at the end.
    fs::create_directories(PathOf("src"));
    // A map goes through its keys in sorted order, a.c, b.cpp, c.h. The arguments and the expected
    // messages are both built by walking it, so their order agrees, and the program has to report
    // the documents in the order given.
    const std::map<std::string, std::string> files = {
        {"src/a.c", "int a;\n"},
        {"src/b.cpp", "int b;\r\nint c;\r\n"},
        {"src/c.h", "#pragma once"},
    };
    std::vector<std::string> args = {"file",       "--in-place", "--at",   "1",       "--date",
                                     "04/12/2002", "--answer",   kPurpose, "--strict"};
    // The documents come as plain arguments after the options, not through --document, which is
    // how one run takes several.
    for (const auto& file : files) args.push_back(PathOf(Write(file.first, file.second)));

    const ChildResult first = RunWith(args);
    ASSERT_EQ(0, first.exitCode) << first.err;
    std::string told;
    for (const auto& file : files)
        told += "tavelin: '" + PathOf(file.first) + "': added the file comment at line 1\n";
    EXPECT_EQ(told, first.err);
    std::map<std::string, std::string> once;
    // Snapshot of each document after the first run, against which the second run is compared.
    for (const auto& file : files) once[file.first] = Read(file.first);
    // The header has to carry the name of its own document, not that of the first one in the
    // batch.
    EXPECT_NE(once["src/b.cpp"].find("** File    : b.cpp "), std::string::npos);
    // The first line feed has to sit right after the first carriage return. If the comment's first
    // line ended in a bare line feed, that position would come earlier than the one on the right,
    // so this shows that the comment took on the document's CR LF.
    EXPECT_EQ(once["src/b.cpp"].find("\n"), once["src/b.cpp"].find("\r\n") + 1);

    // The second run finds every header up to date and asks nothing; the answer given goes unused, unwarned.
    const ChildResult second = RunWith(args);
    ASSERT_EQ(0, second.exitCode) << second.err;
    told.clear();
    for (const auto& file : files)
        told += "tavelin: '" + PathOf(file.first) + "': the file comment (lines 1-10) is up to date\n";
    EXPECT_EQ(told, second.err);
    // This also covers c.h, whose text has no line end: the second run may not add one.
    for (const auto& file : files) EXPECT_BYTES(once[file.first], Read(file.first));
}

TEST_F(CliUpdate, CommentRightAboveTheLinesGiven) {
    // A change-log comment above a function; Macro.txt has a new author since.
    const ChildResult log =
        RunWith({"changelog", "--date", "04/12/2002", "--answer", "What changed=Parse takes a length"}, "");
    ASSERT_EQ(0, log.exitCode) << log.err;
    const std::string document = Write("p.cpp", "#include <x>\n" + log.out + "int Parse(int n);\n");
    const int line = 1 + static_cast<int>(std::count(log.out.begin(), log.out.end(), '\n')) + 1;
    // The whole file is replaced by one macro, so the author is the only macro value the update
    // can take from it.
    Write("Macro.txt", "#@ $AUTHOR$ = A. Writer @#");

    // The kind is named, and --lines gets the function's line alone: the comment lies outside the
    // lines given and has to be found just above them.
    const ChildResult updated = RunWith({"update", "changelog", "--in-place", "--document", document,
                                         "--lines", std::to_string(line), "--strict"});
    ASSERT_EQ(0, updated.exitCode) << updated.err;
    std::string expected = log.out;
    // 20 is the length of the text replaced, 11 characters up to the name and 9 for the name. Both
    // authors have 9 characters, so the rest of the line keeps its columns.
    expected.replace(expected.find("changed by Your Name"), 20, "changed by A. Writer");
    EXPECT_BYTES("#include <x>\n" + expected + "int Parse(int n);\n", Read("p.cpp"));
    EXPECT_EQ("tavelin: '" + document + "': updated the change-log comment (lines 2-" +
                  std::to_string(line - 1) + ")\n",
              updated.err);
}

// A function that gained a parameter and lost another: the new one is the
// one question, the lost one's description is dropped and named.
TEST_F(CliUpdate, FunctionCommentFollowsTheDeclarationBelowIt) {
    // Options and values alternate, so the list can be inserted into a command line as it is. An
    // argument's key is the parameter without its first word: const char* pszText is answered as
    // char* pszText, and bool bStrict = false keeps its default value in the key.
    const std::vector<std::string> described = {
        "--answer", "What the function does=Reads the tokens of one statement",
        "--answer", "Return value=count of tokens read",
        "--answer", "char* pszText_ARGUMENT=text to parse"};
    // Returns the comment with the declaration line still below it. --strict makes the run fail on
    // a prompt left without an answer, so a template that asks for something more shows up here
    // and not in the comparisons.
    const auto comment = [&](const std::string& declaration, const std::vector<std::string>& more) {
        std::vector<std::string> args = {"function", "--strict"};
        args.insert(args.end(), described.begin(), described.end());
        args.insert(args.end(), more.begin(), more.end());
        const ChildResult made = RunWith(args, declaration + "\n");
        EXPECT_EQ(0, made.exitCode) << made.err;
        return made.out;
    };
    const std::string before = comment("int Parse(const char* pszText, int nLength)",
                                       {"--answer", "nLength_ARGUMENT=number of characters"});
    // Built from scratch for the new declaration, this is the text the update has to arrive at
    // from the old comment.
    const std::string after = comment("int Parse(const char* pszText, bool bStrict = false)",
                                      {"--answer", "bStrict = false_ARGUMENT=stop at the first error"});
    // The declaration edited by hand below its comment.
    const std::string body = "{\n    return 0;\n}\n";
    // The last match of the function's start is the declaration, even if the comment above repeats
    // that text. Cutting there leaves the old comment alone, and the changed declaration goes
    // below it.
    const std::string document =
        Write("p.cpp", before.substr(0, before.rfind("int Parse")) +
                           "int Parse(const char* pszText, bool bStrict = false)\n" + body);
    const int commentLines = static_cast<int>(std::count(before.begin(), before.end(), '\n')) - 1;
    const std::string line = std::to_string(commentLines + 1);

    // With --no-input, nobody is there to see a description go: it goes only with --drop-removed.
    const std::vector<std::string> update = {
        "update",     "function",
        "--in-place", "--document",
        document,     "--declaration",
        line,         "--strict",
        "--answer",   "bStrict = false_ARGUMENT=stop at the first error"};
    // Read before the refused run, so that the comparison after it shows the document untouched.
    const std::string edited = Read("p.cpp");
    const ChildResult refused = RunWith(update);
    EXPECT_EQ(1, refused.exitCode);
    EXPECT_EQ("tavelin: the function comment at line 1 of '" + document +
                  "' describes 'nLength', which the declaration no longer has; the update would drop its "
                  "description, so nothing was changed (--drop-removed drops it)\n",
              refused.err);
    EXPECT_BYTES(edited, Read("p.cpp"));

    // Only the new parameter's description is asked for: --strict fails on any other prompt.
    std::vector<std::string> dropping = update;
    // The only difference from the refused run, so the change in outcome comes from this option
    // alone.
    dropping.push_back("--drop-removed");
    const ChildResult updated = RunWith(dropping);
    ASSERT_EQ(0, updated.exitCode) << updated.err;
    // The update was given the answer for bStrict only. The descriptions of the function, the
    // return value and pszText therefore have to come from the old comment.
    EXPECT_BYTES(after + body, Read("p.cpp"));
    // The old line count still holds for the new comment, since one parameter went and one came.
    // For the same reason the declaration keeps its line number and the next run can use it again.
    EXPECT_EQ("tavelin: '" + document + "': updated the function comment (lines 1-" +
                  std::to_string(commentLines) +
                  "); the declaration no longer has 'nLength', whose description was dropped\n",
              updated.err);

    // Run again, it finds the comment up to date.
    const ChildResult again =
        RunWith({"update", "--in-place", "--document", document, "--declaration", line, "--strict"});
    ASSERT_EQ(0, again.exitCode) << again.err;
    EXPECT_EQ("tavelin: '" + document + "': the function comment (lines 1-" + std::to_string(commentLines) +
                  ") is up to date\n",
              again.err);
    EXPECT_BYTES(after + body, Read("p.cpp"));
}

// The lines told are the comment's as it stands after the update, grown or shrunk.
TEST_F(CliUpdate, TheLinesToldAreTheCommentsAfterTheUpdate) {
    // Gives answers only for the parameters found in the declaration. For int Parse(int a) that is
    // the single pair for a, while b and c are passed over.
    const auto answersFor = [](const std::string& declaration) {
        std::vector<std::string> answers;
        for (const std::string name : {"a", "b", "c"}) {
            if (declaration.find("int " + name) == std::string::npos) continue;
            answers.insert(answers.end(), {"--answer", name + "_ARGUMENT=the " + name});
        }
        return answers;
    };
    // Unlike FileComment, this cuts the declaration off and returns the comment alone, so its line
    // ends can be counted directly.
    const auto comment = [&](const std::string& declaration) {
        std::vector<std::string> args = {"function", "--strict",
                                         "--answer", "What the function does=Parses",
                                         "--answer", "Return value=count"};
        for (const std::string& arg : answersFor(declaration)) args.push_back(arg);
        const ChildResult made = RunWith(args, declaration + "\n");
        EXPECT_EQ(0, made.exitCode) << made.err;
        return made.out.substr(0, made.out.rfind("int Parse"));
    };
    const auto lines = [](const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    // before and after are declarations without the semicolon; the comment for each is generated,
    // not written out by hand.
    struct Case {
        const char* what;
        std::string before;
        std::string after;
        std::vector<std::string> answers;  // for the update
    };
    const Case cases[] = {
        {"two parameters more",
         "int Parse(int a)",
         "int Parse(int a, int b, int c)",
         {"--answer", "b_ARGUMENT=the b", "--answer", "c_ARGUMENT=the c"}},
        {"two parameters fewer", "int Parse(int a, int b, int c)", "int Parse(int a)", {"--drop-removed"}},
    };
    for (const Case& c : cases) {
        const std::string before = comment(c.before);
        const std::string after = comment(c.after);
        // Guards the test itself: with equal line counts, a message giving the old range would
        // look the same as one giving the new range.
        ASSERT_NE(lines(before), lines(after)) << c.what;
        // The old comment stands above the new declaration, as it would after someone edited only
        // the code.
        const std::string document = Write("p.cpp", "#include <x>\n" + before + c.after + ";\n");
        const std::string line = std::to_string(2 + lines(before));
        std::vector<std::string> args = {"update", "function",      "--in-place", "--document",
                                         document, "--declaration", line,         "--strict"};
        args.insert(args.end(), c.answers.begin(), c.answers.end());
        const ChildResult updated = RunWith(args);
        ASSERT_EQ(0, updated.exitCode) << c.what << ": " << updated.err;
        EXPECT_BYTES("#include <x>\n" + after + c.after + ";\n", Read("p.cpp")) << c.what;
        EXPECT_EQ(0u, updated.err.find("tavelin: '" + document + "': updated the function comment (lines 2-" +
                                       std::to_string(1 + lines(after)) + ")"))
            << c.what << ": " << updated.err;
    }
}

// An editor gets the comment's lines and what they become, and first the one prompt that is new.
TEST_F(CliUpdate, AnEditorGetsTheCommentsLinesAndWhatTheyBecome) {
    Write("CommTemp.txt",
          "[CHANGELOG COMMENT]// Changed : $ASKTOUSERWhat changed$  //\n[~CHANGELOG COMMENT]");
    // The closing slashes stay in the template's column: the placeholder has 23 characters and 2
    // spaces follow, 25 in all, and here 14 characters of text are followed by 11 spaces.
    const std::string buffer = "#include <x>\n// Changed : takes a length           //\nint Parse(int n);\n";
    // The dash makes the program read the document's text from standard input, as an editor would
    // send an unsaved buffer. No p.cpp is written in this test.
    const std::vector<std::string> args = {"update",          "--editor", "--document",    PathOf("p.cpp"),
                                           "--document-text", "-",        "--declaration", "3"};
    const ChildResult same = RunWith(args, buffer);
    ASSERT_EQ(0, same.exitCode) << same.err;
    EXPECT_EQ("tavelin-editor 1\nreplace 2 1\ntext // Changed : takes a length           //\\n\n", same.out);
    EXPECT_EQ("tavelin: the change-log comment is up to date\n", same.err);

    // The template gained a prompt: it is asked, then the two lines take the comment's one.
    Write("CommTemp.txt",
          "[CHANGELOG COMMENT]// Changed : $ASKTOUSERWhat changed$  //\n"
          "// By      : $ASKTOUSERWho$           //\n[~CHANGELOG COMMENT]");
    // The same buffer is sent, still with the one-line comment of the old template. Its answer to
    // What changed has to be recognised, so only Who remains open.
    const ChildResult asked = RunWith(args, buffer);
    ASSERT_EQ(0, asked.exitCode) << asked.err;
    // While a prompt is open the reply holds no replace, so the editor has nothing to apply yet.
    EXPECT_EQ("tavelin-editor 1\nprompt Who\nlabel Who :\n", asked.out);
    std::vector<std::string> replied = args;
    // The dialogue keeps no state between processes: the editor runs the full command again with
    // the buffer and adds the reply.
    replied.insert(replied.end(), {"--reply", "A. Writer"});
    const ChildResult done = RunWith(replied, buffer);
    ASSERT_EQ(0, done.exitCode) << done.err;
    EXPECT_EQ(
        "tavelin-editor 1\nreplace 2 1\ntext // Changed : takes a length           //\\n"
        "// By      : A. Writer                //\\n\n",
        done.out);
}

TEST_F(CliUpdate, DateStaysUnlessTodaysIsAskedFor) {
    // The document text is empty, so the output is the comment alone.
    const std::string header = FileComment(PathOf("a.c"), "", "04/12/2002");
    // A date passed by itself may not alter the comment; only together with --todays-date, below,
    // is it written in.
    const ChildResult kept = RunWith({"update", "--date", "01/02/2025"}, header);
    EXPECT_BYTES(header, kept.out);
    const ChildResult todays = RunWith({"update", "--date", "01/02/2025", "--todays-date"}, header);
    EXPECT_BYTES(FileComment(PathOf("a.c"), "", "01/02/2025"), todays.out);
}

TEST_F(CliUpdate, NothingFoundLeavesTheDocumentAsItWas) {
    const std::string document = Write("doc.c", "int a;\nint b;\n");
    const ChildResult result = RunWith({"update", "--in-place", "--document", document, "--lines", "2"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: no comment made from the templates in '" + m_templates + "' right above line 2 of '" +
                  document + "', nor at the start of lines 2-2; nothing was changed\n",
              result.err);
    EXPECT_BYTES("int a;\nint b;\n", Read("doc.c"));

    // A header edited by hand is no comment made from the template.
    std::string header = FileComment(PathOf("doc.c"), "", "04/12/2002");
    // One letter of a fixed label changes and both labels have 12 characters, so the columns stay
    // and only the template's own wording no longer matches.
    header.replace(header.find("** Project :"), 12, "** Projekt :");
    const ChildResult edited = RunWith({"update", "file"}, header);
    EXPECT_EQ(1, edited.exitCode);
    // On failure standard output stays empty and does not repeat the text that came in. A caller
    // has to look at the exit code before putting the output in place of its text.
    EXPECT_EQ("", edited.out);
    EXPECT_EQ("tavelin: no file comment made from the template in '" + m_templates +
                  "' at the start of the selection; nothing was changed\n",
              edited.err);
}

// Function templates as users write them, borderless or boxed: right after
// function wrote the comment, update from the declaration's name line finds
// it whole and leaves it as it is (a comment found shorter was written again
// as a second one inside it, its descriptions emptied).
TEST_F(CliUpdate, UserFunctionTemplatesAreFoundWhole) {
    // Pads the line to 76 columns and closes it with slashes: the prompt line has 18 characters
    // and gets 58 spaces. The line may not be longer than 76, since the subtraction is unsigned
    // and would wrap to a huge count.
    const auto boxed = [](std::string line) { return line + std::string(76 - line.size(), ' ') + "//\n"; };
    // Each row is a template and a declaration that go through the same steps: write the comment,
    // then update it at once.
    const struct Row {
        const char* what;
        std::string templateText;
        std::string document;  // the declaration, its name on the last line
    } rows[] = {
        {"a prompt, then the arguments", "// $ASKTOUSERWhat$\n// $FUNCTIONARGUMENT$\n",
         "int f(int a, int b, int c);\n"},
        {"the arguments after a label", "// $ASKTOUSERWhat$\n// Arguments: $FUNCTIONARGUMENT$\n",
         "int f(int a, int b, int c);\n"},
        {"the arguments alone", "// $FUNCTIONARGUMENT$\n", "int f(int a, int b, int c);\n"},
        {"an open comment", "/* $ASKTOUSERWhat$\n * $FUNCTIONARGUMENT$\n */\n",
         "int f(int a, int b, int c);\n"},
        {"a doc comment", "/** $ASKTOUSERWhat$\n * @param $FUNCTIONARGUMENT$\n */\n",
         "int f(int a, int b, int c);\n"},
        {"a box, the return type on the line above",
         boxed("// $ASKTOUSERWhat$") + boxed("// $FUNCTIONARGUMENT$"), "static int\nfoo(int a, int b);\n"},
    };
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    for (const Row& row : rows) {
        Write("CommTemp.txt", "[FUNCTION COMMENT]" + row.templateText + "[~FUNCTION COMMENT]\n");
        const std::string document = Write("f.c", row.document);
        // The number of line ends is the number of the last line, where the name stands. For the
        // row with the return type above it this is 2, not 1.
        const std::string nameLine = std::to_string(lines(row.document));
        // All rows get the same answers, though one template has no What prompt and the last
        // function has no c. The run is made with --lenient and has to succeed all the same.
        const ChildResult made =
            RunWith({"function", "--in-place", "--document", document, "--declaration", nameLine, "--lenient",
                     "--answer", "What=does x", "--answer", "a_ARGUMENT=da", "--answer", "b_ARGUMENT=db",
                     "--answer", "c_ARGUMENT=dc"});
        ASSERT_EQ(0, made.exitCode) << row.what << "\n" << made.err;
        const std::string written = Read("f.c");
        // The comment has pushed the declaration down, but the name is still on the last line, so
        // counting again finds it without knowing the comment's length.
        const std::string movedNameLine = std::to_string(lines(written));
        // No kind and no answers are given: the update has to recognise the comment and read all
        // its descriptions back, or --strict makes the run fail.
        const ChildResult updated = RunWith(
            {"update", "--in-place", "--document", document, "--declaration", movedNameLine, "--strict"});
        EXPECT_EQ(0, updated.exitCode) << row.what << "\n" << updated.err;
        EXPECT_NE(updated.err.find("is up to date"), std::string::npos) << row.what << "\n" << updated.err;
        EXPECT_BYTES(written, Read("f.c")) << row.what;
    }
}

// An answer before the argument list on its line that ends in what reads as
// an argument: the text reads two ways with the same bytes, and the update,
// from above the declaration or at the comment's start, takes the one that
// names the declaration's arguments (the other was written again with the
// answer cut and the argument lost, exit 0).
TEST_F(CliUpdate, AnAnswerBeforeTheArgumentsKeepsItsEnd) {
    Write("CommTemp.txt", "[FUNCTION COMMENT]///$ASKTOUSER$$FUNCTIONARGUMENT$////\n[~FUNCTION COMMENT]\n");
    const std::string document = Write("f.c", "int f(t b);\n");
    // The answer itself contains t b, the declaration's one argument, and runs of slashes like
    // those that close the template's line. This is what lets the written text be split in more
    // than one place.
    const ChildResult made =
        RunWith({"function", "--in-place", "--document", document, "--declaration", "1", "--answer",
                 "=////,(on s,t b)//s)///);", "--answer", "b_ARGUMENT=the signal"});
    ASSERT_EQ(0, made.exitCode) << made.err;
    const std::string written = Read("f.c");
    for (const std::vector<std::string>& place :
         {std::vector<std::string>{"--at", "1"}, std::vector<std::string>{"--declaration", "3"}}) {
        std::vector<std::string> args = {"update", "--in-place", "--document", document, "--strict"};
        args.insert(args.end(), place.begin(), place.end());
        const ChildResult updated = RunWith(args);
        EXPECT_EQ(0, updated.exitCode) << place[0] << "\n" << updated.err;
        EXPECT_NE(updated.err.find("is up to date"), std::string::npos) << place[0] << "\n" << updated.err;
        EXPECT_BYTES(written, Read("f.c")) << place[0];
    }
}

// A comment is taken whole or not at all: lines given that begin inside it,
// or end before its end, leave the document as it is and say why.
TEST_F(CliUpdate, LinesGivenThatCutACommentAreRefused) {
    Write("CommTemp.txt",
          "[FUNCTION COMMENT]// $ASKTOUSERWhat$\n// $FUNCTIONARGUMENT$\n[~FUNCTION COMMENT]\n");
    const std::string document = Write("f.c", "int f(int a, int b);\n");
    ASSERT_EQ(0, RunWith({"function", "--in-place", "--document", document, "--declaration", "1", "--answer",
                          "What=does x", "--answer", "a_ARGUMENT=da", "--answer", "b_ARGUMENT=db"})
                     .exitCode);
    const std::string written = Read("f.c");
    const struct Row {
        const char* lines;
        std::string message;
    } rows[] = {
        {"3-5", "line 3 of '" + document + "' is inside the function comment of lines 1-4"},
        {"1-2",
         "the function comment at line 1 of '" + document + "' goes on to line 4, past the lines given"},
    };
    for (const Row& row : rows) {
        const ChildResult result =
            RunWith({"update", "--in-place", "--document", document, "--lines", row.lines});
        EXPECT_EQ(1, result.exitCode) << row.lines;
        EXPECT_EQ("tavelin: " + row.message + "; nothing was changed\n", result.err) << row.lines;
        EXPECT_BYTES(written, Read("f.c")) << row.lines;
    }
}

// Over many documents, an update that would drop a description leaves that
// document as it was and names it; the others go on.
TEST_F(CliUpdate, ABatchDropsNoDescriptionUnasked) {
    Write("CommTemp.txt",
          "[FUNCTION COMMENT]// $ASKTOUSERWhat$\n// $FUNCTIONARGUMENT$\n[~FUNCTION COMMENT]\n");
    const ChildResult made = RunWith(
        {"function", "--answer", "What=does x", "--answer", "a_ARGUMENT=da", "--answer", "b_ARGUMENT=db"},
        "int f(int a, int b);\n");
    ASSERT_EQ(0, made.exitCode) << made.err;
    // The comment still describes both a and b. Put above a declaration with only a, it makes the
    // document whose update would lose a text.
    const std::string comment = made.out.substr(0, made.out.rfind("int f"));
    const std::string lost = Write("lost.c", comment + "int f(int a);\n");
    const std::string kept = Write("kept.c", made.out);
    // Written out in full and passed to Run, not RunWith, so --no-input is missing here. The
    // refusal over several documents has to hold without it. --declaration 5 fits both documents,
    // because each starts with the same four-line comment.
    const std::vector<std::string> batch = {"update",    "--in-place", "--declaration", "5",  "--templates",
                                            m_templates, "--macros",   m_macros,        lost, kept};
    const ChildResult refused = Run(batch);
    // One refused document is enough for exit code 1, even though the other was handled normally
    // and is still reported after it.
    EXPECT_EQ(1, refused.exitCode);
    EXPECT_EQ(
        "tavelin: the function comment at line 1 of '" + lost +
            "' describes 'b', which the declaration no longer has; the update would drop its description, "
            "so nothing was changed (--drop-removed drops it)\n"
            "tavelin: '" +
            kept + "': the function comment (lines 1-4) is up to date\n",
        refused.err);
    EXPECT_BYTES(comment + "int f(int a);\n", Read("lost.c"));

    std::vector<std::string> dropping = batch;
    dropping.push_back("--drop-removed");
    const ChildResult dropped = Run(dropping);
    EXPECT_EQ(0, dropped.exitCode) << dropped.err;
    // db is the description of b, so its absence shows that the text itself is gone and not just
    // the name.
    EXPECT_EQ(std::string::npos, Read("lost.c").find("db"));
}

// Two templates that read the lines as two comments that overlap: neither is
// taken, and the message names both.
TEST_F(CliUpdate, TwoReadingsThatOverlapAreRefused) {
    // The second template is two prompts behind comment signs, so it can match nearly any two
    // comment lines in a row, including lines that belong to another comment.
    Write("CommTemp.txt",
          "[FUNCTION COMMENT]// $ASKTOUSERWhat$\n// $FUNCTIONARGUMENT$\n[~FUNCTION COMMENT]\n"
          "[ANOTHER_TEMPL_Note]// $ASKTOUSERA$\n// $ASKTOUSERB$\n[~ANOTHER_TEMPL_Note]\n");
    const ChildResult made =
        RunWith({"function", "--answer", "What=does x", "--answer", "a_ARGUMENT=da"}, "int f(int a);\n");
    ASSERT_EQ(0, made.exitCode) << made.err;
    const std::string document = Write("f.c", "// Section: parsing\n" + made.out);
    const ChildResult result =
        RunWith({"update", "--in-place", "--document", document, "--declaration", "5"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: the lines of '" + document +
                  "' read as two comments that overlap, the function comment of lines 2-4 and the template "
                  "'Note' of lines 1-2, so neither is taken; nothing was changed\n",
              result.err);
    // Choosing either reading would rewrite a line that belongs to the other, so the document has
    // to stay byte for byte as it was.
    EXPECT_BYTES("// Section: parsing\n" + made.out, Read("f.c"));
}
