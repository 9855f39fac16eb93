// The program run as a user runs it: a child process with arguments, standard
// input and an environment, judged by its exit status and its exact bytes.
#include <gtest/gtest.h>

#include "fixtures/ExampleFiles.h"
#include "tests/support/GoldenCases.h"

#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "CCliTestBase.h"

namespace fs = std::filesystem;

namespace {

using testsupport::GoldenCaseFile;

// The golden box holds the Windows path of Parser.cpp; the POSIX path is as
// long, so the box breaks it at the same place.
const std::string kGoldenParserPath = "C:\\Work\\Projects\\Translator\\Source\\Parser.cpp";
#ifdef _WIN32
const std::string kParserPath = kGoldenParserPath;
#else
const std::string kParserPath = "/c/Work/Projects/Translator/Source/Parser.cpp";
#endif

// The golden Parser.cpp box with the path of this platform.
std::string ParserBox() {
    // Replaces the part of the path on the box's first line. The full path has 45 characters and
    // "rser.cpp" 8, so 37 are exchanged and the remainder, which is the same on both platforms,
    // stays on the next line.
    std::string box = GoldenCaseFile("parser_box", "expected.txt");
    const std::size_t width = kGoldenParserPath.size() - std::string("rser.cpp").size();
    // The pieces are equally long, so the right border does not move. If the golden file lacked
    // the path, find would give npos and replace would throw std::out_of_range.
    box.replace(box.find(kGoldenParserPath.substr(0, width)), width, kParserPath.substr(0, width));
    return box;
}

using fixtures::kMacroFileExample;
using fixtures::kTemplateFileExample;

}  // namespace

// ---- What the commands write ------------------------------------------------

class CliExpansion : public CCliTestBase {};

TEST_F(CliExpansion, FileCommentWorkedExampleByteForByte) {
    // The text before the section marker belongs to no section and must not reach the output.
    const std::string templates =
        Write("CommTemp.txt", "Notes.\n[FILE COMMENT]\n" + GoldenCaseFile("parser_box", "template.txt") +
                                  "[~FILE COMMENT]\n");
    // The date is fixed so that the result does not depend on the day of the run. Without --lines
    // or --at the document just lends its name, so no such file has to exist.
    const ChildResult result =
        Run({"file", "--templates", templates, "--document", kParserPath, "--date", "04/12/2002", "--answer",
             "Purpose=Reads tokens from the input buffer and builds the syntax tree"},
            "int Parse();\n");

    ASSERT_EQ(0, result.exitCode) << result.err;
    // The leading line break is the one right after the "[FILE COMMENT]" marker, which counts as
    // part of the template; the selection follows the comment unchanged.
    EXPECT_BYTES("\n" + ParserBox() + "int Parse();\n", result.out);
    EXPECT_EQ("", result.err);
}

TEST_F(CliExpansion, FunctionCommentWorkedExampleByteForByte) {
    const std::string templates =
        Write("CommTemp.txt", "[FUNCTION COMMENT]\n" + GoldenCaseFile("function_box", "template.txt") +
                                  "[~FUNCTION COMMENT]\n");
    // An argument's prompt is its declaration text with "_ARGUMENT" behind it. The CR LF ends of
    // this file must not become part of the answers.
    const std::string answers = Write("answers.txt",
                                      "char* pszText_ARGUMENT=text to parse\r\n"
                                      "nLength_ARGUMENT=number of characters\r\n");
    const std::string declaration = GoldenCaseFile("function_box", "declaration.txt");
    // The prompt text "bStrict = false_ARGUMENT" holds an equals sign itself. An entry cut at its
    // first "=" would answer a prompt "bStrict ", which nobody asks.
    const ChildResult result = Run(
        {"function", "--templates", templates, "--answers", answers, "--answer",
         "bStrict = false_ARGUMENT=stop at the first error", "--answer", "Return value=count of tokens read"},
        declaration);

    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES("\n" + GoldenCaseFile("function_box", "expected.txt") + declaration, result.out);
}

TEST_F(CliExpansion, CommentsLayPromptsIntoLinesTemplatesReplaceThemPlainly) {
    // No terminal and no answer: the prompt is answered with nothing, as a
    // cancelled dialog.
    const std::string templates = Write("CommTemp.txt",
                                        "[CHANGELOG COMMENT]** Name : $ASKTOUSERName$  **\n"
                                        "[~CHANGELOG COMMENT]\n"
                                        "[ANOTHER_TEMPL_Named]** Name : $ASKTOUSERName$  **\n"
                                        "[~ANOTHER_TEMPL_Named]\n");

    const ChildResult comment = Run({"changelog", "--templates", templates}, "x = 1;\n");
    ASSERT_EQ(0, comment.exitCode) << comment.err;
    // The field is the 15 characters of "$ASKTOUSERName$" and the 2 blanks behind it, so an empty
    // answer leaves 17 blanks and the border keeps its column.
    EXPECT_BYTES("** Name :                  **\nx = 1;\n", comment.out);

    const ChildResult replaced = Run({"template", "Named", "--templates", templates}, "x = 1;\n");
    ASSERT_EQ(0, replaced.exitCode) << replaced.err;
    // An extra template drops the macro without making up for its width, so the border moves left.
    // Its text also takes the place of the selection, which is why "x = 1;" is gone.
    EXPECT_BYTES("** Name :   **\n", replaced.out);
}

TEST_F(CliExpansion, UserMacrosProjectAndTrimmedSelection) {
    const std::string templates = Write("CommTemp.txt",
                                        "[ANOTHER_TEMPL_Who]\r\n"
                                        "// $AUTHOR$ ($TEAM$): $SELECTION$ in $PROJECT$\r\n"
                                        "[~ANOTHER_TEMPL_Who]\r\n");
    const std::string macros = Write("Macro.txt", kMacroFileExample);
    const ChildResult result =
        Run({"template", "Who", "--templates", templates, "--macros", macros, "--project", "App"},
            "  value  \r\n");

    ASSERT_EQ(0, result.exitCode) << result.err;
    // "$SELECTION$" is 11 characters wide, so the trimmed "value" gets 6 blanks besides the one in
    // the template. "$PROJECT$" ends its line and goes in without padding.
    EXPECT_BYTES("\r\n// A. Writer (Editor Tools): value       in App\r\n", result.out);
}

