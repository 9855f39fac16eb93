/*
 * Checks how "#@name=value@#" definitions in a macro file become two parallel lists of names and
 * values, and what later loads do to those lists. The fixture writes bytes to a file in a
 * temporary directory and loads it through the expander; the tests then compare the returned
 * status, the lists and the remembered path. A successful read replaces both lists, even with
 * nothing, while a missing or unreadable file leaves them as they were. Reloading uses the path an
 * earlier load has set, so a load must come first.
 */
#include <gtest/gtest.h>

#include "fixtures/ExampleFiles.h"

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CTempDirectory.h"
#include "TestSupport.h"
#include "macros/CMacroExpander.h"
#include "macros/CMacroFile.h"

using coretest::SameVisible;
using coretest::Visible;
using coretest::WriteBytes;

namespace {

using Macros = std::vector<std::pair<std::string, std::string>>;

// Both lists go into one text, so a name paired with the wrong value, or a list longer than the
// other, shows in a single comparison.
std::string Listed(const std::vector<std::string>& names, const std::vector<std::string>& values) {
    return "names=" + Visible(names) + "\nvalues=" + Visible(values);
}

// Splits the pairs into the two parallel lists the expander keeps, so that expected and actual
// text come from the same formatting.
std::string Listed(const Macros& macros) {
    std::vector<std::string> names, values;
    for (const auto& m : macros) {
        names.push_back(m.first);
        values.push_back(m.second);
    }
    return Listed(names, values);
}

std::string Listed(const CMacroExpander& expander) {
    return Listed(expander.GetMacroNames(), expander.GetMacroValues());
}

// Each test gets a new fixture, so files, lists and the remembered path do not carry over from one
// test to the next.
class MacroFileTest : public ::testing::Test {
protected:
    // With the directory set, the bare name "Macro.txt" in LoadText means the file that Write has
    // just made.
    MacroFileTest() { expander.SetDirectory(dir.Path()); }

    void Write(const std::string& bytes) { WriteBytes(dir.File("Macro.txt"), bytes); }
    ReadStatus LoadText(const std::string& bytes) {
        Write(bytes);
        return expander.LoadMacroFile("Macro.txt");
    }

