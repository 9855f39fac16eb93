// Where CommTemp.txt and Macro.txt come from without flags: the user's own
// (TAVELIN_DIR, else the configuration folder), else the installation's (the
// XDG data folders), else the two the program carries; what is not the
// user's is said once on standard error.
#include <gtest/gtest.h>

#include <filesystem>

#include "CCliTestBase.h"
#include "tests/support/GoldenCases.h"

namespace fs = std::filesystem;

namespace {

// The line end before the end marker belongs to the text, so the comment comes out as one whole
// line. $AUTHOR$ is filled from the macros, so that single line tells where both files were read
// from.
std::string Templates(const std::string& where) {
    return "[FILE COMMENT]// templates of " + where + ", by $AUTHOR$\n[~FILE COMMENT]";
}

// One definition between the #@ and @# marks; who then stands in the place of $AUTHOR$, as in "by
// Ann Example".
std::string Macros(const std::string& who) { return "#@$AUTHOR$=" + who + "@#"; }

}  // namespace

class CliDefaultFiles : public CCliTestBase {
protected:
    // The file comment of a run without flags; its standard error in err.
    std::string FileComment(std::string& err) {
        // Neither --templates nor --macros is given, so the look-up alone decides. A failed status
        // check does not stop the test, and err is overwritten: after two calls it holds the
        // second run's text.
        const ChildResult result = Run({"file", "--no-input"});
        EXPECT_EQ(0, result.exitCode) << result.err;
        err = result.err;
        return result.out;
    }

    // Write is given paths inside the test folder, so the configuration folder is expressed
    // relative to m_folder first.
    std::string Config() const { return fs::relative(ConfigFolder(), m_folder).string(); }

    // Where the installation's own files are, for this build; a machine that
    // has them there gives those instead of the built-in ones.
    static bool InstalledHere() {
#ifdef TAVELIN_DATA_DIR
        // One of the two files is enough to disturb a test of the built-in ones, since each file
        // is looked for on its own.
        return fs::exists(fs::path(TAVELIN_DATA_DIR) / "CommTemp.txt") ||
               fs::exists(fs::path(TAVELIN_DATA_DIR) / "Macro.txt");
#else
        return false;
#endif
    }
};

TEST_F(CliDefaultFiles, TheUsersOwnAreReadWithoutANote) {
    Write(Config() + "/CommTemp.txt", Templates("the user"));
    Write(Config() + "/Macro.txt", Macros("Ann Example"));
    // A candidate of lower rank: were it read, the comment would say "the system" and standard
    // error would not be empty.
    Write("data-dirs/tavelin/CommTemp.txt", Templates("the system"));
    std::string err;
    EXPECT_BYTES("// templates of the user, by Ann Example\n", FileComment(err));
    EXPECT_EQ("", err);
}

#ifndef _WIN32
// The installation's folders are the XDG data folders; Windows has none but the add-in's.
TEST_F(CliDefaultFiles, WithoutTheirOwnTheSystemsAreReadAndSaid) {
    Write("data-dirs/tavelin/CommTemp.txt", Templates("the system"));
    Write("data-dirs/tavelin/Macro.txt", Macros("the system's author"));
    std::string err;
    EXPECT_BYTES("// templates of the system, by the system's author\n", FileComment(err));
    EXPECT_EQ("tavelin: using " + PathOf("data-dirs/tavelin/CommTemp.txt") + " and " +
                  PathOf("data-dirs/tavelin/Macro.txt") + ": " + ConfigFolder() +
                  " has neither file of your own ('tavelin init' puts copies there to edit)\n",
              err);
}

TEST_F(CliDefaultFiles, EachFileIsLookedForOnItsOwn) {
    // The user's macros, the system's templates.
    Write(Config() + "/Macro.txt", Macros("Ann Example"));
    Write("data-dirs/tavelin/CommTemp.txt", Templates("the system"));
    // Present but passed over, because the user's Macro.txt wins. The note below therefore names
    // CommTemp.txt alone and offers "a copy", not "copies".
    Write("data-dirs/tavelin/Macro.txt", Macros("the system's author"));
    std::string err;
    EXPECT_BYTES("// templates of the system, by Ann Example\n", FileComment(err));
    EXPECT_EQ("tavelin: using " + PathOf("data-dirs/tavelin/CommTemp.txt") + ": " + ConfigFolder() +
                  " has no CommTemp.txt of your own ('tavelin init' puts a copy there to edit)\n",
              err);
}