TEST_F(CliExpansion, YearTimeAndUserFromTheirFlagsAndTheDateInItsTemplatesFormat) {
    const std::string templates = Write("CommTemp.txt",
                                        "[ANOTHER_TEMPL_Licence]\n"
                                        "$SETTINGS date=\"%b %d, %Y\"$\n"
                                        "// Copyright (c) $YEAR$ $USER$, $DATE$ $TIME$.\n"
                                        "[~ANOTHER_TEMPL_Licence]\n");
    // Day, time and user come from flags, which keeps the clock and the account of the test
    // machine out of the result. The flag's date is day first, whatever format the template asks
    // for.
    const ChildResult result = Run({"template", "Licence", "--templates", templates, "--date", "22/12/2026",
                                    "--time", "07:05", "--user", "ann"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    // The $SETTINGS line disappears together with its line break. "$YEAR$", "$USER$" and "$TIME$"
    // are 6 characters wide, so "2026" gets 2 blanks, "ann" 3 and "07:05" 1.
    EXPECT_BYTES("\n// Copyright (c) 2026   ann   , Dec 22, 2026 07:05 .\n", result.out);
}

TEST_F(CliExpansion, AMalformedTemplateIsToldWithItsFileLineAndNothingIsWritten) {
    const std::string templates = Write("CommTemp.txt",
                                        "Notes.\n"
                                        "[FILE COMMENT]// $FILENAME$\n"
                                        "$SETTINGS date=%d.%q$\n"
                                        "[~FILE COMMENT]\n");
    const ChildResult result = Run({"file", "--templates", templates});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: '" + templates +
                  "', line 3, in the file comment: the date format '%d.%q' has %q, which is none of %d, %m, "
                  "%Y, %y, %b and %%; nothing was written\n",
              result.err);
    EXPECT_BYTES("", result.out);
}

// Box borders stay in their column for UTF-8 text; any other byte makes the
// whole expansion count bytes, as the add-in does. (The Windows build counts
// bytes always, in the ANSI code page that its arguments arrive in.)
TEST_F(CliExpansion, PaddingCountsColumnsWhenEverythingIsUtf8) {
#ifdef _WIN32
    GTEST_SKIP() << "tavelin.exe counts bytes, as the add-in does";
#endif
    // The literal is split before "e" because "\x9Fe" would be read as a single hex escape.
    const std::string gruesse =
        "Gr\xC3\xBC\xC3\x9F"
        "e";  // 5 columns, 7 bytes
    const std::string utf8 = Write("utf8.txt", "[ANOTHER_TEMPL_Box]** $PROJECT$ **\n[~ANOTHER_TEMPL_Box]");
    // The lone \xA7 is not UTF-8. It stands on another line than the macro and must still switch
    // the padding of the whole text to bytes.
    const std::string latin1 =
        Write("latin1.txt", "[ANOTHER_TEMPL_Box]** $PROJECT$ **\n\xA7\n[~ANOTHER_TEMPL_Box]");
    const ChildResult columns = Run({"template", "Box", "--templates", utf8, "--project", gruesse});
    ASSERT_EQ(0, columns.exitCode) << columns.err;
    const ChildResult bytes = Run({"template", "Box", "--templates", latin1, "--project", gruesse});
    ASSERT_EQ(0, bytes.exitCode) << bytes.err;
    // "$PROJECT$" is 9 characters wide. Counted in columns, 5 are used and 4 blanks are added;
    // counted in bytes, 7 are used and 2 are added. The template's own blank before the border
    // comes on top.
    EXPECT_BYTES("** " + gruesse + "     **\n", columns.out);
    EXPECT_BYTES("** " + gruesse + "   **\n\xA7\n", bytes.out);
}

TEST_F(CliExpansion, SelectionBytesComeBackUnchanged) {
    // CR LF, a lone LF, Ctrl-Z, a NUL and a byte above 127 must all survive the
    // trip through standard input and output.
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]/* x */\r\n[~FILE COMMENT]");
    // The length is given because a string built from the literal alone would stop at the NUL. The
    // 9 bytes are a, CR, LF, Ctrl-Z, b, LF, \xff, NUL and c.
    const std::string selection(
        "a\r\n\x1a"
        "b\n\xff\0c",
        9);
    const ChildResult result = Run({"file", "--templates", templates}, selection);

    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES("/* x */\r\n" + selection, result.out);
}

TEST_F(CliExpansion, EolOptionConvertsTheCommentNotTheSelection) {
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]\n// c\n[~FILE COMMENT]");
    // Option and selection disagree on purpose: the comment gets CR LF while the selection keeps
    // its lone LF. The second run below does the same the other way round.
    const ChildResult crlf = Run({"file", "--templates", templates, "--eol", "crlf"}, "a\nb\n");
    ASSERT_EQ(0, crlf.exitCode) << crlf.err;
    EXPECT_BYTES("\r\n// c\r\na\nb\n", crlf.out);

    const std::string crlfTemplates = Write("CrLf.txt", "[FILE COMMENT]\r\n// c\r\n[~FILE COMMENT]");
    const ChildResult lf = Run({"file", "--templates", crlfTemplates, "--eol", "lf"}, "a\r\n");
    ASSERT_EQ(0, lf.exitCode) << lf.err;
    EXPECT_BYTES("\n// c\na\r\n", lf.out);
}

// ---- Where the selection and the document come from -------------------------

class CliSelection : public CCliTestBase {};

TEST_F(CliSelection, FromAFileOrFromLinesOfTheDocument) {
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]// $FILENAME$\n[~FILE COMMENT]");
    const std::string document = Write("doc.c", "one\r\ntwo\r\nthree\r\n");
    const std::string selectionFile = Write("sel.txt", "from a file\n");

    struct Case {
        // Added behind the common arguments; an empty list is the case that falls back to standard
        // input.
        std::vector<std::string> args;
        std::string expected;
    };
    // "$FILENAME$" ends its line, so the name goes in as it is, unpadded.
    // The comment takes the line ends of what it goes in front of.
    const Case cases[] = {
        {{"--selection-file", selectionFile}, "// doc.c\nfrom a file\n"},
        {{"--lines", "2-3"}, "// doc.c\r\ntwo\r\nthree\r\n"},
        {{"--lines", "3"}, "// doc.c\r\nthree\r\n"},
        {{"--lines", "1-3"}, "// doc.c\r\none\r\ntwo\r\nthree\r\n"},
        {{"--at", "2"}, "// doc.c\r\n"},
        {{}, "// doc.c\nfrom standard input"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"file", "--templates", templates, "--document", document};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::string shown = c.args.empty() ? "standard input" : c.args[0] + " " + c.args[1];
        // Standard input holds text in each case, so a run that wrongly preferred it to the named
        // file or lines would show it. With "--at 2" the selection is empty and the comment stands
        // alone.
        const ChildResult result = Run(args, "from standard input");
        ASSERT_EQ(0, result.exitCode) << shown << ": " << result.err;
        EXPECT_BYTES(c.expected, result.out) << "with " << shown;
    }
}

TEST_F(CliSelection, DashReadsStandardInput) {
    // Names are padded to their macros' width; the answer ends its line and goes in as it is.
    const std::string templates =
        Write("CommTemp.txt", "[FILE COMMENT]// $FILENAME$ $ASKTOUSERWhy$\n[~FILE COMMENT]");
    // "$FILENAME$" is 10 characters wide: "doc.c" gets 5 blanks and then the template's own one.
    // Without a name the whole field is blank, which makes 12 blanks between "//" and "because".
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {{"--selection-file", "-", "--document", "doc.c"},
         "from standard input",
         "// doc.c      \nfrom standard input"},
        // The answers take standard input, so the selection is empty.
        {{"--answers", "-"}, "Why=because\n", "//            because\n"},
        // A document from standard input has no name.
        {{"--document", "-", "--lines", "2"}, "one\ntwo\nthree\n", "//            \ntwo\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"file", "--templates", templates};
        // No --document is among the common arguments, so a case without its own one runs without
        // a file name.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult result = Run(args, c.input);
        ASSERT_EQ(0, result.exitCode) << c.args[0] << ": " << result.err;
        EXPECT_BYTES(c.expected, result.out) << "with " << c.args[0];
    }
}