    // Declared before the expander, so it is constructed first and destroyed last.
    CTempDirectory dir;
    CMacroExpander expander;
};

TEST_F(MacroFileTest, ReadsTheExampleFile) {
    ASSERT_EQ(ReadStatus::Read, LoadText(fixtures::kMacroFileExample));
    EXPECT_TRUE(
        SameVisible(Listed({{"$AUTHOR$", "A. Writer"},
                            {"$TEAM$", "Editor Tools"},
                            {"$DISCLAIMER$", "Provided without any warranty.\r\nUse at your own risk."}}),
                    Listed(expander)));
    // The remembered path is the full one, directory included, although the load was given the
    // bare file name.
    EXPECT_EQ(dir.File("Macro.txt"), expander.GetMacroFilePath());
}

struct DefinitionCase {
    std::string file;
    Macros macros;
};

// One expander goes through all the rows, so a row that expects no macros also proves that the
// definitions of the row before it are gone.
TEST_F(MacroFileTest, ReadsDefinitionsAsWritten) {
    // Blanks, tabs and line breaks are cut from both ends of a name and a value but kept inside:
    // "$V$" keeps the break and the indent between "two" and "lines". An entry with no equals
    // sign, or with an empty name, is dropped without disturbing its neighbours. Names differ by
    // case.
    const DefinitionCase cases[] = {
        {"#@A=1@##@B=2@#", {{"A", "1"}, {"B", "2"}}},
        {"#@A=1@#@B=2@#", {{"A", "1"}, {"B", "2"}}},  // "@#@" : its "#@" opens the next one
        {"#@ X = @#", {{"X", ""}}},
        {"#@ = 5 @#", {}},
        {"#@X=a=b@#", {{"X", "a=b"}}},
        {"#@ MY NAME = v @#", {{"MY NAME", "v"}}},
        {"", {}},
        {"no delimiters = here\r\n", {}},
        {"#@@#", {}},
        {"#@ \t\r\n @#", {}},
        {"#@$X$=1@# #@$X$=2@#", {{"$X$", "1"}, {"$X$", "2"}}},  // repeated names stay, in file order
        {"#@A=1@#\r\n#@ no equals @#\r\n#@B=2@#", {{"A", "1"}, {"B", "2"}}},
        {"#@A=1@#\r\n#@B=2", {{"A", "1"}}},  // unfinished at the end
        {"#@ $V$ =\r\n  two\r\n  lines \r\n@#", {{"$V$", "two\r\n  lines"}}},
        {"#@A\t=\v1\f@#", {{"A", "1"}}},
        {"#@a=1@# #@A=2@#", {{"a", "1"}, {"A", "2"}}},
    };
    for (const DefinitionCase& c : cases) {
        ASSERT_EQ(ReadStatus::Read, LoadText(c.file)) << Visible(c.file);
        EXPECT_TRUE(SameVisible(Listed(c.macros), Listed(expander))) << "file " << Visible(c.file);
    }
}

// The first call has no equals sign and must report false. In the second, the cut falls at the
// first one, so the value keeps the other: "b = c".
TEST(MacroFile, SplitEntryCutsAtTheFirstEqualsSign) {
    std::string name = "n", value = "v";
    EXPECT_FALSE(CMacroFile::SplitEntry(" no equals ", name, value));
    ASSERT_TRUE(CMacroFile::SplitEntry("\r\n $A$ \t= b = c \r\n", name, value));
    EXPECT_EQ("$A$", name);
    EXPECT_EQ("b = c", value);
    // A lone "=" is a successful split into two empty strings, so it is not the split that rejects
    // the nameless entry "#@ = 5 @#" in the table above.
    ASSERT_TRUE(CMacroFile::SplitEntry("=", name, value));
    EXPECT_EQ("", name);
    EXPECT_EQ("", value);
}

// A first load that finds no file does not keep the path it tried, so creating the file afterwards
// does not help a reload.
TEST_F(MacroFileTest, AMissingFileAtConnectionLeavesNothingToReload) {
    EXPECT_EQ(ReadStatus::Missing, expander.LoadMacroFile("Macro.txt"));
    EXPECT_TRUE(SameVisible(Listed(Macros{}), Listed(expander)));
    EXPECT_EQ("", expander.GetMacroFilePath());
    Write("#@A=1@#");  // written later: a reload still has no path to read
    EXPECT_EQ(ReadStatus::Missing, expander.ReloadMacroFile());
    EXPECT_TRUE(SameVisible(Listed(Macros{}), Listed(expander)));
}

TEST_F(MacroFileTest, LoadFromPathReadsThatFileAndReloadReadsItAgain) {
    const std::string path = dir.File("mine.txt");
    WriteBytes(path, "#@A=1@#");
    ASSERT_EQ(ReadStatus::Read, expander.LoadMacroFileFromPath(path));
    EXPECT_TRUE(SameVisible(Listed({{"A", "1"}}), Listed(expander)));
    EXPECT_EQ(path, expander.GetMacroFilePath());
    // The directory is the fixture's own but the file name is not the usual one, so a reload that
    // went back to "Macro.txt" would find nothing.
    WriteBytes(path, "#@B=2@#");
    EXPECT_EQ(ReadStatus::Read, expander.ReloadMacroFile());
    EXPECT_TRUE(SameVisible(Listed({{"B", "2"}}), Listed(expander)));
}

// The new file has one definition where the old had two, so entries merely overwritten or appended
// would leave A or B behind.
TEST_F(MacroFileTest, ReloadAfterAnEditReplacesBothLists) {
    ASSERT_EQ(ReadStatus::Read, LoadText("#@A=1@##@B=2@#"));
    Write("#@C=3@#");
    EXPECT_EQ(ReadStatus::Read, expander.ReloadMacroFile());
    EXPECT_TRUE(SameVisible(Listed({{"C", "3"}}), Listed(expander)));
}

// Unlike a first load that fails, a reload that finds no file keeps the path as well as the lists.
TEST_F(MacroFileTest, ReloadAfterTheFileWasDeletedKeepsTheLists) {
    ASSERT_EQ(ReadStatus::Read, LoadText("#@A=1@##@B=2@#"));
    std::filesystem::remove(dir.File("Macro.txt"));
    EXPECT_EQ(ReadStatus::Missing, expander.ReloadMacroFile());
    EXPECT_TRUE(SameVisible(Listed({{"A", "1"}, {"B", "2"}}), Listed(expander)));
    EXPECT_EQ(dir.File("Macro.txt"), expander.GetMacroFilePath());
}

TEST_F(MacroFileTest, AnUnreadableFileKeepsTheListsAndTakesItsPath) {
    ASSERT_EQ(ReadStatus::Read, LoadText("#@A=1@#"));
    std::filesystem::create_directory(dir.File("other"));
    // A directory that bears the file's name exists but cannot be read as a file, which gives
    // Unreadable rather than Missing without relying on access rights.
    std::filesystem::create_directory(dir.File("other") + CFileAccess::kSeparator + "Macro.txt");
    expander.SetDirectory(dir.File("other"));
    EXPECT_EQ(ReadStatus::Unreadable, expander.LoadMacroFile("Macro.txt"));
    EXPECT_TRUE(SameVisible(Listed({{"A", "1"}}), Listed(expander)));
    // The path moves to the file that could not be read although the lists still come from the
    // earlier one, so path and lists can belong to different files.
    EXPECT_EQ(dir.File("other") + CFileAccess::kSeparator + "Macro.txt", expander.GetMacroFilePath());
}

#ifdef _WIN32
TEST_F(MacroFileTest, AFileHeldByAnotherProgramKeepsTheLists) {
    ASSERT_EQ(ReadStatus::Read, LoadText("#@A=1@#"));
    // Written before the file is held, so the reload has new content to miss: lists still showing
    // A prove that nothing was read.
    Write("#@B=2@#");
    win::UniqueFile held = coretest::HoldWithoutSharing(dir.File("Macro.txt"));
    ASSERT_TRUE(held) << "cannot hold the file open";
    EXPECT_EQ(ReadStatus::Unreadable, expander.ReloadMacroFile());
    EXPECT_TRUE(SameVisible(Listed({{"A", "1"}}), Listed(expander)));
    // Releases the file; the next reload then succeeds on the same path, which shows that the
    // failed one did not lose it.
    held.reset();
    EXPECT_EQ(ReadStatus::Read, expander.ReloadMacroFile());
    EXPECT_TRUE(SameVisible(Listed({{"B", "2"}}), Listed(expander)));
}
#endif

// An empty file is a successful read of no definitions, in contrast to a missing one, which would
// keep A.
TEST_F(MacroFileTest, AnEmptyFileEmptiesTheLists) {
    ASSERT_EQ(ReadStatus::Read, LoadText("#@A=1@#"));
    Write("");
    EXPECT_EQ(ReadStatus::Read, expander.ReloadMacroFile());
    EXPECT_TRUE(SameVisible(Listed(Macros{}), Listed(expander)));
}

TEST(MacroFile, ReadOfAMissingFileChangesNothing) {
    CMacroFile file;
    // The lists start filled because Read writes into the caller's vectors; empty ones could not
    // show whether a failed read had cleared them.
    std::vector<std::string> names{"keep"}, values{"this"};
    CTempDirectory dir;
    EXPECT_EQ(ReadStatus::Missing, file.Read(dir.File("none.txt"), names, values));
    EXPECT_TRUE(SameVisible(Listed({{"keep", "this"}}), Listed(names, values)));
    EXPECT_EQ("", file.GetPath());
}

}  // namespace
