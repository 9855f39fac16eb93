// check and update --all over files and folders: the table of cases in
// check_cases/, and what the table cannot show: folders, git, file comments
// of renamed files, files that cannot be read, parallel runs, the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "CCliTestBase.h"
#include "tests/support/GoldenCases.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "COrdinaryUser.h"
#include "CTerminalSession.h"
#endif

namespace fs = std::filesystem;

namespace {

using testsupport::SourceFile;
using testsupport::SourcePath;

// Splits at line ends, so an argument may contain spaces: "--also\ndate,project\n" gives two
// arguments. Blank lines are dropped, and a last line without a line end still counts. The JSON
// test uses it too, to split output into lines.
std::vector<std::string> ArgsOf(const std::string& text) {
    std::vector<std::string> args;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) args.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return args;
}

// An answer as --answer takes it, the prompt before the '=' and the text after it. StaleHeader
// gives it to every comment it makes.
const char kPurpose[] = "What the function does=Parses one translation unit.";

}  // namespace

// Runs the program with its working folder set, so documents can be named by relative paths and
// the messages show them that way. The templates and macros are passed by option in each run,
// through RunIn, and tests that need other stores or none call CChildProcess::Run themselves.
class CliCheck : public CCliTestBase {
protected:
    // Copies of the shipped files, so a test may overwrite Macro.txt in its folder and have the
    // next run see new macros while the sources stay as they are.
    void SetUp() override {
        CCliTestBase::SetUp();
        m_templates = Write("CommTemp.txt", SourceFile("defaults/CommTemp.txt"));
        m_macros = Write("Macro.txt", SourceFile("defaults/Macro.txt"));
    }

    // The program in the folder (the test's own by default), with the default templates.
    ChildResult RunIn(const std::string& folder, std::vector<std::string> args,
                      const std::string& input = "") const {
        // The options go in right after the command word, so args must hold at least that word.
        // What a test puts last, usually the document, stays last.
        args.insert(args.begin() + 1, {"--templates", m_templates, "--macros", m_macros});
        return CChildProcess::Run(Program(), args, input, m_environment, 60000, folder);
    }
    ChildResult RunHere(const std::vector<std::string>& args, const std::string& input = "") const {
        return RunIn(m_folder, args, input);
    }

    // A header whose function comment was written for Parse(pszText, nLength),
    // its declaration then changed to the one given.
    std::string StaleHeader(const std::string& name, const std::string& declaration) const {
        // Parse starts with two parameters, and only nLength and the purpose get a description.
        // The line for pszText stays empty, so dropping nLength loses text while dropping pszText
        // would not.
        Write(name, "int Parse(const char* pszText, int nLength);\n");
        const ChildResult written = RunHere({"function", "-i", "--declaration", "1", "--no-input", "--answer",
                                             kPurpose, "--answer", "nLength_ARGUMENT=its length", name});
        // Google Test's ASSERT macros need a function that returns void, so a failure here is
        // recorded and the test goes on.
        EXPECT_EQ(0, written.exitCode) << written.err;
        std::string text = Read(name);
        // Everything from the declaration to the end of the file is replaced, and the comment
        // above it keeps its old parameters. With "int Parse(const char* pszText);" the comment
        // still describes nLength, which makes it stale.
        const std::size_t at = text.find("int Parse(");
        text.replace(at, text.size() - at, declaration + "\n");
        Write(name, text);
        return text;
    }

    std::string m_templates;
    std::string m_macros;
};

