/*
 * Writes small template files into a temporary directory, has a CTemplateFile load them and
 * compares what the store then hands out with what is expected. The comparison goes through
 * Contents, which turns the three comments, the extra template names and their bodies into one
 * printable string, so a test checks all of them at once. The fixture's directory and store are
 * shared by the steps of a test, which is how the reload tests see whether old content is replaced
 * or kept. The extra templates are also checked against a second, plainly written scan over
 * generated files.
 */
#include <gtest/gtest.h>

#include "fixtures/ExampleFiles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CTempDirectory.h"
#include "TestSupport.h"
#include "templates/CTemplateFile.h"

using coretest::SameVisible;
using coretest::Visible;
using coretest::WriteBytes;

namespace {

// What the store hands out when a start marker is there but no body can be cut, because the end
// marker is missing or follows directly. A section without any start marker gives an empty string
// instead, so the two cases stay apart.
const std::string kNotFound = "NOT FOUND IN FILE";

// Everything the store hands out, in a form that shows \r and \n when it differs.
std::string Contents(const CTemplateFile& store) {
    return "file=" + Visible(store.GetFileComment()) + "\nfunction=" + Visible(store.GetFunctionComment()) +
           "\nchangelog=" + Visible(store.GetChangeLogComment()) +
           "\nnames=" + Visible(store.GetTemplateNames()) + "\nbodies=" + Visible(store.GetTemplateBodies());
}

// Builds the expected side from plain values. Labels and order must match the overload above
// exactly, since the two results are compared as whole strings.
std::string Contents(const std::string& file, const std::string& function, const std::string& changeLog,
                     const std::vector<std::string>& names, const std::vector<std::string>& bodies) {
    return "file=" + Visible(file) + "\nfunction=" + Visible(function) + "\nchangelog=" + Visible(changeLog) +
           "\nnames=" + Visible(names) + "\nbodies=" + Visible(bodies);
}

using fixtures::kTemplateFileExample;

// Both members are constructed before the constructor's body uses them, and the store is destroyed
// before the directory because it is declared after it.
class TemplateFileTest : public ::testing::Test {
protected:
    TemplateFileTest() { store.SetDirectory(dir.Path()); }

    // Changes the file on disk without telling the store, so a test can follow it with Reload.
    void Write(const std::string& bytes) { WriteBytes(dir.File("CommTemp.txt"), bytes); }
    // Replaces the file and loads it into the same store, so a second call in one test also checks
    // that nothing is left of the first.
    ReadStatus LoadText(const std::string& bytes) {
        Write(bytes);
        return store.Load("CommTemp.txt");
    }

