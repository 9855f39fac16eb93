// --in-place: only the chosen lines change, and on any failure nothing does.
#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "CCliTestBase.h"

namespace fs = std::filesystem;

namespace {

std::string Document(const std::string& eol) {
    // The last line has no line end, as many files have.
    return "line 1" + eol + "line 2" + eol + "line 3" + eol + "line 4" + eol + "line 5";
}

std::string Templates(const std::string& eol) {
    return "[FILE COMMENT]" + eol + "// comment" + eol + "[~FILE COMMENT]" + eol +
           "[ANOTHER_TEMPL_Swap]" + eol + "swapped" + eol + "[~ANOTHER_TEMPL_Swap]" + eol +
           "[ANOTHER_TEMPL_Ask]$ASKTOUSERWhat$[~ANOTHER_TEMPL_Ask]";
}

struct LineEndCase {
    const char* name;
    std::string document;   // line end of the document
    std::string templates;  // line end of the template file
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class CliInPlace : public CCliTestBase, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(CliInPlace, ChangesOnlyTheChosenLines) {
    const std::string e = GetParam().document;
    const std::string templates = Write("CommTemp.txt", Templates(GetParam().templates));
    const std::string document = Write("doc.c", Document(e));

    // A comment goes in front of lines 2-3, which stay as they were.
    const ChildResult comment = Run(
        {"file", "--in-place", "--templates", templates, "--document", document, "--lines", "2-3"});
    ASSERT_EQ(0, comment.exitCode) << comment.err;
    EXPECT_EQ("", comment.out);
    EXPECT_BYTES(
        "line 1" + e + e + "// comment" + e + "line 2" + e + "line 3" + e + "line 4" + e + "line 5",
        Read("doc.c"));

    // A template takes the place of the last two lines (the very last without a line end).
    const ChildResult swap = Run({"template", "Swap", "--in-place", "--templates", templates,
                                  "--document", document, "--lines", "6-7"});
    ASSERT_EQ(0, swap.exitCode) << swap.err;
    EXPECT_BYTES(
        "line 1" + e + e + "// comment" + e + "line 2" + e + "line 3" + e + e + "swapped" + e,
        Read("doc.c"));
    EXPECT_EQ(std::vector<std::string>({"CommTemp.txt", "doc.c"}), FolderEntries());
}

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

INSTANTIATE_TEST_SUITE_P(LineEnds, CliInPlace,
                         ::testing::Values(LineEndCase{"LfDocumentLfTemplates", "\n", "\n"},
                                           LineEndCase{"LfDocumentCrLfTemplates", "\n", "\r\n"},
                                           LineEndCase{"CrLfDocumentCrLfTemplates", "\r\n", "\r\n"},
                                           LineEndCase{"CrLfDocumentLfTemplates", "\r\n", "\n"}),
                         [](const ::testing::TestParamInfo<LineEndCase>& info) {
                             return std::string(info.param.name);
                         });

class CliInPlaceFailure : public CCliTestBase {
protected:
    void SetUp() override {
        CCliTestBase::SetUp();
        m_templates = Write("CommTemp.txt", Templates("\r\n"));
        m_document = Write("doc.c", Document("\r\n"));
        Write("bad-answers.txt", "no equals sign\n");
    }

    // Runs a command that must fail and checks that the folder is as it was.
    void ExpectUntouched(const std::vector<std::string>& extra, const std::string& why) {
        const std::vector<std::string> before = FolderEntries();
        std::vector<std::string> args{"--in-place", "--templates", m_templates, "--document",
                                      m_document};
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

TEST_F(CliInPlaceFailure, LeavesTheDocumentAsItWas) {
    ExpectUntouched({"template", "Nope", "--lines", "1"}, "unknown template");
    ExpectUntouched({"template", "Ask", "--lines", "1", "--strict"}, "prompt without an answer");
    ExpectUntouched({"file", "--lines", "4-6"}, "lines beyond the end");
    ExpectUntouched({"file", "--lines", "1", "--macros", PathOf("nope.txt")}, "missing macro file");
    ExpectUntouched({"file", "--lines", "1", "--answers", PathOf("bad-answers.txt")},
                    "bad answers file");
}

TEST_F(CliInPlaceFailure, ReadOnlyDocumentIsNotReplaced) {
    fs::permissions(m_document,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ExpectUntouched({"file", "--lines", "1"}, "read-only document");
    const ChildResult result = Run({"file", "--in-place", "--templates", m_templates, "--document",
                                    m_document, "--lines", "1"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("tavelin: '" + m_document + "' is read-only\n", result.err);
    fs::permissions(m_document, fs::perms::owner_write, fs::perm_options::add);
}

#ifndef _WIN32
TEST_F(CliInPlaceFailure, FolderThatTakesNoNewFileLeavesTheDocument) {
    // Without write permission on the folder no temporary file can be made;
    // root is not held back by permissions, so the case needs an ordinary user.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root";
    fs::permissions(m_folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const ChildResult result = Run({"file", "--in-place", "--templates", m_templates, "--document",
                                    m_document, "--lines", "1"});
    fs::permissions(m_folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ(0u, result.err.find("tavelin: cannot write '" + m_document + "'")) << result.err;
    EXPECT_BYTES(Document("\r\n"), Read("doc.c"));
}

class CliInPlacePosix : public CCliTestBase {};

TEST_F(CliInPlacePosix, KeepsPermissionsAndSymbolicLinks) {
    const std::string templates = Write("CommTemp.txt", Templates("\n"));
    const std::string target = Write("real/doc.c", Document("\n"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, PathOf("link.c"));

    const ChildResult result = Run({"file", "--in-place", "--templates", templates, "--document",
                                    PathOf("link.c"), "--lines", "1"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_TRUE(fs::is_symlink(PathOf("link.c")));
    EXPECT_BYTES("\n// comment\n" + Document("\n"), Read("real/doc.c"));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
              fs::status(target).permissions());
    EXPECT_EQ(std::vector<std::string>({"doc.c"}), FolderEntries("real"));
}
#endif