// Each subfolder is a case. It needs a file before.*, and its extension is the one the expected
// after.* must have. check.txt, diff.txt, after.*, args.txt and templates.txt are optional, and
// leaving one out has a meaning of its own, given where it is read.
TEST_F(CliCheck, TheTableOfCases) {
    const fs::path cases = SourcePath("tests/cli/check_cases");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(cases)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order. Sorted names make the failures of two
    // runs comparable.
    std::sort(names.begin(), names.end());
    // A loop over an empty table would pass without testing anything, so too few cases fail the
    // test. Raise the bound when cases are added, if the new ones are to be guarded as well.
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string folder = PathOf(name);
        fs::create_directories(folder);
        std::string file, args;
        for (const auto& entry : fs::directory_iterator(cases / name)) {
            const std::string base = entry.path().filename().string();
            const std::string bytes = SourceFile("tests/cli/check_cases/" + name + "/" + base);
            // Seven characters are the length of "before.", and the extension is cut off at the
            // same place further down: before.cpp gives "cpp".
            if (base.compare(0, 7, "before.") == 0) {
                file = base;
                Write(name + "/" + base, bytes);
            } else if (base == "templates.txt") {
                // A case with templates of its own gets an empty macros file beside them, so the
                // shipped macros cannot slip into its expected output.
                Write(name + "/CommTemp.txt", bytes);
                Write(name + "/Macro.txt", "");
            } else if (base == "args.txt") {
                args = bytes;
            }
        }
        ASSERT_FALSE(file.empty());
        const std::string caseFile = "tests/cli/check_cases/" + name + "/";
        // A file that is absent reads as empty. A case without check.txt therefore says that check
        // finds nothing and ends with 0, and one without diff.txt that the dry run prints nothing.
        const auto expected = [&](const std::string& base) {
            return fs::exists(cases / name / base) ? SourceFile(caseFile + base) : std::string();
        };
        const std::string ext = file.substr(7);
        const std::string before = Read(name + "/" + file);
        // Without an after file the update must leave the document exactly as it was.
        const std::string after =
            fs::exists(cases / name / ("after." + ext)) ? expected("after." + ext) : before;
        const bool userTemplates = fs::exists(cases / name / "templates.txt");
        // Every step of a case runs through this, so all of them use the same stores and the
        // case's own folder. The findings then name the bare file, not a path of this machine.
        const auto run = [&](std::vector<std::string> command) {
            const std::vector<std::string> stores =
                userTemplates ? std::vector<std::string>{"--templates", PathOf(name + "/CommTemp.txt"),
                                                         "--macros", PathOf(name + "/Macro.txt")}
                              : std::vector<std::string>{"--templates", m_templates, "--macros", m_macros};
            command.insert(command.begin() + 1, stores.begin(), stores.end());
            return CChildProcess::Run(Program(), command, "", m_environment, 60000, folder);
        };

        std::vector<std::string> check{"check"};
        // The arguments of args.txt go to this first check alone. The updates and the last check
        // run with the defaults.
        for (const std::string& arg : ArgsOf(args)) check.push_back(arg);
        check.push_back(file);
        const ChildResult checked = run(check);
        const std::string findings = expected("check.txt");
        EXPECT_EQ(findings.empty() ? 0 : 1, checked.exitCode) << checked.err;
        EXPECT_BYTES(findings, checked.out);

        // Must come before the real update, since it is compared with the untouched file. It
        // prints the diff and ends with 0 whether or not there is something to change, and the
        // bytes read afterwards prove that nothing was written.
        const ChildResult dry = run({"update", "--all", "--dry-run", "--drop-removed", file});
        EXPECT_EQ(0, dry.exitCode) << dry.err;
        EXPECT_BYTES(expected("diff.txt"), dry.out);
        EXPECT_BYTES(before, Read(name + "/" + file));

        // --drop-removed lets the update delete descriptions of parameters that are gone. Without
        // it such a comment would be left alone and the run would end with 1.
        const ChildResult updated = run({"update", "--all", "--no-input", "--drop-removed", file});
        EXPECT_EQ(0, updated.exitCode) << updated.err;
        EXPECT_BYTES(after, Read(name + "/" + file));
        // What update --all wrote, check finds up to date.
        const ChildResult again = run({"check", file});
        EXPECT_EQ(0, again.exitCode) << again.out;
    }
}

TEST_F(CliCheck, ADescriptionIsDroppedOnlyWhenAsked) {
    // nLength was described as "its length" and is now gone, so an update would lose text somebody
    // wrote. The program refuses, names the option that allows it, and ends with 1 to show that a
    // stale comment is left.
    const std::string text = StaleHeader("parser.h", "int Parse(const char* pszText);");
    const ChildResult left = RunHere({"update", "--all", "--no-input", "parser.h"});
    EXPECT_EQ(1, left.exitCode);
    EXPECT_NE(std::string::npos,
              left.err.find("left the function comment of 'Parse' (lines 1-7) as it is: the "
                            "declaration no longer has 'nLength', whose description an update "
                            "would drop; --drop-removed drops it"))
        << left.err;
    EXPECT_BYTES(text, Read("parser.h"));
}