    CTempDirectory dir;
    CTemplateFile store;
};

TEST_F(TemplateFileTest, ReadsTheExampleFile) {
    ASSERT_EQ(ReadStatus::Read, LoadText(kTemplateFileExample));
    // A body starts right behind the start marker's bracket, so the line end after the marker
    // belongs to it; that is why the expected texts begin with CR LF.
    EXPECT_TRUE(SameVisible(Contents("\r\n/*\r\n *  File    : $FILENAME$\r\n *  Project : $PROJECT$\r\n"
                                     " *  Date    : $DATE$\r\n */\r\n",
                                     "", "\r\n// Changed on $DATE$\r\n", {"Note", "Review Remark"},
                                     {"\r\n// Note of $DATE$\r\n", "\r\n/* Review remark */\r\n"}),
                            Contents(store)));
}

// One file and what the store must hand out for it. The entries of names and bodies belong
// together by index.
struct SectionCase {
    const char* what;
    std::string file;
    std::string fileComment, functionComment, changeLogComment;
    std::vector<std::string> names, bodies;
};

TEST_F(TemplateFileTest, CutsSectionsAsWritten) {
    // End markers count only behind their start marker. An extra template whose body cannot be cut
    // is still listed, with kNotFound as its body, but the scan stops there: with an empty E
    // followed by a complete F, only E is reported.
    const SectionCase cases[] = {
        {"no markers", "notes only\r\n", "", "", "", {}, {}},
        {"empty file", "", "", "", "", {}, {}},
        {"start directly before end", "[FILE COMMENT][~FILE COMMENT]", kNotFound, "", "", {}, {}},
        {"only a line end between", "[FILE COMMENT]\r\n[~FILE COMMENT]", "\r\n", "", "", {}, {}},
        {"lower-case markers", "[file comment]\r\nx\r\n[~file comment]", "", "", "", {}, {}},
        {"end marker only before start",
         "[~FILE COMMENT]\r\n[FILE COMMENT]\r\nbody\r\n",
         kNotFound,
         "",
         "",
         {},
         {}},
        {"first of two sections wins",
         "[FILE COMMENT]a[~FILE COMMENT][FILE COMMENT]b[~FILE COMMENT]",
         "a",
         "",
         "",
         {},
         {}},
        {"start without end", "[FUNCTION COMMENT]\r\nbody\r\n", "", kNotFound, "", {}, {}},
        {"markers inside lines", "x[CHANGELOG COMMENT]y[~CHANGELOG COMMENT]z", "", "", "y", {}, {}},
        {"sections in any order",
         "[CHANGELOG COMMENT]c[~CHANGELOG COMMENT][FUNCTION COMMENT]f[~FUNCTION COMMENT][FILE "
         "COMMENT]h[~FILE COMMENT]",
         "h",
         "f",
         "c",
         {},
         {}},
        {"name with blanks",
         "[ANOTHER_TEMPL_ A ]\r\nb\r\n[~ANOTHER_TEMPL_ A ]",
         "",
         "",
         "",
         {" A "},
         {"\r\nb\r\n"}},
        {"second of three without end",
         "[ANOTHER_TEMPL_1]a[~ANOTHER_TEMPL_1][ANOTHER_TEMPL_2]b[ANOTHER_TEMPL_3]c[~ANOTHER_TEMPL_3]",
         "",
         "",
         "",
         {"1", "2"},
         {"a", kNotFound}},
        {"empty extra body ends the scan",
         "[ANOTHER_TEMPL_E][~ANOTHER_TEMPL_E][ANOTHER_TEMPL_F]f[~ANOTHER_TEMPL_F]",
         "",
         "",
         "",
         {"E"},
         {kNotFound}},
        {"body that reads NOT FOUND IN FILE ends the scan",
         "[ANOTHER_TEMPL_1]NOT FOUND IN FILE[~ANOTHER_TEMPL_1][ANOTHER_TEMPL_2]b[~ANOTHER_TEMPL_2]",
         "",
         "",
         "",
         {"1"},
         {kNotFound}},
        {"same name twice gets the first body twice",
         "[ANOTHER_TEMPL_X]first[~ANOTHER_TEMPL_X]\r\n[ANOTHER_TEMPL_X]second[~ANOTHER_TEMPL_X]",
         "",
         "",
         "",
         {"X", "X"},
         {"first", "first"}},
        {"start marker without closing bracket at the end",
         "[ANOTHER_TEMPL_A]a[~ANOTHER_TEMPL_A]\r\n[ANOTHER_TEMPL_B\r\nb",
         "",
         "",
         "",
         {"A"},
         {"a"}},
        {"end markers are not starts", "[~ANOTHER_TEMPL_A]", "", "", "", {}, {}},
    };
    // The cases run through one store, so each load must also clear what the case before it left.
    // A failed load ends the loop, while a wrong content is reported and the next case still runs.
    for (const SectionCase& c : cases) {
        ASSERT_EQ(ReadStatus::Read, LoadText(c.file)) << c.what;
        EXPECT_TRUE(
            SameVisible(Contents(c.fileComment, c.functionComment, c.changeLogComment, c.names, c.bodies),
                        Contents(store)))
            << c.what << ": " << Visible(c.file);
    }
}

TEST_F(TemplateFileTest, AMissingFileLeavesEverythingEmpty) {
    // On a first load there is nothing to keep, so Missing goes with empty sections, and the
    // directory stays as it was set.
    EXPECT_EQ(ReadStatus::Missing, store.Load("CommTemp.txt"));
    EXPECT_TRUE(SameVisible(Contents("", "", "", {}, {}), Contents(store)));
    EXPECT_EQ(dir.Path(), store.GetDirectory());
}

TEST_F(TemplateFileTest, ReloadFindsTheFirstLoadsFileInItsOtherSpelling) {
    // The first load asks for "CommTemp.txt", Reload for the store's "Commtemp.txt".
    ASSERT_EQ(ReadStatus::Read, LoadText("[FILE COMMENT]one[~FILE COMMENT]"));
    // Rewritten under the first spelling, so "two" can only arrive if Reload finds that file
    // although it asks for the other one.
    Write("[FILE COMMENT]two[~FILE COMMENT]");
    EXPECT_EQ(ReadStatus::Read, store.Reload());
    EXPECT_EQ("two", store.GetFileComment());
}

TEST_F(TemplateFileTest, TheFirstLoadFindsAFileSpeltLikeTheStoresName) {
    // Makes sure that only the other spelling exists. Removing a path that is not there returns
    // false and does not throw.
    std::filesystem::remove(dir.File("CommTemp.txt"));
    WriteBytes(dir.File("Commtemp.txt"), "[FILE COMMENT]lower t[~FILE COMMENT]");
    EXPECT_EQ(ReadStatus::Read, store.Load("CommTemp.txt"));
    EXPECT_EQ("lower t", store.GetFileComment());
}

TEST_F(TemplateFileTest, TheDirectoryBecomesTheFilesAbsoluteDirectory) {
    std::filesystem::create_directory(dir.File("sub"));
    // The path leads through "sub" and back up, so it names the same directory in a longer form;
    // the load has to reduce it to the plain absolute path.
    store.SetDirectory(dir.File("sub") + CFileAccess::kSeparator + "..");
    ASSERT_EQ(ReadStatus::Read, LoadText("x"));
    EXPECT_EQ(dir.Path(), store.GetDirectory());
    // The path is built with the store's own spelling, not with the name given to Load.
    EXPECT_EQ(dir.File("Commtemp.txt"), store.GetFilePath());
}

TEST_F(TemplateFileTest, LoadFromPathReadsThatFileAndTakesItsDirectory) {
    std::filesystem::create_directory(dir.File("elsewhere"));
    const std::string path = dir.File("elsewhere") + CFileAccess::kSeparator + "mine.txt";
    WriteBytes(path, "[FILE COMMENT]named[~FILE COMMENT]");
    ASSERT_EQ(ReadStatus::Read, store.LoadFromPath(path));
    EXPECT_EQ("named", store.GetFileComment());
    EXPECT_EQ(dir.File("elsewhere"), store.GetDirectory());
    // The failed load must not disturb the sections read from the file before it.
    EXPECT_EQ(ReadStatus::Missing, store.LoadFromPath(dir.File("none.txt")));
    EXPECT_EQ("named", store.GetFileComment());
}

TEST_F(TemplateFileTest, ReloadAfterAnEditShowsTheNewContent) {
    ASSERT_EQ(ReadStatus::Read, LoadText(kTemplateFileExample));
    // The new file has no file comment, no change log and no "Note", so these must vanish and not
    // survive from the example.
    Write(
        "[FUNCTION COMMENT]\r\n// $FUNCTIONARGUMENT$\r\n[~FUNCTION COMMENT]\r\n"
        "[ANOTHER_TEMPL_Review Remark]\r\n/* edited */\r\n[~ANOTHER_TEMPL_Review Remark]\r\n");
    EXPECT_EQ(ReadStatus::Read, store.Reload());
    EXPECT_TRUE(SameVisible(
        Contents("", "\r\n// $FUNCTIONARGUMENT$\r\n", "", {"Review Remark"}, {"\r\n/* edited */\r\n"}),
        Contents(store)));
}

TEST_F(TemplateFileTest, ReloadAfterTheFileWasDeletedKeepsEverything) {
    ASSERT_EQ(ReadStatus::Read, LoadText(kTemplateFileExample));
    const std::string before = Contents(store);
    std::filesystem::remove(dir.File("CommTemp.txt"));
    // Unlike a first load, a reload that finds no file keeps the earlier templates; the status is
    // the only sign that the file is gone.
    EXPECT_EQ(ReadStatus::Missing, store.Reload());
    EXPECT_TRUE(SameVisible(before, Contents(store)));
}

TEST_F(TemplateFileTest, AnUnreadableFileKeepsThePreviousTemplates) {
    ASSERT_EQ(ReadStatus::Read, LoadText(kTemplateFileExample));
    const std::string before = Contents(store);
    // A directory where the file should be exists but cannot be read.
    std::filesystem::remove(dir.File("CommTemp.txt"));
    std::filesystem::create_directory(dir.File("CommTemp.txt"));
    // Something stands at the path, so the status is Unreadable and not Missing, but the templates
    // are kept in both cases.
    EXPECT_EQ(ReadStatus::Unreadable, store.Reload());
    EXPECT_TRUE(SameVisible(before, Contents(store)));
}

#ifdef _WIN32
TEST_F(TemplateFileTest, AFileHeldByAnotherProgramKeepsThePreviousTemplates) {
    ASSERT_EQ(ReadStatus::Read, LoadText(kTemplateFileExample));
    const std::string before = Contents(store);
    // The new content has to be written before the file is held. It also gives the check its
    // force: if the reload got through, "new" would show up.
    Write("[FILE COMMENT]new[~FILE COMMENT]");
    win::UniqueFile held = coretest::HoldWithoutSharing(dir.File("CommTemp.txt"));
    ASSERT_TRUE(held) << "cannot hold the file open";
    EXPECT_EQ(ReadStatus::Unreadable, store.Reload());
    EXPECT_TRUE(SameVisible(before, Contents(store)));
    // Closes the handle, after which the same reload must succeed and bring the new content.
    held.reset();
    EXPECT_EQ(ReadStatus::Read, store.Reload());
    EXPECT_EQ("new", store.GetFileComment());
}
#endif

TEST_F(TemplateFileTest, AnEmptyFileEmptiesEverything) {
    ASSERT_EQ(ReadStatus::Read, LoadText(kTemplateFileExample));
    Write("");
    // An empty file was read successfully, so it replaces everything with nothing, whereas a
    // missing or unreadable one leaves the old templates in place.
    EXPECT_EQ(ReadStatus::Read, store.Reload());
    EXPECT_TRUE(SameVisible(Contents("", "", "", {}, {}), Contents(store)));
}

TEST(TemplateFile, BeforeAnyLoadItHoldsNothing) {
    CTemplateFile store;
    EXPECT_TRUE(SameVisible(Contents("", "", "", {}, {}), Contents(store)));
    // No load happens here, so the path is only put together from its parts. The separator
    // matters: on Windows "C:Commtemp.txt" would mean the current directory of that drive.
    store.SetDirectory("C:");
    EXPECT_EQ(std::string("C:") + CFileAccess::kSeparator + "Commtemp.txt", store.GetFilePath());
}

// The extra templates as the rules find them, one marker at a time, each body
// looked up from the start of the text: the yardstick for the store's scan.
void ReferenceExtraTemplates(const std::string& text, std::vector<std::string>& names,
                             std::vector<std::string>& bodies) {
    const std::string start = "[ANOTHER_TEMPL_";
    names.clear();
    bodies.clear();
    std::size_t pos = text.find(start);
    while (pos != std::string::npos) {
        // The first bracket behind the start closes the marker, even if another start marker lies
        // in between. Without one the scan ends and no name is added.
        const std::size_t close = text.find(']', pos);
        if (close == std::string::npos) return;
        const std::string marker = text.substr(pos, close - pos + 1);
        // Puts "~" behind the opening bracket: "[ANOTHER_TEMPL_a]" becomes "[~ANOTHER_TEMPL_a]".
        const std::string end = "[~" + marker.substr(1);
        // Searching from the start of the text is what gives a repeated name its first body again.
        // The search cannot fail, as the marker was cut from this text.
        const std::size_t b = text.find(marker) + marker.size();
        const std::size_t e = text.find(end, b);
        // With e equal to b the body is empty, which counts as not found.
        const std::string body = e != std::string::npos && e > b ? text.substr(b, e - b) : kNotFound;
        std::string name;
        // Drops the start text wherever it occurs in the marker, and the bracket.
        // "[ANOTHER_TEMPL_[ANOTHER_TEMPL_a]" gives "a": each start text is 15 characters long, so
        // i moves on by 14 and the loop adds the last one.
        for (std::size_t i = 0; i < marker.size(); ++i) {
            if (marker.compare(i, start.size(), start) == 0) {
                i += start.size() - 1;
            } else if (marker[i] != ']') {
                name += marker[i];
            }
        }
        names.push_back(name);
        bodies.push_back(body);
        // Checked after both lists have grown, so they keep the same length. A body that literally
        // reads like kNotFound ends the scan too.
        if (body == kNotFound) return;
        // Goes on a fixed distance behind the marker, not behind the body's end. For
        // "[ANOTHER_TEMPL_a]" at 0, close is 16 and end has 18 characters, so the search resumes
        // at 34: a start marker nearer than that is skipped, one further on inside the body counts
        // as a template of its own. A position past the text's end finds nothing.
        pos = text.find(start, close + end.size());
    }
}

// Files made of markers, repeated names, markers inside bodies and names,
// missing end markers and stray brackets.
TEST_F(TemplateFileTest, FindsTheExtraTemplatesTheRulesFind) {
    const char* const pieces[] = {"[ANOTHER_TEMPL_",
                                  "a",
                                  "b",
                                  "a b",
                                  "]",
                                  "[~ANOTHER_TEMPL_a]",
                                  "[~ANOTHER_TEMPL_b]",
                                  "[~ANOTHER_TEMPL_a b]",
                                  "\r\n",
                                  "body",
                                  "[~",
                                  "NOT FOUND IN FILE",
                                  "[ANOTHER_TEMPL_a]",
                                  "[ANOTHER_TEMPL_b]\r\nx\r\n[~ANOTHER_TEMPL_b]"};
    // The fixed start value produces the same files on every run, so a failure can be repeated.
    std::uint32_t random = 12345;
    for (int file = 0; file < 2000; ++file) {
        std::string text;
        // Between 1 and 30 pieces; the first file gets 1 + 12345 % 30 = 16.
        const int count = 1 + static_cast<int>(random % 30);
        for (int i = 0; i < count; ++i) {
            random = random * 1103515245u + 12345u;
            // Uses the upper half of the number, because the low bits of such a generator repeat
            // after short periods. The unsigned multiplication above wraps by definition.
            text += pieces[(random >> 16) % (sizeof pieces / sizeof pieces[0])];
        }
        std::vector<std::string> names, bodies;
        ReferenceExtraTemplates(text, names, bodies);
        ASSERT_EQ(ReadStatus::Read, LoadText(text));
        // Stops at the first file on which the two scans differ and prints it.
        ASSERT_TRUE(coretest::SameBytes(names, store.GetTemplateNames())) << Visible(text);
        ASSERT_TRUE(coretest::SameBytes(bodies, store.GetTemplateBodies())) << Visible(text);
    }
}

// Sections given again for languages: what each language gets, and what the
// plain markers still give (a language marker never reads as a plain one).
TEST_F(TemplateFileTest, TakesTheSectionOfTheLanguageAskedFor) {
    // Python stands in two file sections, of which the first must win, and the section for lua and
    // sql has no end marker of its own before the plain change log follows.
    const std::string text =
        "[FILE COMMENT]/* plain */\r\n[~FILE COMMENT]\r\n"
        "[FILE COMMENT python, Shell]# python file\r\n[~FILE COMMENT python, Shell]\r\n"
        "[FUNCTION COMMENT ruby]# ruby function\r\n[~FUNCTION COMMENT ruby]\r\n"
        "[FILE COMMENT python]# second python file\r\n[~FILE COMMENT python]\r\n"
        "[CHANGELOG COMMENT lua sql]-- no end\r\n"
        "[CHANGELOG COMMENT]// plain change\r\n[~CHANGELOG COMMENT]\r\n";
    ASSERT_EQ(ReadStatus::Read, LoadText(text));
    // Before any choice, and for a language without sections: the plain ones.
    const std::string plain = Contents("/* plain */\r\n", "", "// plain change\r\n", {}, {});
    EXPECT_TRUE(SameVisible(plain, Contents(store)));

    const std::vector<CTemplateFile::LanguageSection>& sections = store.GetLanguageSections();
    // Listed in file order over all kinds: file, function, file, change log.
    ASSERT_EQ(4u, sections.size());
    EXPECT_EQ("[FILE COMMENT python, Shell]", sections[0].startMarker);
    EXPECT_EQ("[~FILE COMMENT python, Shell]", sections[0].endMarker);
    EXPECT_EQ((std::vector<std::string>{"python", "Shell"}), sections[0].languages);
    EXPECT_EQ(CTemplateFile::SectionKind::Function, sections[1].kind);
    EXPECT_EQ((std::vector<std::string>{"lua", "sql"}), sections[3].languages);
    // The end marker has to repeat the language list, so the plain "[~CHANGELOG COMMENT]" further
    // down does not close this section.
    EXPECT_EQ(kNotFound, store.GetLanguageSectionBody(3));
    EXPECT_EQ("# ruby function\r\n", store.GetLanguageSectionBody(1));

    // The two markers show which section was chosen even where the bodies would not tell. For sql
    // the unclosed section is still the chosen one: it gives kNotFound and does not fall back to
    // the plain change log.
    const struct {
        std::string language;
        std::string contents;
        std::string fileStart, changeLogEnd;
    } cases[] = {
        {"python", Contents("# python file\r\n", "", "// plain change\r\n", {}, {}),
         "[FILE COMMENT python, Shell]", "[~CHANGELOG COMMENT]"},
        {"Shell", Contents("# python file\r\n", "", "// plain change\r\n", {}, {}),
         "[FILE COMMENT python, Shell]", "[~CHANGELOG COMMENT]"},
        {"ruby", Contents("/* plain */\r\n", "# ruby function\r\n", "// plain change\r\n", {}, {}),
         "[FILE COMMENT]", "[~CHANGELOG COMMENT]"},
        {"sql", Contents("/* plain */\r\n", "", kNotFound, {}, {}), "[FILE COMMENT]",
         "[~CHANGELOG COMMENT lua sql]"},
        {"cobol", plain, "[FILE COMMENT]", "[~CHANGELOG COMMENT]"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ReadStatus::Read, LoadText(text));
        // The caller decides what counts as a match. Here the name must be equal to the letter, so
        // "Shell" is asked for as the file spells it.
        store.SelectLanguage([&](const std::string& name) { return name == c.language; });
        EXPECT_TRUE(SameVisible(c.contents, Contents(store))) << c.language;
        EXPECT_EQ(c.fileStart, store.StartMarkerOf(CTemplateFile::SectionKind::File)) << c.language;
        EXPECT_EQ(c.changeLogEnd, store.EndMarkerOf(CTemplateFile::SectionKind::ChangeLog)) << c.language;
    }
}

// What only looks like a language section's marker is none.
TEST_F(TemplateFileTest, TakesNoMarkerThatIsNotOneForALanguage) {
    // Four near misses in one text: no language name, a line break inside the marker, brackets
    // inside it, and no closing bracket before the text ends.
    ASSERT_EQ(
        ReadStatus::Read,
        LoadText("[FILE COMMENT ]x[~FILE COMMENT ]\r\n[FILE COMMENT py\r\nthon]x[~FILE COMMENT py\r\nthon]"
                 "[FILE COMMENT [py]]x[~FILE COMMENT [py]]\r\n[FILE COMMENT python"));
    EXPECT_TRUE(store.GetLanguageSections().empty());
}

}  // namespace