TEST_F(CliSelection, DocumentPathIsMadeAbsolute) {
    // The value fits its line, so it takes the spaces after the macro.
    const std::string templates = Write(
        "CommTemp.txt", "[FILE COMMENT]<$FILENAMEWPATH$" + std::string(300, ' ') + ">\n[~FILE COMMENT]");
    // The path runs through a folder that need not exist and back out of it, so the result must be
    // made absolute and also have its ".." resolved.
    const std::string relative = (fs::path("some") / ".." / "unsaved.c").make_preferred().string();
    const ChildResult result = Run({"file", "--templates", templates, "--document", relative});
    ASSERT_EQ(0, result.exitCode) << result.err;

    std::string shown = result.out;
    // Strips the padding, the ">" and the line break from the end, since their number depends on
    // how long the current folder's path is.
    shown.erase(shown.find_last_not_of(" >\n") + 1);
    // The child runs in the current folder of the test process, so both resolve the name against
    // the same place.
    EXPECT_EQ("<" + (fs::current_path() / "unsaved.c").string(), shown);
}

// ---- Where the template and macro files come from ---------------------------

class CliSources : public CCliTestBase {
protected:
    // Writes a matching pair of files into a folder under the test folder. The template prints
    // $AUTHOR$ and the macro file defines it, so the comment tells which folder was read.
    void WriteFolder(const std::string& folder, const std::string& author) {
        Write(folder + "/CommTemp.txt", "[FILE COMMENT]// $AUTHOR$\n[~FILE COMMENT]");
        Write(folder + "/Macro.txt", "#@$AUTHOR$=" + author + "@#");
    }
    // Runs without any flag for a source, so the environment and the folders decide which files
    // are read; the standard input is empty and the output is the comment alone.
    std::string FileComment() {
        const ChildResult result = Run({"file"});
        EXPECT_EQ(0, result.exitCode) << result.err;
        return result.out;
    }
};

TEST_F(CliSources, AddInFolderFromTheEnvironmentComesFirst) {
    WriteFolder("addin", "from TAVELIN_DIR");
    // Write takes names relative to the test folder while ConfigFolder gives a full path, hence
    // the conversion.
    WriteFolder(fs::relative(ConfigFolder(), m_folder).string(), "from the user's folder");
    // Both folders hold a complete pair at this point, so the result shows precedence and not
    // merely what could be found.
    m_environment["TAVELIN_DIR"] = PathOf("addin");
    EXPECT_BYTES("// from TAVELIN_DIR\n", FileComment());
}

TEST_F(CliSources, UserConfigurationFolderOtherwise) {
    // TAVELIN_DIR is not set by this test, which leaves the user's folder as the place to look.
    WriteFolder(fs::relative(ConfigFolder(), m_folder).string(), "from the user's folder");
    EXPECT_BYTES("// from the user's folder\n", FileComment());
}

#ifndef _WIN32
TEST_F(CliSources, HomeConfigWithoutXdgConfigHome) {
    WriteFolder("home/.config/tavelin", "from ~/.config");
    // Takes the variable out of the child's environment; the program must then fall back to
    // .config below the home folder, which is "home" in the test folder.
    m_environment["XDG_CONFIG_HOME"] = std::nullopt;
    EXPECT_BYTES("// from ~/.config\n", FileComment());
}

TEST_F(CliSources, PipeIsRefusedUnread) {
    // As "--templates <(cat CommTemp.txt)" gives one: the stores read regular
    // files only, and a look at a pipe would use up what it holds.
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    fs::create_directories(ConfigFolder());
    const std::string defaultPipe = (fs::path(ConfigFolder()) / "CommTemp.txt").string();
    // A second pipe in the place of the default templates covers the run without flags, where the
    // program finds the file by itself.
    ASSERT_EQ(0, ::mkfifo(defaultPipe.c_str(), 0600));
    Write(fs::relative(ConfigFolder(), m_folder).string() + "/Macro.txt", "");
    const std::string bytes = "[FILE COMMENT]// x\n[~FILE COMMENT]";
    // A regular file with the same contents serves the cases about the macro file and the
    // document, so that the pipe is the one thing left to complain about.
    const std::string templates = Write("T.txt", bytes);

    struct Case {
        std::vector<std::string> args;
        // The pipe that the test fills before the run and empties after it; it is one of the two
        // made above.
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {{"file", "--templates", pipe}, pipe, "the templates file '" + pipe + "' is not a regular file"},
        {{"file", "--templates", templates, "--macros", pipe},
         pipe,
         "the macro file '" + pipe + "' is not a regular file"},
        {{"file"}, defaultPipe, "the templates file '" + defaultPipe + "' is not a regular file"},
        {{"file", "--templates", templates, "--in-place", "--document", pipe, "--lines", "1"},
         pipe,
         "'" + pipe + "' is not a regular file"},
    };
    for (const Case& c : cases) {
        // Held open at both ends here, so that nobody waits for a writer; it
        // still holds every byte when the program is done.
        const int fd = ::open(c.path.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_LE(0, fd);
        // The few bytes fit into the pipe's buffer, so the write does not wait for a reader.
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fd, bytes.data(), bytes.size()));
        const ChildResult result = Run(c.args);
        EXPECT_EQ(1, result.exitCode) << c.message;
        EXPECT_EQ("tavelin: " + c.message + "\n", result.err);
        // One byte longer than what was written, so surplus bytes in the pipe would show up in the
        // comparison too.
        std::string left(bytes.size() + 1, '\0');
        // Had the program emptied the pipe, this non-blocking read would fail at once instead of
        // hanging, and the negative count becomes an empty string. Reading everything back also
        // leaves the pipe empty for the next case that uses it.
        const ssize_t got = ::read(fd, &left[0], left.size());
        left.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        EXPECT_BYTES(bytes, left) << c.message << ": the program took bytes from the pipe";
        ::close(fd);
    }
}

TEST_F(CliSources, TemplateFileFoundWhateverItsLetterCase) {
    // This search regardless of letter case belongs to the file the program looks for in its
    // folder. A file named by a flag is taken as spelt, as AFileNamedByAFlagIsTakenAsSpelt checks.
    Write("xdg/tavelin/commtemp.txt", "[FILE COMMENT]// lower case\n[~FILE COMMENT]");
    EXPECT_BYTES("// lower case\n", FileComment());
}
#endif

TEST_F(CliSources, FlagsWinOverTheFolders) {
    WriteFolder("addin", "from TAVELIN_DIR");
    m_environment["TAVELIN_DIR"] = PathOf("addin");
    // The exclamation mark sets this template apart from the one in the add-in folder, and the
    // macro's value does the same for the macro file. The test can thus tell which of the two was
    // taken from the wrong place.
    const std::string templates = Write("own/T.txt", "[FILE COMMENT]// $AUTHOR$!\n[~FILE COMMENT]");
    const std::string macros = Write("own/M.txt", "#@$AUTHOR$=from the flag@#");
    const ChildResult result = Run({"file", "--templates", templates, "--macros", macros});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES("// from the flag!\n", result.out);
}