TEST_F(CliCheck, ANewParameterWithoutInputIsEmptyAndNamed) {
    // Here a parameter is added and none removed, so no text is at risk. The update goes through
    // with status 0, and the comment grows from 7 lines to 8 by an empty line for nDepth.
    StaleHeader("parser.h", "int Parse(const char* pszText, int nLength, int nDepth);");
    const ChildResult updated = RunHere({"update", "--all", "--no-input", "parser.h"});
    EXPECT_EQ(0, updated.exitCode) << updated.err;
    EXPECT_NE(std::string::npos,
              updated.err.find("'parser.h': updated the function comment of 'Parse' (lines "
                               "1-8); nothing answered for 'nDepth', whose description is left "
                               "empty"))
        << updated.err;
    EXPECT_NE(std::string::npos, Read("parser.h").find("//             nDepth  :      "));
    // --strict leaves such a comment as it is.
    StaleHeader("strict.h", "int Parse(const char* pszText, int nLength, int nDepth);");
    const ChildResult strict = RunHere({"update", "--all", "--no-input", "--strict", "strict.h"});
    EXPECT_EQ(1, strict.exitCode);
    // The two blanks before the colon occur in the comment's layout but not in the declaration,
    // which also contains nDepth, so this looks for the comment line alone.
    EXPECT_EQ(std::string::npos, Read("strict.h").find("nDepth  :"));
}

TEST_F(CliCheck, AFileCommentFollowsARename) {
    // Written for old/Lexer.c, then renamed and moved.
    const ChildResult header =
        RunHere({"file", "--add-always", "--document", PathOf("old/Lexer.c"), "--no-input", "--answer",
                 "Purpose of this file=Splits the input.", "--project", "Translator"},
                "int x;\n");
    ASSERT_EQ(0, header.exitCode) << header.err;
    Write("src/Scanner.c", header.out);

    const ChildResult checked = RunHere({"check", "src"});
    EXPECT_EQ(1, checked.exitCode) << checked.err;
    // On Windows this turns the slashes into backslashes, as the program prints them there.
    // Elsewhere it changes nothing.
    const std::string path = fs::path("src/Scanner.c").make_preferred().string();
    EXPECT_EQ(path + ":1: file comment: the file name 'Lexer.c' is now 'Scanner.c', the path '" +
                  PathOf("old/Lexer.c") + "' is now '" + PathOf("src/Scanner.c") + "'\n",
              checked.out);

    // The path the header should show, from another root: the add-in's machine.
    const ChildResult rooted = RunHere({"update", "--all", "--document-root", "C:\\Work\\Translator", "src"});
    EXPECT_EQ(0, rooted.exitCode) << rooted.err;
    const std::string text = Read("src/Scanner.c");
    EXPECT_NE(std::string::npos, text.find("** File    : Scanner.c    "));
    EXPECT_NE(std::string::npos, text.find("** Path    : C:\\Work\\Translator\\src\\Scanner.c    "));
    EXPECT_NE(std::string::npos, text.find("** Purpose : Splits the input.   "));
    // The check needs the same root. Without it the header's path would be compared with the real
    // one on this machine and be called stale.
    EXPECT_EQ(0, RunHere({"check", "--document-root", "C:\\Work\\Translator", "src"}).exitCode);
}