TEST_F(CliDefaultFiles, TheDataFoldersInTheirOrder) {
    // XDG_DATA_HOME first, then each of XDG_DATA_DIRS in turn.
    m_environment["XDG_DATA_DIRS"] = PathOf("first") + ":" + PathOf("second");
    // The folder "first" holds no CommTemp.txt, so the templates come from "second" while "first"
    // still wins for the macros: the order is followed for each file, not for a folder that has
    // both.
    Write("second/tavelin/CommTemp.txt", Templates("the second"));
    Write("second/tavelin/Macro.txt", Macros("the second's author"));
    Write("first/tavelin/Macro.txt", Macros("the first's author"));
    std::string err;
    EXPECT_BYTES("// templates of the second, by the first's author\n", FileComment(err));

    // Added between two runs: the data home now outranks "second" for the templates, and the
    // macros stay with "first". The note checked below is the one of this second run.
    Write("data-home/tavelin/CommTemp.txt", Templates("the data home"));
    EXPECT_BYTES("// templates of the data home, by the first's author\n", FileComment(err));
    EXPECT_EQ("tavelin: using " + PathOf("data-home/tavelin/CommTemp.txt") + " and " +
                  PathOf("first/tavelin/Macro.txt") + ": " + ConfigFolder() +
                  " has neither file of your own ('tavelin init' puts copies there to edit)\n",
              err);
}

#endif

TEST_F(CliDefaultFiles, WithNoneAnywhereTheBuiltInOnes) {
    if (InstalledHere()) GTEST_SKIP() << "this machine has the installation's files";
    // The files that the built-in ones must match, named by flags to get the expected output.
    // flagged[1] is the templates' path, which the list check below uses again.
    const std::vector<std::string> flagged = {"--templates", testsupport::SourcePath("defaults/CommTemp.txt"),
                                              "--macros", testsupport::SourcePath("defaults/Macro.txt")};
    // The fixed date and the answer given here keep the runs comparable byte for byte, whatever
    // the day.
    const std::vector<std::string> comment = {
        "file", "--document", "/src/m.c", "--date", "01/02/2025", "--answer", "Purpose of this file=Tests"};
    std::vector<std::string> withFlags = comment;
    withFlags.insert(withFlags.end(), flagged.begin(), flagged.end());
    const ChildResult expected = Run(withFlags, "int x;\n");
    ASSERT_EQ(0, expected.exitCode) << expected.err;
    // Files named by flags are not looked up, so there is nothing to note; this is the baseline
    // for the run after init too.
    ASSERT_EQ("", expected.err);

    const std::string note = "tavelin: using the built-in CommTemp.txt and Macro.txt: " + ConfigFolder() +
                             " has neither file of your own ('tavelin init' puts copies there to edit)\n";
    const ChildResult builtIn = Run(comment, "int x;\n");
    ASSERT_EQ(0, builtIn.exitCode) << builtIn.err;
    EXPECT_BYTES(expected.out, builtIn.out);
    EXPECT_EQ(note, builtIn.err);

    // The lists read them too; init still writes the user's own copies.
    const ChildResult names = Run({"list-templates"});
    EXPECT_EQ(Run({"list-templates", "--templates", flagged[1]}).out, names.out);
    EXPECT_EQ(note, names.err);
    // From here on the configuration folder has both files, so the same command gives the same
    // bytes and the note is gone.
    ASSERT_EQ(0, Run({"init"}).exitCode);
    const ChildResult own = Run(comment, "int x;\n");
    EXPECT_BYTES(expected.out, own.out);
    EXPECT_EQ("", own.err);
}

TEST_F(CliDefaultFiles, TavelinDirIsTheUsersFolder) {
    if (InstalledHere()) GTEST_SKIP() << "this machine has the installation's files";
    m_environment["TAVELIN_DIR"] = PathOf("tools");
    Write("tools/CommTemp.txt", Templates("TAVELIN_DIR"));
    // Must stay unread: TAVELIN_DIR takes the place of the configuration folder as a whole and
    // does not fall back to it for a missing file.
    Write(Config() + "/Macro.txt", Macros("the configuration folder"));
    std::string err;
    // Its missing Macro.txt is the built-in one, not the configuration folder's.
    EXPECT_BYTES("// templates of TAVELIN_DIR, by Your Name\n", FileComment(err));
    EXPECT_EQ("tavelin: using the built-in Macro.txt: " + PathOf("tools") +
                  " has no Macro.txt of your own ('tavelin init' puts a copy there to edit)\n",
              err);
}

#ifndef _WIN32
TEST_F(CliDefaultFiles, SaidOnceForManyDocuments) {
    Write("data-dirs/tavelin/CommTemp.txt", Templates("the system"));
    Write("data-dirs/tavelin/Macro.txt", Macros("the system's author"));
    const std::string a = Write("a.c", "int a;\n");
    const std::string b = Write("b.c", "int b;\n");
    // One run over two documents: the note on the look-up comes once, ahead of the message for
    // each document.
    const ChildResult result = Run({"file", "-i", a, b});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_EQ("tavelin: using " + PathOf("data-dirs/tavelin/CommTemp.txt") + " and " +
                  PathOf("data-dirs/tavelin/Macro.txt") + ": " + ConfigFolder() +
                  " has neither file of your own ('tavelin init' puts copies there to edit)\n"
                  "tavelin: '" +
                  a +
                  "': added the file comment at line 1\n"
                  "tavelin: '" +
                  b + "': added the file comment at line 1\n",
              result.err);
    EXPECT_BYTES("// templates of the system, by the system's author\nint b;\n", Read("b.c"));
}
#endif