namespace {

// A section taken is the one handed out, byte for byte; the store's text goes
// with it (the extra templates stay) until the next load reads the file again.
TEST_F(TemplateFileTest, TakesASectionAsItIsHandedOutUntilTheNextLoad) {
    ASSERT_EQ(ReadStatus::Read, LoadText(kTemplateFileExample));
    const std::string everything = Contents(store);
    // Pairs each getter with its taking counterpart, so the same steps run for all three sections.
    const struct {
        const char* what;
        std::string (CTemplateFile::*get)() const;
        std::string (CTemplateFile::*take)();
    } sections[] = {
        {"file", &CTemplateFile::GetFileComment, &CTemplateFile::TakeFileComment},
        {"function (an empty one)", &CTemplateFile::GetFunctionComment, &CTemplateFile::TakeFunctionComment},
        {"change log", &CTemplateFile::GetChangeLogComment, &CTemplateFile::TakeChangeLogComment},
    };
    for (const auto& section : sections) {
        // Has to be read before the take, since the store's text is gone afterwards.
        const std::string handedOut = (store.*section.get)();
        EXPECT_TRUE(SameVisible(handedOut, (store.*section.take)())) << section.what;
        EXPECT_EQ(store.GetTemplateNames().size(), 2u) << section.what;
        // Brings the text back for the next section; the comparison with the first contents shows
        // that the take left no trace.
        ASSERT_EQ(ReadStatus::Read, store.Load("CommTemp.txt"));
        EXPECT_TRUE(SameVisible(everything, Contents(store))) << section.what;
    }
    // A section that is not closed is taken as the store hands it out.
    ASSERT_EQ(ReadStatus::Read, LoadText("[FILE COMMENT]\r\nno end"));
    EXPECT_EQ(kNotFound, store.TakeFileComment());
}

}  // namespace