TEST_F(CliCheck, FoldersAreWalkedInTheOrderOfTheirNames) {
    // Every file gets a stale comment, so each one that is read shows up in the findings. Left out
    // must be notes.txt for its extension and d.c for lying in .git, while c.HPP shows that the
    // case of an extension does not matter.
    for (const char* name :
         {"tree/b.c", "tree/a.cpp", "tree/sub/c.HPP", "tree/notes.txt", "tree/.git/d.c", "tree/sub/e.inl"})
        StaleHeader(name, "int Parse(const char* pszText, size_t cchText);");
    const ChildResult checked = RunHere({"check", "tree", "--format", "json"});
    EXPECT_EQ(1, checked.exitCode) << checked.err;
    std::vector<std::string> files;
    // Cuts the path out of each JSON line: it starts after ten fixed characters and ends before
    // the next quote followed by a comma. A change to the order or spacing of the first field
    // breaks this.
    for (const std::string& line : ArgsOf(checked.out))
        files.push_back(line.substr(10, line.find("\",") - 10));
    const auto path = [](const char* p) { return fs::path(p).make_preferred().string(); };
    // JSON doubles a Windows path's backslashes.
    for (std::string& f : files) {
        // Removes one backslash of a pair at a time until no pair is left.
        for (std::size_t at; (at = f.find("\\\\")) != std::string::npos;) f.erase(at, 1);
    }
    // The entries of a folder are compared by name and sub comes after b.c, so its files follow
    // those of tree.
    EXPECT_EQ((std::vector<std::string>{path("tree/a.cpp"), path("tree/b.c"), path("tree/sub/c.HPP"),
                                        path("tree/sub/e.inl")}),
              files);
    EXPECT_NE(std::string::npos, checked.err.find("4 files checked: 4 stale comments in 4 files"))
        << checked.err;

    // --ext chooses; a file named is read whatever its name.
    const ChildResult chosen = RunHere({"check", "--ext", "c,.inl", "tree", "tree/notes.txt"});
    EXPECT_NE(std::string::npos, chosen.err.find("3 files checked")) << chosen.err;
}

#ifndef _WIN32
TEST_F(CliCheck, LinksAreNotFollowedOutOfAFolder) {
    // The tree has one real file, a link to a folder outside, a link to a file outside and a link
    // to its own y.c. Had the last been followed, the same comment would be reported twice, so one
    // line of output covers all three links.
    StaleHeader("outside/x.c", "int Parse(const char* pszText, size_t cchText);");
    StaleHeader("tree/y.c", "int Parse(const char* pszText, size_t cchText);");
    fs::create_directory_symlink(PathOf("outside"), PathOf("tree/out"));
    fs::create_symlink(PathOf("outside/x.c"), PathOf("tree/z.c"));
    fs::create_symlink(PathOf("tree/y.c"), PathOf("tree/w.c"));
    const ChildResult checked = RunHere({"check", "tree"});
    EXPECT_EQ("tree/y.c:1: function comment of 'Parse': 'nLength' is gone, 'cchText' has no line\n",
              checked.out);
    // A link named is followed: the user named it.
    EXPECT_EQ(1, RunHere({"check", "tree/z.c"}).exitCode);
}

TEST_F(CliCheck, GitGivesTheFilesItHasAndHonoursGitignore) {
    // One file git tracks, one it does not know yet and one in a folder that .gitignore names. All
    // are stale, so the findings show which were chosen: the new file is checked like the tracked
    // one, the ignored one is not.
    for (const char* name : {"repo/tracked.c", "repo/new.c", "repo/build/generated.c"})
        StaleHeader(name, "int Parse(const char* pszText, size_t cchText);");
    Write("repo/.gitignore", "build/\n");
    // -C makes git work in repo whatever the working folder of the test is. A failing git is
    // recorded here, as it would otherwise look like a fault of the check.
    const auto git = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"-C", PathOf("repo")});
        const ChildResult result = CChildProcess::Run("/usr/bin/git", args, "", m_environment);
        EXPECT_EQ(0, result.exitCode) << result.err;
    };
    git({"init", "-q"});
    git({"add", "tracked.c", ".gitignore"});
    const ChildResult checked = RunHere({"check", "--git", "repo"});
    EXPECT_EQ(1, checked.exitCode) << checked.err;
    EXPECT_EQ(
        "repo/new.c:1: function comment of 'Parse': 'nLength' is gone, 'cchText' has no line\n"
        "repo/tracked.c:1: function comment of 'Parse': 'nLength' is gone, 'cchText' has no line\n",
        checked.out);
    // Outside a repository git says so, and the check cannot read what it was asked to.
    Write("plain/a.c", "int x;\n");
    // plain lies beside repo, not in it, so git finds no repository there. The folder counts as
    // unreadable, status 3, instead of falling back to a walk that would hide the mistake.
    const ChildResult outside = RunHere({"check", "--git", "plain"});
    EXPECT_EQ(3, outside.exitCode);
    EXPECT_NE(std::string::npos, outside.err.find("cannot read 'plain': git: ")) << outside.err;
}
#endif