TEST_F(CliSources, AFileBesideAFlaggedOneMayBeMissing) {
    // A flag names the run's files: the other one is the user's, else there is none.
    const std::string templates = Write("T.txt", "[FILE COMMENT]// $AUTHOR$\n[~FILE COMMENT]");
    const ChildResult comment = Run({"file", "--templates", templates}, "x;\n");
    EXPECT_EQ(0, comment.exitCode) << comment.err;
    // Without a macro file $AUTHOR$ is an unknown name and stays in the text as it is, with no
    // warning.
    EXPECT_BYTES("// $AUTHOR$\nx;\n", comment.out);
    EXPECT_EQ("", comment.err);

    // The flag is for the templates, but the list needs the macros, and there is no macro file.
    // The result is an empty list and success, not an error.
    const ChildResult listed = Run({"list-macros", "--templates", templates});
    EXPECT_EQ(0, listed.exitCode) << listed.err;
    EXPECT_EQ("", listed.out);
    EXPECT_EQ("", listed.err);
}

TEST_F(CliSources, AddInFolderThatDoesNotExistIsAnError) {
    // PathOf just builds the path; nothing creates the folder. A wrong TAVELIN_DIR must end the
    // run instead of sending it on to the user's folder.
    m_environment["TAVELIN_DIR"] = PathOf("no such folder");
    const ChildResult result = Run({"file"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: TAVELIN_DIR names no folder: '" + PathOf("no such folder") + "'\n", result.err);
    EXPECT_EQ("", result.out);
}

// ---- The two lists ----------------------------------------------------------

class CliLists : public CCliTestBase {};

TEST_F(CliLists, TemplateNamesInFileOrder) {
    const ChildResult result =
        Run({"list-templates", "--templates", Write("CommTemp.txt", kTemplateFileExample)});
    ASSERT_EQ(0, result.exitCode) << result.err;
    // The names appear bare, one to a line, without the section markers around them.
    EXPECT_BYTES("Note\nReview Remark\n", result.out);
}

TEST_F(CliLists, MacrosWithTheirValuesLineBreaksShown) {
    const ChildResult result = Run({"list-macros", "--macros", Write("Macro.txt", kMacroFileExample)});
    ASSERT_EQ(0, result.exitCode) << result.err;
    // The line break inside the disclaimer is printed as the four characters \r\n, which keeps
    // each macro on one line of the list.
    EXPECT_BYTES(
        "$AUTHOR$ = A. Writer\n"
        "$TEAM$ = Editor Tools\n"
        "$DISCLAIMER$ = Provided without any warranty.\\r\\nUse at your own risk.\n",
        result.out);
}

TEST_F(CliLists, BackslashesAreDoubledSoEscapesStayUnambiguous) {
    // A real line break and the two characters backslash and n must differ.
    const std::string templates = Write("CommTemp.txt",
                                        "[ANOTHER_TEMPL_C:\\new]x[~ANOTHER_TEMPL_C:\\new]"
                                        "[ANOTHER_TEMPL_C:\\\\]x[~ANOTHER_TEMPL_C:\\\\]");
    const ChildResult names = Run({"list-templates", "--templates", templates});
    ASSERT_EQ(0, names.exitCode) << names.err;
    // The file has "C:\new" and "C:" with two backslashes. Each backslash is printed twice, so the
    // second name ends in four.
    EXPECT_BYTES("C:\\\\new\nC:\\\\\\\\\n", names.out);

    const std::string macros = Write("Macro.txt",
                                     "#@$TYPED$=a\\nb@#\r\n"
                                     "#@$BROKEN$=a\nb@#\r\n"
                                     "#@$BOTH$=\\\r\n\\@#\r\n");
    const ChildResult values = Run({"list-macros", "--macros", macros});
    ASSERT_EQ(0, values.exitCode) << values.err;
    // TYPED holds a backslash and an n and is shown with the backslash doubled; BROKEN holds a
    // real LF and is shown as \n. BOTH mixes them: a backslash, CR LF and another backslash.
    EXPECT_BYTES(
        "$TYPED$ = a\\\\nb\n"
        "$BROKEN$ = a\\nb\n"
        "$BOTH$ = \\\\\\r\\n\\\\\n",
        values.out);
}

TEST_F(CliLists, OtherControlBytesAreShownNotObeyed) {
    // A name that would turn the terminal red, and a value that rings its bell.
    const std::string templates =
        Write("CommTemp.txt", "[ANOTHER_TEMPL_\x1b[31mred]x[~ANOTHER_TEMPL_\x1b[31mred]");
    const ChildResult names = Run({"list-templates", "--templates", templates});
    ASSERT_EQ(0, names.exitCode) << names.err;
    // The ESC byte comes out as \e, so the colour code is plain text on the terminal.
    EXPECT_BYTES("\\e[31mred\n", names.out);

    const ChildResult values = Run({"list-macros", "--macros", Write("Macro.txt", "#@$BELL$=\x07\t@#\r\n")});
    ASSERT_EQ(0, values.exitCode) << values.err;
    // The bell is listed as the characters \x07. The tab at the end of the value does not appear
    // in the line.
    EXPECT_BYTES("$BELL$ = \\x07\n", values.out);
}

TEST_F(CliLists, AnUnknownTemplateNameIsToldWithAFewOfTheNamesThereAre) {
    std::string file;
    // 25 templates are more than the message names, so both the cut and the count of the rest are
    // covered.
    for (int i = 1; i <= 25; ++i) {
        const std::string name = "T" + std::to_string(i);
        file += "[ANOTHER_TEMPL_" + name + "]x[~ANOTHER_TEMPL_" + name + "]\n";
    }
    const std::string templates = Write("CommTemp.txt", file);
    const ChildResult result = Run({"template", "t25", "--templates", templates});
    EXPECT_EQ(1, result.exitCode);
    std::string names;
    // Builds "'T1', 'T2', ... 'T20'"; the other five are given as a number. T25 is not among the
    // names shown, so the hint about letter case is the one place where the user meets it.
    for (int i = 1; i <= 20; ++i) names += std::string(i > 1 ? ", " : "") + "'T" + std::to_string(i) + "'";
    EXPECT_EQ("tavelin: no template named 't25' in '" + templates +
                  "' (letter case counts: did you mean 'T25'?); its templates are " + names +
                  " and 5 more (tavelin list-templates)\n",
              result.err);
    EXPECT_EQ("", result.out);
}

// ---- Answers ----------------------------------------------------------------

class CliAnswers : public CCliTestBase {};

TEST_F(CliAnswers, CommandLineWinsOverFilesAndLaterOverEarlier) {
    // The five prompts are A, B, C, "x=y" and the empty text. The last two try entries where
    // splitting at a fixed "=" is not obvious.
    const std::string templates =
        Write("CommTemp.txt",
              "[ANOTHER_TEMPL_T]<$ASKTOUSERA$|$ASKTOUSERB$|$ASKTOUSERC$|$ASKTOUSERx=y$|$ASKTOUSER$>"
              "[~ANOTHER_TEMPL_T]");
    // The line that starts with "#" and the blank line are not entries. "=for the empty prompt"
    // has nothing before its equals sign and so belongs to the prompt without a text.
    const std::string answers = Write("answers.txt",
                                      "# answers for T\r\n"
                                      "\r\n"
                                      "A=from the file\r\n"
                                      "B=from the file\r\n"
                                      "B=later in the file\r\n"
                                      "=for the empty prompt\n");
    // Both spellings of the option are used, "--answer=A=flag" and the value as the next argument.
    const ChildResult result =
        Run({"template", "T", "--templates", templates, "--answers", answers, "--answer=A=flag", "--answer",
             "C=first", "--answer", "C=second", "--answer", "x=y=z=w"});

    ASSERT_EQ(0, result.exitCode) << result.err;
    // A comes from the flag over the file, B from the later line of the file, C from the later
    // flag. "x=y=z=w" is taken apart as the prompt "x=y" and the answer "z=w".
    EXPECT_BYTES("<flag|later in the file|second|z=w|for the empty prompt>", result.out);
}

TEST_F(CliAnswers, AnswerEndsAtItsFirstLineBreakAsInTheDialog) {
    // The dialog's answer field holds one line; a line break must not split the box.
    const std::string templates =
        Write("CommTemp.txt",
              "[ANOTHER_TEMPL_T]<$ASKTOUSERA$|$ASKTOUSERB$|$ASKTOUSERC$|$ASKTOUSERD$>"
              "[~ANOTHER_TEMPL_T]"
              "[FILE COMMENT]** $ASKTOUSERA$       **\n[~FILE COMMENT]");
    // A lone CR does not end a line of the file but does end the answer: C keeps "five", and D,
    // whose CR comes first, is left empty.
    const std::string answers = Write("answers.txt", "C=five\rsix\r\nD=\rseven\n");
    // Shared by both runs below, so the same entries are seen once in an extra template and once
    // in a comment laid out in lines.
    const std::vector<std::string> given{"--templates", templates,    "--answers", answers,
                                         "--answer",    "A=one\ntwo", "--answer",  "B=three\r\nfour"};

    std::vector<std::string> args{"template", "T"};
    args.insert(args.end(), given.begin(), given.end());
    const ChildResult plain = Run(args);
    ASSERT_EQ(0, plain.exitCode) << plain.err;
    EXPECT_BYTES("<one|three|five|>", plain.out);

    // The file comment asks A alone.
    args = {"file", "--lenient"};
    args.insert(args.end(), given.begin(), given.end());
    const ChildResult inLines = Run(args);
    ASSERT_EQ(0, inLines.exitCode) << inLines.err;
    // "$ASKTOUSERA$" is 12 characters plus 7 blanks, a field of 19, so "one" gets 16 blanks. The
    // cut-off "two" must not widen or split the box.
    EXPECT_BYTES("** one                **\n", inLines.out);
}

TEST_F(CliAnswers, AnEntryAnswersTheLongestPromptTextThatItBeginsWith) {
    // "Mode=fast=X" begins with "Mode=" and with "Mode=fast=".
    const std::string templates = Write("CommTemp.txt",
                                        "[ANOTHER_TEMPL_Both]<$ASKTOUSERMode$|$ASKTOUSERMode=fast$>"
                                        "[~ANOTHER_TEMPL_Both]"
                                        "[ANOTHER_TEMPL_One]<$ASKTOUSERMode$>[~ANOTHER_TEMPL_One]");
    const std::string answers = Write("answers.txt", "Mode=1\nMode=fast=X\n");

    const ChildResult both = Run({"template", "Both", "--templates", templates, "--answers", answers});
    ASSERT_EQ(0, both.exitCode) << both.err;
    // Splitting each entry at its first "=" would instead let the second line replace the answer
    // "1" and leave the longer prompt without one.
    EXPECT_BYTES("<1|X>", both.out);
    EXPECT_EQ("", both.err);

    // With no prompt "Mode=fast", both lines answer "Mode", and the later wins.
    const ChildResult one = Run({"template", "One", "--templates", templates, "--answers", answers});
    ASSERT_EQ(0, one.exitCode) << one.err;
    // The text after "Mode=" is the answer in full, including the equals sign inside it.
    EXPECT_BYTES("<fast=X>", one.out);
    EXPECT_EQ("", one.err);
}

TEST_F(CliAnswers, APromptThatAnAnswerFormsIsAnsweredToo) {
    // The answer to A and the "x$" behind its token form the prompt "Cx".
    const std::string templates =
        Write("CommTemp.txt", "[ANOTHER_TEMPL_T]<$ASKTOUSERA$x$>[~ANOTHER_TEMPL_T]");
    // Putting in the first answer turns "$ASKTOUSERA$x$" into "$ASKTOUSERCx$", a prompt that does
    // not stand in the template as written. The run must notice it and look for its answer as
    // well.
    const ChildResult result =
        Run({"template", "T", "--templates", templates, "--answer", "A=$ASKTOUSERC", "--answer", "Cx=found"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES("<found>", result.out);
    EXPECT_EQ("", result.err);
}

// ---- Warnings: told on standard error; under --strict, errors -----------------

struct WarningCase {
    const char* name;
    std::vector<std::string> args;  // "@{name}" stands for the path of name in the test folder
    std::string input;              // the selection, on standard input
    std::string out;                // standard output without --strict
    std::string message;            // after "tavelin: warning: ", or with --strict after "tavelin: "
};

// gtest finds this function by the type of its argument and prints the case's name in reports
// instead of the raw bytes of the struct.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// The two TEST_P bodies run each case once without and once with --strict, so one table entry
// fixes both the warning and the error that it turns into.
class CliWarnings : public CCliTestBase, public ::testing::WithParamInterface<WarningCase> {
protected:
    void SetUp() override {
        CCliTestBase::SetUp();
        // The sections match the table below: there is no changelog section on purpose, and the
        // template Empty has an end marker but no text. The function section leaves 58 columns for
        // the arguments, 18 of the macro and 40 blanks.
        Write("CommTemp.txt",
              "[FILE COMMENT]// $ASKTOUSERPurpose$\n[~FILE COMMENT]\n"
              "[FUNCTION COMMENT]\n"
              "// Arguments : $FUNCTIONARGUMENT$" +
                  std::string(40, ' ') +
                  "//\n"
                  "[~FUNCTION COMMENT]\n"
                  "[ANOTHER_TEMPL_Note]// note\n[~ANOTHER_TEMPL_Note]\n"
                  "[ANOTHER_TEMPL_Empty][~ANOTHER_TEMPL_Empty]\n");
        // The section lacks its end marker, which must be reported instead of taking the rest of
        // the file as the comment.
        Write("Open.txt", "[FILE COMMENT]// never closed\n");
        Write("answers.txt", "Purpose=ok\n# the next line is misspelt\nPurpos=typo\n");
    }
};

TEST_P(CliWarnings, ToldAndTheRunGoesOn) {
    const WarningCase& c = GetParam();
    const ChildResult result = Run(ResolvePaths(c.args), c.input);
    EXPECT_EQ(0, result.exitCode);
    // The comparison covers the whole of standard error, so a second warning would fail the case
    // as well.
    EXPECT_EQ("tavelin: warning: " + ResolvePaths(c.message) + "\n", result.err);
    EXPECT_BYTES(c.out, result.out);
}

TEST_P(CliWarnings, StrictMakesThemErrorsAndWritesNothing) {
    const WarningCase& c = GetParam();
    std::vector<std::string> args = ResolvePaths(c.args);
    // Appended to the case's own arguments, so the two runs differ in this flag and nothing else.
    args.push_back("--strict");
    const ChildResult result = Run(args, c.input);
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: " + ResolvePaths(c.message) + "\n", result.err);
    // Not even the selection is given back: a strict run that fails writes nothing to standard
    // output.
    EXPECT_BYTES("", result.out);
}

// Flag and value form one argument here, so the constant can stand in an argument list as a single
// entry.
const std::string kWarnTemplates = "--templates=@{CommTemp.txt}";
#ifdef _WIN32
const std::string kDefaultTemplates = "@{appdata/Tavelin/CommTemp.txt}";
#else
// SetUp puts its CommTemp.txt directly into the test folder and not here, so a run that looks in
// the user's folder finds nothing.
const std::string kDefaultTemplates = "@{xdg/tavelin/CommTemp.txt}";
#endif
// Must stay below kDefaultTemplates: strings at namespace scope in one file are initialized in the
// order of their definitions, and this one copies the other.
const std::string kNoTemplatesFile = "no templates file found at '" + kDefaultTemplates +
                                     "'; 'tavelin init' writes the default CommTemp.txt and Macro.txt there, "
                                     "or give --templates FILE";
const std::string kSelection = "int x;\n";
const std::string kStaysAsItIs = "; the text stays as it is";

// The lambda at the end names each test after its case, so the names must be unique and made of
// letters, digits and underscores. In the last case "None" takes 4 of the macro's 18 columns,
// which gives the 14 + 40 blanks before the border.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliWarnings,
    ::testing::Values(
        // Nothing to add: the selection comes back as it was, so that an
        // editor's filter keeps it ("NOT FOUND IN FILE" is the add-in's message,
        // never a comment).
        // A flag names the run's files: no other templates are looked for.
        WarningCase{
            "NoTemplatesFile", {"file", "--macros=@{answers.txt}"}, kSelection, kSelection, kNoTemplatesFile},
        WarningCase{
            "NoTemplatesFileToList", {"list-templates", "--macros=@{answers.txt}"}, "", "", kNoTemplatesFile},
        WarningCase{"SectionMissing",
                    {"changelog", kWarnTemplates},
                    kSelection,
                    kSelection,
                    "'@{CommTemp.txt}' has no [CHANGELOG COMMENT] section" + kStaysAsItIs},
        WarningCase{"SectionNotClosed",
                    {"file", "--templates", "@{Open.txt}"},
                    kSelection,
                    kSelection,
                    "the [FILE COMMENT] section in '@{Open.txt}' is empty or has no end marker "
                    "[~FILE COMMENT]" +
                        kStaysAsItIs},
        WarningCase{"ExtraTemplateEmpty",
                    {"template", "Empty", kWarnTemplates},
                    kSelection,
                    kSelection,
                    "the template 'Empty' in '@{CommTemp.txt}' is empty or has no end marker "
                    "[~ANOTHER_TEMPL_Empty]" +
                        kStaysAsItIs},
        WarningCase{"FunctionSelectionWithoutParameterList",
                    {"function", kWarnTemplates},
                    kSelection,
                    "\n// Arguments : None" + std::string(14 + 40, ' ') + "//\n" + kSelection,
                    "the selection holds no parameter list (\"(\" and its \")\"), so the function comment "
                    "says its arguments are None"}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// Every argument gets its line, so none is told of.
TEST_F(CliWarnings, AnArgumentTooLongForItsPromptGetsItsLineWithoutAWord) {
    // This is a plain TEST_F in a fixture with parameters, so it uses SetUp and the files but must
    // not call GetParam.
    const std::string declaration = "void f(int aVeryLongArgumentName, int b);\n";
    // With --strict a warning would be an error, so success with an empty standard error proves
    // that nothing was reported.
    const ChildResult result =
        Run(ResolvePaths({"function", kWarnTemplates, "--strict", "--answer",
                          "aVeryLongArgumentName_ARGUMENT=the name", "--answer", "b_ARGUMENT=the b"}),
            declaration);
    EXPECT_EQ(0, result.exitCode);
    EXPECT_EQ("", result.err);
    // The border stands at column 73: 15 characters of "// Arguments : ", 18 of the macro and 40
    // blanks. resize would also cut a longer text, so the lines passed in must fit.
    auto line = [](std::string text) {
        text.resize(73, ' ');
        return text + "//\n";
    };
    // The second argument starts below the first one's name, and a blank boxed line closes the
    // list before the declaration follows.
    EXPECT_BYTES("\n" + line("// Arguments : aVeryLongArgumentName  : the name") +
                     line("//             b  : the b") + line("//") + declaration,
                 result.out);
}

// ---- Line ends --------------------------------------------------------------

class CliLineEnds : public CCliTestBase {};

TEST_F(CliLineEnds, TheAddedTextTakesTheLineEndsOfWhatItGoesTo) {
    // The two template files differ in nothing but their line ends. The cases pair each with text
    // of the other kind, so a line end in the result shows whether it was converted.
    const std::string lf =
        Write("Lf.txt", "[FILE COMMENT]\n// c\n[~FILE COMMENT][ANOTHER_TEMPL_T]\n// t\n[~ANOTHER_TEMPL_T]");
    const std::string crlf =
        Write("CrLf.txt",
              "[FILE COMMENT]\r\n// c\r\n[~FILE COMMENT][ANOTHER_TEMPL_T]\r\n// t\r\n[~ANOTHER_TEMPL_T]");
    // The last line has no line end, so a comment placed after it, at "--at 3", must take its
    // style from the line before.
    const std::string lfDocument = Write("lf.c", "a\nb");
    const std::string crlfDocument = Write("crlf.c", "a\r\nb\r\n");
    // Holds no line end to follow, so the comment keeps the style of the templates.
    const std::string empty = Write("empty.c", "");

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        std::string expected;
    };
    // In a selection with mixed line ends the first one decides for the comment, and the selection
    // itself is not evened out. "--eol" overrides all of this: keep leaves the templates' line
    // ends and crlf forces its own, even before an LF selection.
    const Case cases[] = {
        {"an LF selection", {"file", "--templates", crlf}, "x\n", "\n// c\nx\n"},
        {"a CR LF selection", {"file", "--templates", lf}, "x\r\n", "\r\n// c\r\nx\r\n"},
        {"the selection's first line end", {"file", "--templates", crlf}, "x\ny\r\n", "\n// c\nx\ny\r\n"},
        {"a template in place of the selection", {"template", "T", "--templates", crlf}, "x\n", "\n// t\n"},
        {"a selection without a line end keeps the templates'",
         {"file", "--templates", crlf},
         "int f(int a)",
         "\r\n// c\r\nint f(int a)"},
        {"lines of a CR LF document",
         {"file", "--templates", lf, "--document", crlfDocument, "--lines", "2"},
         "",
         "\r\n// c\r\nb\r\n"},
        {"the end of a document whose last line has none: the line before",
         {"file", "--templates", crlf, "--document", lfDocument, "--at", "3"},
         "",
         "\n// c\n"},
        {"an empty document keeps the templates'",
         {"file", "--templates", crlf, "--document", empty, "--at", "1"},
         "",
         "\r\n// c\r\n"},
        {"--eol keep", {"file", "--templates", crlf, "--eol", "keep"}, "x\n", "\r\n// c\r\nx\n"},
        {"--eol crlf", {"file", "--templates", lf, "--eol", "crlf"}, "x\n", "\r\n// c\r\nx\n"},
    };
    for (const Case& c : cases) {
        const ChildResult result = Run(c.args, c.input);
        ASSERT_EQ(0, result.exitCode) << c.what << ": " << result.err;
        // Names the case in the failure, since the byte strings look much alike.
        EXPECT_BYTES(c.expected, result.out) << c.what;
    }
}

// ---- Errors: message on standard error, exit status, nothing on standard output

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;  // "@{name}" stands for the path of name in the test folder
    // 2 for a command line that makes no sense, 1 for a run that fails on its files or their
    // contents; the test adds the usage hint for 2.
    int exitCode;
    std::string message;  // after "tavelin: "; "@{name}" as above
};

// Makes gtest print the case's name in its reports instead of the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class CliErrors : public CCliTestBase, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CliErrors, MessageAndExitStatus) {
    const ErrorCase& c = GetParam();
    // Offers one prompt, Purpose, and one extra template, Note. The cases about unknown names and
    // unanswered prompts quote both in their messages.
    Write("CommTemp.txt",
          "[FILE COMMENT]// $ASKTOUSERPurpose$\n[~FILE COMMENT]"
          "[ANOTHER_TEMPL_Note]// note\n[~ANOTHER_TEMPL_Note]");
    Write("doc.txt", "1\n2\n3\n");
    Write("bad-answers.txt", "Purpose=ok\nno equals sign\n");
    fs::create_directories(PathOf("afolder"));

    // The selection is not empty, so the check of standard output below also proves that a failed
    // run does not pass it through.
    const ChildResult result = Run(ResolvePaths(c.args), "int x;\n");

    std::string expected = "tavelin: " + ResolvePaths(c.message) + "\n";
    // The hint belongs to wrong usage alone. It would not help somebody whose file is missing.
    if (c.exitCode == 2) expected += "Try 'tavelin --help' for more information.\n";
    EXPECT_EQ(c.exitCode, result.exitCode);
    EXPECT_EQ(expected, result.err);
    EXPECT_BYTES("", result.out);
}

// This text and the next begin with the quote that closes the user's value, so a case writes "bad
// line range '3-2" and appends the constant.
const std::string kBadRange = "': expected A-B with 1 <= A <= B, or a single line A";
const std::string kBadDate = "': expected a day of the calendar as DD/MM/YYYY";
// Given by the cases that must get as far as reading the templates. Wrong usage is reported before
// any file is looked for, so cases with status 2 can do without it.
const std::string kTemplates = "--templates=@{CommTemp.txt}";

// The dates probe the calendar as well as the format: April has no 31st, and 1900 is no leap year
// because it is divisible by 100 but not by 400. The cases with control bytes and folders check
// that the quoted names are the user's own, made printable.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliErrors,
    ::testing::Values(
        ErrorCase{"UnknownOption", {"file", "--bogus"}, 2, "unknown option '--bogus'"},
        ErrorCase{"UnknownShortOption", {"-x", "file"}, 2, "unknown option '-x'"},
        ErrorCase{"NoCommand", {}, 2, "no command given"},
        ErrorCase{"UnknownCommand", {"frob"}, 2, "unknown command 'frob'"},
        ErrorCase{
            "TemplateWithoutName", {"template"}, 2, "the command 'template' needs the name of a template"},
        ErrorCase{"ExtraArgument", {"list-templates", "extra"}, 2, "unexpected argument 'extra'"},
        ErrorCase{"MissingValue", {"file", "--date"}, 2, "option '--date' needs a value"},
        ErrorCase{"EmptyFileName", {"file", "--templates="}, 2, "option '--templates' needs a file name"},
        ErrorCase{"FlagWithValue", {"file", "--strict=yes"}, 2, "option '--strict' takes no value"},
        ErrorCase{"DayNotInMonth", {"file", "--date", "31/04/2002"}, 2, "bad date '31/04/2002" + kBadDate},
        ErrorCase{"NoLeapDay", {"file", "--date", "29/02/1900"}, 2, "bad date '29/02/1900" + kBadDate},
        ErrorCase{"DateWithDashes", {"file", "--date", "04-12-2002"}, 2, "bad date '04-12-2002" + kBadDate},
        ErrorCase{"TwoDigitYear", {"file", "--date", "04/12/02"}, 2, "bad date '04/12/02" + kBadDate},
        ErrorCase{"MonthThirteen", {"file", "--date", "04/13/2002"}, 2, "bad date '04/13/2002" + kBadDate},
        ErrorCase{"TimeOutOfTheDay",
                  {"file", "--time", "24:00"},
                  2,
                  "bad time '24:00': expected HH:MM, from 00:00 to 23:59"},
        ErrorCase{"DayZero", {"file", "--date", "00/12/2002"}, 2, "bad date '00/12/2002" + kBadDate},
        ErrorCase{"RangeBackwards",
                  {"file", "--document", "@{doc.txt}", "--lines", "3-2"},
                  2,
                  "bad line range '3-2" + kBadRange},
        ErrorCase{"RangeFromZero",
                  {"file", "--document", "@{doc.txt}", "--lines", "0-1"},
                  2,
                  "bad line range '0-1" + kBadRange},
        ErrorCase{"RangeNotNumbers",
                  {"file", "--document", "@{doc.txt}", "--lines", "a-b"},
                  2,
                  "bad line range 'a-b" + kBadRange},
        ErrorCase{"RangeOpen",
                  {"file", "--document", "@{doc.txt}", "--lines", "2-"},
                  2,
                  "bad line range '2-" + kBadRange},
        ErrorCase{"RangeBeyondDocument",
                  {"file", kTemplates, "--document", "@{doc.txt}", "--lines", "2-4"},
                  1,
                  "lines 2-4 lie beyond the end of '@{doc.txt}', which has 3 lines"},
        ErrorCase{"LinesWithoutDocument", {"file", "--lines", "1"}, 2, "--lines needs --document"},
        ErrorCase{"LinesAndSelectionFile",
                  {"file", "--document", "@{doc.txt}", "--lines", "1", "--selection-file", "@{doc.txt}"},
                  2,
                  "--lines and --selection-file both give the selection; give one"},
        ErrorCase{"InPlaceWithoutLines",
                  {"changelog", "--in-place", "--document", "@{doc.txt}"},
                  2,
                  "--in-place needs to know where in the document: --lines A-B, --at N or --declaration N"},
        ErrorCase{"AtBeyondDocument",
                  {"file", kTemplates, "--document", "@{doc.txt}", "--at", "5"},
                  1,
                  "--at 5 lies beyond the end of '@{doc.txt}', which has 3 lines; "
                  "--at 4 is its end"},
        ErrorCase{"AtZero",
                  {"file", "--document", "@{doc.txt}", "--at", "0"},
                  2,
                  "bad line '0' for --at: expected a line number from 1"},
        ErrorCase{"AtNotANumber",
                  {"file", "--document", "@{doc.txt}", "--at", "2-3"},
                  2,
                  "bad line '2-3' for --at: expected a line number from 1"},
        ErrorCase{"AtWithoutDocument", {"file", "--at", "1"}, 2, "--at needs --document"},
        ErrorCase{"AtAndLines",
                  {"file", "--document", "@{doc.txt}", "--at", "1", "--lines", "1"},
                  2,
                  "--lines and --at both say where in the document; give one"},
        ErrorCase{"AtAndSelectionFile",
                  {"file", "--document", "@{doc.txt}", "--at", "1", "--selection-file", "@{doc.txt}"},
                  2,
                  "--at and --selection-file both give the selection; give one"},
        ErrorCase{"InPlaceList",
                  {"list-templates", "--in-place", "--document", "@{doc.txt}", "--lines", "1"},
                  2,
                  "--in-place writes comments and templates only, not lists"},
        ErrorCase{"BadLineEnd", {"file", "--eol", "cr"}, 2, "bad line end 'cr': expected lf, crlf or keep"},
        ErrorCase{"AnswerWithoutEquals",
                  {"file", "--answer", "Purpose"},
                  2,
                  "bad answer 'Purpose': expected PROMPT=ANSWER"},
        ErrorCase{"MissingTemplatesFile",
                  {"file", "--templates", "@{nope.txt}"},
                  1,
                  "cannot read the templates file '@{nope.txt}': No such file or directory"},
        ErrorCase{"TemplatesFileIsAFolder",
                  {"file", "--templates", "@{afolder}"},
                  1,
                  "cannot read the templates file '@{afolder}': Is a directory"},
        ErrorCase{"MissingMacroFile",
                  {"file", kTemplates, "--macros", "@{nope.txt}"},
                  1,
                  "cannot read the macro file '@{nope.txt}': No such file or directory"},
        ErrorCase{"MissingSelectionFile",
                  {"file", kTemplates, "--selection-file", "@{nope.txt}"},
                  1,
                  "cannot read the selection file '@{nope.txt}': No such file or directory"},
        ErrorCase{"MissingDocument",
                  {"file", kTemplates, "--document", "@{nope.txt}", "--lines", "1"},
                  1,
                  "cannot read the document '@{nope.txt}': No such file or directory"},
        ErrorCase{"MissingAnswersFile",
                  {"file", kTemplates, "--answers", "@{nope.txt}"},
                  1,
                  "cannot read the answers file '@{nope.txt}': No such file or directory"},
        ErrorCase{"AnswersFileLineWithoutEquals",
                  {"file", kTemplates, "--answers", "@{bad-answers.txt}"},
                  1,
                  "answers file '@{bad-answers.txt}', line 2: expected PROMPT=ANSWER"},
        ErrorCase{"UnknownTemplate",
                  {"template", "Nope", kTemplates},
                  1,
                  "no template named 'Nope' in '@{CommTemp.txt}'; its templates are 'Note'"},
        ErrorCase{"UnknownTemplateOfAFileWithoutAny",
                  {"template", "Note", "--templates=@{doc.txt}"},
                  1,
                  "no template named 'Note' in '@{doc.txt}', which has no extra templates"},
        // A name that would set the terminal's title and ring its bell is shown, not obeyed.
        ErrorCase{"ControlBytesOfANameAreShown",
                  {"template", "\x1b]0;owned\x07\x7f", kTemplates},
                  1,
                  "no template named '\\e]0;owned\\x07\\x7f' in '@{CommTemp.txt}'; its templates are 'Note'"},
        ErrorCase{"StandardInputForTwoTexts",
                  {"file", "--selection-file", "-", "--answers", "-"},
                  2,
                  "standard input ('-') can give only one of the texts"},
        ErrorCase{"TemplateNamesMatchWithCase",
                  {"template", "note", kTemplates},
                  1,
                  "no template named 'note' in '@{CommTemp.txt}' (letter case counts: did you mean 'Note'?); "
                  "its templates are 'Note'"},
        ErrorCase{"StrictUnansweredPrompt",
                  {"file", kTemplates, "--strict"},
                  1,
                  "no answer to the prompt 'Purpose'; give it with --answer or --answers"},
        ErrorCase{"UpdateOfAList",
                  {"update", "list-macros"},
                  2,
                  "update works on file, function, changelog or template NAME, not 'list-macros'"},
        ErrorCase{"UpdateTemplateWithoutName",
                  {"update", "template"},
                  2,
                  "the command 'template' needs the name of a template"},
        ErrorCase{"AddAlwaysWithUpdate",
                  {"update", "--add-always"},
                  2,
                  "--add-always belongs to the command 'file'"},
        ErrorCase{"TodaysDateWithATemplate",
                  {"template", "Note", "--todays-date"},
                  2,
                  "--todays-date belongs to the commands 'update' and 'file'"},
        ErrorCase{"UpdateUnknownTemplate",
                  {"update", "template", "nOTE", kTemplates},
                  1,
                  "no template named 'nOTE' in '@{CommTemp.txt}' (letter case counts: did you mean 'Note'?); "
                  "its templates are 'Note'"},
        ErrorCase{"UpdateFindsNoComment",
                  {"update", kTemplates},
                  1,
                  "no comment made from the templates in '@{CommTemp.txt}' at the start of the selection; "
                  "nothing was changed"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The counterpart to the case StrictUnansweredPrompt: --strict by itself must not fail a run. As a
// TEST_F it has no parameter and must not call GetParam.
TEST_F(CliErrors, StrictRunWithEveryAnswerSucceeds) {
    const std::string templates = Write("CommTemp.txt", "[FILE COMMENT]$ASKTOUSERA$\n[~FILE COMMENT]");
    const ChildResult result = Run({"file", "--strict", "--templates", templates, "--answer", "A=given"});
    EXPECT_EQ(0, result.exitCode) << result.err;
    // The prompt ends its line, so the answer is not padded to the macro's width.
    EXPECT_BYTES("given\n", result.out);
}

#ifndef _WIN32
TEST_F(CliErrors, AFileNamedByAFlagIsTakenAsSpelt) {
    // Not in another letter case, which the store would find on its own.
    Write("CommTemp.txt", "[FILE COMMENT]// x\n[~FILE COMMENT]");
    // CommTemp.txt lies in the same folder in another letter case, so the failure shows that the
    // program did not search for a near match.
    const ChildResult result = Run({"file", "--templates", PathOf("commtemp.txt")});
    EXPECT_EQ(1, result.exitCode);
    // The message repeats the name as the user gave it and not that of the file which does exist.
    EXPECT_EQ("tavelin: cannot read the templates file '" + PathOf("commtemp.txt") +
                  "': No such file or directory\n",
              result.err);
    EXPECT_BYTES("", result.out);
}
#endif

// ---- Help and version -------------------------------------------------------

class CliHelp : public CCliTestBase {};

TEST_F(CliHelp, HelpAndVersionGoToStandardOutput) {
    for (const char* flag : {"--help", "-h"}) {
        const ChildResult help = Run({flag});
        EXPECT_EQ(0, help.exitCode) << flag;
        // rfind with position 0 can match only at the very start, so this checks that the help
        // begins with the usage line.
        EXPECT_EQ(0u, help.out.rfind("Usage: tavelin [OPTION]... COMMAND\n", 0)) << help.out;
        // A sample of the commands, options and environment variables that the help must mention;
        // a renamed one has to be changed here too.
        for (const char* word : {"file", "function", "changelog", "template NAME", "list-templates",
                                 "list-macros", "init", "--in-place", "--at N", "--strict", "TAVELIN_DIR"}) {
            EXPECT_NE(std::string::npos, help.out.find(word)) << word;
        }
        EXPECT_EQ("", help.err);
    }

    // The flag wins although a command is given: the help is shown and no comment is made.
    const ChildResult withCommand = Run({"file", "--help"});
    EXPECT_EQ(0, withCommand.exitCode);
    EXPECT_EQ(0u, withCommand.out.rfind("Usage: tavelin", 0));

    const ChildResult version = Run({"--version"});
    EXPECT_EQ(0, version.exitCode);
    // Compared as a whole, so scripts can rely on a single line with the name and the version.
    EXPECT_EQ(std::string("tavelin ") + TAVELIN_VERSION + "\n", version.out);
}
