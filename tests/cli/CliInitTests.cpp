// `tavelin init`: the default CommTemp.txt and Macro.txt, built into the
// program, written where the program reads them, and never over a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CCliTestBase.h"
#include "tests/support/GoldenCases.h"

namespace fs = std::filesystem;

namespace {

// Runs the init command and checks what it writes, what it reports and what it leaves alone.
// Expected file contents are read in binary from the source tree's defaults folder, so the copies
// built into the program must match them to the byte, line ends included. Expected output is put
// together from one sentence for each file, CommTemp.txt before Macro.txt, and a closing one that
// names the folder. That folder is ConfigFolder unless a test sets TAVELIN_DIR in the environment
// before the run.
std::string DefaultFile(const std::string& name) {
    std::ifstream file(testsupport::SourcePath("defaults/" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The path is joined by fs::path, so the separator in the expected message is that of the
// platform.
std::string Wrote(const std::string& folder, const std::string& name, const std::string& what) {
    return "Wrote " + (fs::path(folder) / name).string() + ", " + what + ".\n";
}

std::string Kept(const std::string& folder, const std::string& name) {
    return "Kept " + (fs::path(folder) / name).string() + ", which is there already.\n";
}

std::string ReadsFrom(const std::string& folder) {
    return "tavelin reads both from " + folder + "; edit them to make the comments your own.\n";
}

}  // namespace

class CliInit : public CCliTestBase {
protected:
    // ConfigFolder gives a full path, but Read, Write and FolderEntries take names inside the test
    // folder. The folder need not exist for fs::relative to work, which the first test uses before
    // init has made it.
    std::string Relative(const std::string& path) const { return fs::relative(path, m_folder).string(); }
};

TEST_F(CliInit, WritesTheDefaultsWhereTheProgramReadsThem) {
    const std::string folder = ConfigFolder();
    // Were the folder there already, the test could not show that init makes it.
    ASSERT_FALSE(fs::exists(PathOf(Relative(folder)))) << "the folder is made by init";

    const ChildResult result = Run({"init"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ(Wrote(folder, "CommTemp.txt", "the default templates") +
                  Wrote(folder, "Macro.txt", "the default user macros") + ReadsFrom(folder),
              result.out);
    EXPECT_EQ("", result.err);
    EXPECT_BYTES(DefaultFile("CommTemp.txt"), Read(Relative(folder) + "/CommTemp.txt"));
    EXPECT_BYTES(DefaultFile("Macro.txt"), Read(Relative(folder) + "/Macro.txt"));
    // The parentheses around the vector keep the preprocessor from taking the comma between the
    // braces as one between macro arguments.
    EXPECT_EQ((std::vector<std::string>{"CommTemp.txt", "Macro.txt"}), FolderEntries(Relative(folder)));

    // Without flags the program now reads them.
    const ChildResult names = Run({"list-templates"});
    // Equal listings show that a run without flags finds the files just written. The check that
    // follows rules out two runs that are equal because both listed nothing.
    EXPECT_EQ(Run({"list-templates", "--templates", testsupport::SourcePath("defaults/CommTemp.txt")}).out,
              names.out);
    EXPECT_NE("", names.out);
    const ChildResult macros = Run({"list-macros"});
    // Just the macro's name is looked for, so its default value can change without touching this
    // test.
    EXPECT_NE(std::string::npos, macros.out.find("$AUTHOR$ = ")) << macros.out;
}

TEST_F(CliInit, NeverWritesOverAFile) {
    const std::string folder = ConfigFolder();
    const std::string own = "[FILE COMMENT]// mine\r\n[~FILE COMMENT]";
    // One of the two files is there before the first run, so keeping and writing are both seen in
    // a single run: each file is decided by itself.
    Write(Relative(folder) + "/CommTemp.txt", own);

    const ChildResult first = Run({"init"});
    // Finding a file in place counts as success, so init can be repeated without an error.
    ASSERT_EQ(0, first.exitCode) << first.err;
    EXPECT_EQ(Kept(folder, "CommTemp.txt") + Wrote(folder, "Macro.txt", "the default user macros") +
                  ReadsFrom(folder),
              first.out);
    EXPECT_BYTES(own, Read(Relative(folder) + "/CommTemp.txt"));
    EXPECT_BYTES(DefaultFile("Macro.txt"), Read(Relative(folder) + "/Macro.txt"));

    // Again: both are there, nothing changes and no temporary file is left.
    Write(Relative(folder) + "/Macro.txt", "#@$AUTHOR$=Me@#");
    const ChildResult again = Run({"init"});
    ASSERT_EQ(0, again.exitCode) << again.err;
    EXPECT_EQ(Kept(folder, "CommTemp.txt") + Kept(folder, "Macro.txt") + ReadsFrom(folder), again.out);
    EXPECT_BYTES(own, Read(Relative(folder) + "/CommTemp.txt"));
    EXPECT_BYTES("#@$AUTHOR$=Me@#", Read(Relative(folder) + "/Macro.txt"));
    EXPECT_EQ((std::vector<std::string>{"CommTemp.txt", "Macro.txt"}), FolderEntries(Relative(folder)));
}

TEST_F(CliInit, TavelinDirNamesTheFolderAndIsMadeWithTheFoldersAboveIt) {
    const std::string folder = PathOf("tools/tavelin/files");
    // None of the three folders in this path exists yet, so init has to make tools and
    // tools/tavelin on the way to files.
    m_environment["TAVELIN_DIR"] = folder;
    const ChildResult result = Run({"init"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ(Wrote(folder, "CommTemp.txt", "the default templates") +
                  Wrote(folder, "Macro.txt", "the default user macros") + ReadsFrom(folder),
              result.out);
    EXPECT_BYTES(DefaultFile("CommTemp.txt"), Read("tools/tavelin/files/CommTemp.txt"));
    EXPECT_FALSE(fs::exists(ConfigFolder())) << "only the folder of TAVELIN_DIR is written";
}

TEST_F(CliInit, AFolderThatCannotBeMadeIsAnErrorAndNothingIsWritten) {
    // A file where a folder above the configuration folder would be.
    const std::string blocker = Write("blocked", "not a folder");
    // The wanted folder would lie below a regular file. The message names that file, blocked, and
    // not the tavelin folder that was asked for.
    m_environment["TAVELIN_DIR"] = (fs::path(blocker) / "tavelin").string();
    const ChildResult result = Run({"init"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: cannot make the folder '" + blocker + "': a file has that name\n", result.err);
    EXPECT_EQ("", result.out);
    EXPECT_BYTES("not a folder", Read("blocked"));
}

TEST_F(CliInit, WrongCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The options --templates and --macros choose files for other commands, but init takes its
    // folder from the environment alone, so both get the same message. An operand is refused as
    // well, since the two file names are fixed.
    const Case cases[] = {
        {{"init", "--templates", "T.txt"},
         "init writes into the folder that the files are read from without flags; set TAVELIN_DIR to "
         "choose it, not --templates or --macros"},
        {{"init", "--macros", "M.txt"},
         "init writes into the folder that the files are read from without flags; set TAVELIN_DIR to "
         "choose it, not --templates or --macros"},
        {{"init", "--in-place", "--document", "D.c", "--at", "1"},
         "--in-place writes comments and templates only, not the default files"},
        {{"init", "CommTemp.txt"}, "unexpected argument 'CommTemp.txt'"},
    };
    for (const Case& c : cases) {
        const ChildResult result = Run(c.args);
        // Exit code 2 marks a wrong command line, while the folder that could not be made in the
        // test above gave 1.
        EXPECT_EQ(2, result.exitCode) << c.message;
        EXPECT_EQ("tavelin: " + c.message + "\nTry 'tavelin --help' for more information.\n", result.err);
        EXPECT_EQ("", result.out);
    }
    // Checked once after all cases: a refused command line must not leave even an empty
    // configuration folder behind.
    EXPECT_FALSE(fs::exists(ConfigFolder()));
}