TEST_F(CliCheck, FilesThatAreNoSourcesArePassedOverAndTheRestIsChecked) {
    StaleHeader("tree/stale.c", "int Parse(const char* pszText, size_t cchText);");
    // The length is given because the text holds a zero byte: six characters, the zero and two
    // more make 9. Built from the literal alone, the string would end before the zero and be plain
    // source.
    Write("tree/binary.c", std::string("int x;\0\x01\x02", 9));
    {
        // Larger than the most the program reads, without writing it: a sparse file.
        std::ofstream large(PathOf("tree/large.c"), std::ios::binary);
    }
    // One byte over 256 MiB, so the file is just past the limit. The stream above is closed by the
    // end of its block before the size is set.
    fs::resize_file(PathOf("tree/large.c"), (std::uintmax_t(256) << 20) + 1);
    const ChildResult checked = RunHere({"check", "tree", "missing.c"});
    // The stale comment alone would give 1. The missing file makes it 3, as the higher status
    // tells that the answer is incomplete, and the finding is still printed.
    EXPECT_EQ(3, checked.exitCode) << checked.err;
    EXPECT_EQ(fs::path("tree/stale.c").make_preferred().string() +
                  ":1: function comment of 'Parse': 'nLength' is gone, 'cchText' has no line\n",
              checked.out);
    const std::string binary = fs::path("tree/binary.c").make_preferred().string();
    const std::string large = fs::path("tree/large.c").make_preferred().string();
    EXPECT_NE(std::string::npos,
              checked.err.find("tavelin: cannot read 'missing.c': No such file or directory\n"))
        << checked.err;
    EXPECT_NE(std::string::npos, checked.err.find("tavelin: '" + binary + "': passed over: a binary file\n"));
    EXPECT_NE(std::string::npos,
              checked.err.find("tavelin: '" + large + "': passed over: larger than 256 MiB"));
    EXPECT_NE(
        std::string::npos,
        checked.err.find("tavelin: 1 file checked: 1 stale comment in 1 file; 2 files passed over, 1 could "
                         "not be read\n"))
        << checked.err;
    // Passed over is no failure.
    fs::remove(PathOf("tree/stale.c"));
    // Only the binary and the oversized file are left in tree, so 0 shows that neither counts
    // against the run.
    EXPECT_EQ(0, RunHere({"check", "tree"}).exitCode);
}

#ifndef _WIN32
TEST_F(CliCheck, AFileThatCannotBeReadIsStatus3) {
    StaleHeader("tree/a.c", "int Parse(const char* pszText, size_t cchText);");
    Write("tree/b.c", "int x;\n");
    // Opening a FIFO for reading waits until somebody opens it for writing, and nobody does here.
    // A program that did not look at the kind of file first would hang until the timeout.
    ASSERT_EQ(0, ::mkfifo(PathOf("tree/fifo.c").c_str(), 0600));
    ::chmod(PathOf("tree/b.c").c_str(), 0);
    // Permissions hold back an ordinary user only: as root, the check runs as one.
    ::chmod(m_folder.c_str(), 0755);
    // Root may read a file whatever its permission bits say, so the refusal for b.c can be tested
    // only under another user.
    const bool asOther = ::geteuid() == 0 && COrdinaryUser::Available();
    const bool permissionsHold = ::geteuid() != 0 || asOther;
    // Runs the same command as the ordinary user. The line that follows replaces it by a direct
    // call when the test is not root or no such user is available.
    std::vector<std::string> command = COrdinaryUser::Command(
        Program(), {"check", "--templates", m_templates, "--macros", m_macros, "tree", "tree/fifo.c"});
    if (!asOther)
        command = {Program(),  "check",  "--templates", m_templates,
                   "--macros", m_macros, "tree",        "tree/fifo.c"};
    const ChildResult checked =
        CChildProcess::Run(command[0], std::vector<std::string>(command.begin() + 1, command.end()), "",
                           m_environment, 60000, m_folder);
    EXPECT_EQ(3, checked.exitCode) << checked.err;
    EXPECT_NE(std::string::npos, checked.err.find("cannot read 'tree/fifo.c': not a regular file"))
        << checked.err;
    // Skipped when the test is root and has no ordinary user to run as, since b.c is then
    // readable. The FIFO makes the status 3 in either case.
    if (permissionsHold) {
        EXPECT_NE(std::string::npos, checked.err.find("cannot read 'tree/b.c': Permission denied"))
            << checked.err;
    }
    // The files that cannot be read must not keep the others from being checked.
    EXPECT_NE(std::string::npos, checked.out.find("tree/a.c:1: "));
}
#endif

TEST_F(CliCheck, ManyJobsTellWhatOneTells) {
    for (int i = 0; i < 40; ++i) {
        const std::string name = "tree/f" + std::to_string(i) + ".c";
        // Every third file is stale: i = 0, 3, up to 39, which makes 14 of the 40, the number of
        // finding lines expected below. The mix lets quick and slower files finish out of order.
        if (i % 3 == 0) {
            StaleHeader(name, "int Parse(const char* pszText, size_t cchText);");
        } else {
            Write(name, "int x" + std::to_string(i) + ";\n");
        }
    }
    const ChildResult one = RunHere({"check", "--jobs", "1", "tree"});
    const ChildResult many = RunHere({"check", "--jobs", "8", "tree"});
    EXPECT_EQ(1, one.exitCode);
    EXPECT_EQ(14u, static_cast<std::size_t>(std::count(one.out.begin(), one.out.end(), '\n')));
    // Eight jobs may finish in any order, yet the findings and the messages must come out the same
    // as with one, byte for byte.
    EXPECT_BYTES(one.out, many.out);
    EXPECT_EQ(one.err, many.err);
}

TEST_F(CliCheck, TheDateTheProjectAndTheMacrosWhenAsked) {
    const ChildResult header =
        RunHere({"file", "--add-always", "--document", PathOf("a.c"), "--no-input", "--date", "04/12/2002",
                 "--project", "Translator", "--answer", "Purpose of this file=Reads."},
                "int x;\n");
    Write("a.c", header.out);
    // The header says Translator and the run says Compiler, and still the check passes: the
    // project and the date are compared only when --also names them.
    EXPECT_EQ(0, RunHere({"check", "--project", "Compiler", "a.c"}).exitCode);
    const ChildResult asked =
        RunHere({"check", "--also", "date,project", "--project", "Compiler", "--date", "03/01/2027", "a.c"});
    EXPECT_EQ(1, asked.exitCode);
    EXPECT_EQ(
        "a.c:1: file comment: the project 'Translator' is now 'Compiler', the date '04/12/2002' is now "
        "'03/01/2027'\n",
        asked.out);
    // Overwrites the copy that m_macros names, so every later run in this test sees these values.
    // The header in a.c was written with the old ones.
    Write("Macro.txt",
          "#@ $AUTHOR$ = Ann Example @#\n#@ $EMAIL$ = your.name@example.com @#\n"
          "#@ $COMPANY$ = Example Software Ltd. @#\n"
          "#@ $LICENSE$ = Copyright (c) Example Software Ltd. All rights reserved. @#\n");
    const ChildResult macros = RunHere({"check", "--also", "macros", "a.c"});
    EXPECT_EQ("a.c:1: file comment: $AUTHOR$ 'Your Name' is now 'Ann Example'\n", macros.out);
    // update --all writes what is compared, and nothing else.
    EXPECT_EQ(0, RunHere({"update", "--all", "--also", "macros", "a.c"}).exitCode);
    EXPECT_NE(std::string::npos, Read("a.c").find("Author: Ann Example <"));
    // The old date is still there: an update with --also macros brings the author up to date and
    // leaves what it was not asked to compare.
    EXPECT_NE(std::string::npos, Read("a.c").find("04/12/2002"));
}

TEST_F(CliCheck, AnEditorsBufferFromStandardInput) {
    const std::string text = StaleHeader("parser.h", "int Parse(const char* pszText, size_t cchText);");
    // The file on disk now has no comment at all. A finding can therefore come only from the
    // buffer on standard input, and --document gives it the name it is reported under.
    Write("parser.h", "int x;\n");
    const ChildResult checked = RunHere({"check", "--document-text", "-", "--document", "parser.h"}, text);
    EXPECT_EQ(1, checked.exitCode) << checked.err;
    EXPECT_EQ("parser.h:1: function comment of 'Parse': 'nLength' is gone, 'cchText' has no line\n",
              checked.out);
}

TEST_F(CliCheck, NoTemplatesIsNoPassingCheck) {
    Write("a.c", "int x;\n");
    // --macros names the run's files: without templates of the user's own there are none.
    const ChildResult checked = CChildProcess::Run(Program(), {"check", "--macros", m_macros, "a.c"}, "",
                                                   m_environment, 60000, m_folder);
    EXPECT_EQ(3, checked.exitCode);
    EXPECT_NE(std::string::npos, checked.err.find("no templates file found")) << checked.err;
}

// User macros that double each other expand past the engine's limit when the
// comment is written again with them: that file is not checked, and never
// taken for one with a stale comment (status 1).
TEST_F(CliCheck, AFileThatCannotBeCheckedIsStatus3) {
    Write("t.txt", "[FILE COMMENT]// $A$\n[~FILE COMMENT]\n");
    Write("old.txt", "#@ $A$ = x @#\n");
    // $A$ expands to $M0$ and each $M(i)$ to two of the next, so the 40 steps give 2 to the power
    // of 40 copies of $M40$, each two characters long. The file itself stays small; only the
    // expansion is too large.
    std::string doubling = "#@ $A$ = $M0$ @#\n";
    for (int i = 0; i < 40; ++i)
        doubling += "#@ $M" + std::to_string(i) + "$ = $M" + std::to_string(i + 1) + "$$M" +
                    std::to_string(i + 1) + "$ @#\n";
    Write("new.txt", doubling + "#@ $M40$ = yy @#\n");
    Write("a.c", "// x\nint y;\n");
    for (const char* command : {"check", "update"}) {
        std::vector<std::string> args{command,         "--also",   "macros",          "--templates",
                                      PathOf("t.txt"), "--macros", PathOf("new.txt"), "a.c"};
        // update needs --all to work on whole files as check does. It goes in after the command
        // word.
        if (std::string(command) == "update") args.insert(args.begin() + 1, "--all");
        const ChildResult result = CChildProcess::Run(Program(), args, "", m_environment, 60000, m_folder);
        EXPECT_EQ(3, result.exitCode) << command << ": " << result.err;
        EXPECT_NE(std::string::npos,
                  result.err.find("'a.c' could not be checked: the expansion would be larger"))
            << result.err;
    }
    // The update that failed must not have written a part of the comment.
    EXPECT_EQ("// x\nint y;\n", Read("a.c"));
}

// Two runs of update --all over one tree at once: each file gets its comment
// written once, whole, whichever run writes it; the other finds it up to date
// or is told that the file changed, and never writes over it.
TEST_F(CliCheck, TwoRunsAtOnceWriteEachCommentOnce) {
    std::string expected;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "tree/f" + std::to_string(i) + ".h";
        StaleHeader(name, "int Parse(const char* pszText, int nLength, int nDepth);");
        if (i == 0) {
            // All 60 files have the same bytes, so one copy updated by a single run, outside the
            // tree, gives the text that every file must have after the two runs at once.
            Write("alone.h", Read(name));
            RunHere({"update", "--all", "--no-input", "alone.h"});
            expected = Read("alone.h");
        }
    }
    // Each thread writes its own element and both are joined before the results are read, so no
    // lock is needed.
    ChildResult results[2];
    std::thread first([&] {
        results[0] = RunHere({"update", "--all", "--no-input", "--jobs", "2", "tree"});
    });
    std::thread second([&] {
        results[1] = RunHere({"update", "--all", "--no-input", "--jobs", "2", "tree"});
    });
    first.join();
    second.join();
    // 1 is allowed as well as 0: a run that finds a file changed by the other since it read it
    // leaves the file and says so. Which run that happens to depends on timing.
    for (const ChildResult& result : results) EXPECT_LE(result.exitCode, 1) << result.err;
    // A comment written twice, or a mix of two writes, would differ from the expected bytes.
    for (int i = 0; i < 60; ++i) EXPECT_BYTES(expected, Read("tree/f" + std::to_string(i) + ".h"));
    EXPECT_EQ(0, RunHere({"check", "tree"}).exitCode);
}

TEST_F(CliCheck, UsageErrorsAreStatus2) {
    // Each row has one mistake: no document, an option of another command, a value that is not
    // known, or a value that is missing, as with "--also project" without --project. a.c is not
    // created, so status 2 also shows that the arguments are judged before any file is read.
    const std::vector<std::vector<std::string>> rows = {
        {"check"},
        {"check", "--lines", "3", "a.c"},
        {"check", "--missing=some", "a.c"},
        {"check", "--format", "xml", "a.c"},
        {"check", "--jobs", "0", "a.c"},
        {"check", "--also", "colour", "a.c"},
        {"check", "--also", "project", "a.c"},
        {"check", "--dry-run", "a.c"},
        {"check", "--in-place", "a.c"},
        {"check", "-", "a.c"},
        {"update", "--all"},
        {"update", "--all", "--missing", "a.c"},
        {"update", "--all", "--editor", "a.c"},
        {"function", "--ext", "c", "--lines", "1", "a.c"},
        {"file", "--all", "a.c"},
    };
    for (const std::vector<std::string>& args : rows) {
        const ChildResult result = RunHere(args);
        EXPECT_EQ(2, result.exitCode) << args.size() << " " << args.back() << ": " << result.err;
        EXPECT_NE(std::string::npos, result.err.find("Try 'tavelin --help'")) << result.err;
    }
}

#ifndef _WIN32
// At a terminal what is new is asked, once for each comment, after what it is about.
TEST_F(CliCheck, AtATerminalEachCommentAsksWhatIsNew) {
    StaleHeader("a.h", "int Parse(const char* pszText, int nLength, int nDepth);");
    // The file is doubled, comment and declaration, so the same question comes up twice in one
    // run.
    std::string text = Read("a.h");
    text += text;  // two comments, each with the new nDepth
    Write("a.h", text);
    m_environment["TERM"] = "xterm";
    // The document is named by its full path, as the session takes no working folder. Standard
    // input is given as empty, so the answers can come only through the terminal.
    CTerminalSession session(
        Program(), {"update", "--all", "--templates", m_templates, "--macros", m_macros, PathOf("a.h")}, "",
        m_environment);
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForScreen("'nDepth' has no line")) << Visible(session.Screen());
    ASSERT_TRUE(session.WaitForScreen("nDepth_ARGUMENT : ")) << Visible(session.Screen());
    session.Type("how deep\r");
    // The wait looks only at what came after the text the last one found, so this needs a second
    // prompt and is not met by the first one still on the screen.
    ASSERT_TRUE(session.WaitForScreen("nDepth_ARGUMENT : ")) << Visible(session.Screen());
    session.Type("how far\r");
    std::string out;
    EXPECT_EQ(0, session.Finish(out)) << Visible(session.Screen());
    const std::string updated = Read("a.h");
    // Two different answers show that each comment keeps its own, and that the first was not used
    // again for the second.
    EXPECT_NE(std::string::npos, updated.find("nDepth  : how deep"));
    EXPECT_NE(std::string::npos, updated.find("nDepth  : how far"));
}

// A save by another program while a prompt waits is kept: the file is not written over it.
TEST_F(CliCheck, ASaveMeanwhileIsNeverWrittenOver) {
    StaleHeader("a.h", "int Parse(const char* pszText, int nLength, int nDepth);");
    m_environment["TERM"] = "xterm";
    CTerminalSession session(
        Program(), {"update", "--all", "--templates", m_templates, "--macros", m_macros, PathOf("a.h")}, "",
        m_environment);
    ASSERT_TRUE(session.Started());
    // Waiting for the prompt fixes the order: by then the program has read the file and found what
    // to ask, so the save below comes between its reading and its writing.
    ASSERT_TRUE(session.WaitForScreen("nDepth_ARGUMENT : ")) << Visible(session.Screen());
    const std::string saved = "// the editor's save\n" + Read("a.h");
    Write("a.h", saved);
    // The answer lets the update go on to the point where it would write. It must then see that
    // the file has changed, give up with status 1 and leave the saved bytes alone.
    session.Type("how deep\r");
    std::string out;
    EXPECT_EQ(1, session.Finish(out)) << Visible(session.Screen());
    EXPECT_BYTES(saved, Read("a.h"));
}
#endif
