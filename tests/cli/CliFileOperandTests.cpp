// A FILE after the command is the document: without --in-place its whole
// text, changed, goes to standard output, as sed gives it; with --in-place
// (-i) it is written. A file comment given no place goes at line 1.
#include <gtest/gtest.h>

#include "CCliTestBase.h"

namespace {

// These sections end their lines with LF while kDocument uses CRLF, so an expected text with
// "\r\n" after a comment also shows that the inserted text takes on the document's line ends. The
// body of [FILE COMMENT] starts right after its tag, so no blank line comes in front of the
// comment. $FILENAME$ is padded to its own ten characters: "m.c" is followed by seven spaces,
// giving "m.c       : tests".
const char kTemplates[] =
    "[FILE COMMENT]// $FILENAME$: $ASKTOUSERPurpose$\n[~FILE COMMENT]\n"
    "[FUNCTION COMMENT]// $ASKTOUSERWhat it does$\n[~FUNCTION COMMENT]\n"
    "[CHANGELOG COMMENT]// changed\n[~CHANGELOG COMMENT]\n"
    "[ANOTHER_TEMPL_Note]// note\n[~ANOTHER_TEMPL_Note]\n";

const char kDocument[] = "#include <x.h>\r\nint f(int a);\r\n";

}  // namespace

class CliFileOperand : public CCliTestBase {
protected:
    void SetUp() override {
        CCliTestBase::SetUp();
        // The commands of these tests pass no --templates; the program finds CommTemp.txt through
        // this variable.
        m_environment["TAVELIN_DIR"] = PathOf("config");
        Write("config/CommTemp.txt", kTemplates);
        Write("config/Macro.txt", "");
        m_document = Write("m.c", kDocument);
    }

    // The path of m.c as Write gave it; messages of the program quote it in this same form.
    std::string m_document;
};

// Runs each command on the same m.c and compares all of standard output with the document as it
// would look after the change.
TEST_F(CliFileOperand, WithoutInPlaceTheWholeDocumentGoesToStandardOutput) {
    struct Case {
        const char* what;
        std::vector<std::string> args;  // the document's path follows
        std::string out;
    };
    const Case cases[] = {
        {"a file comment at line 1",
         {"file", "--answer", "Purpose=tests"},
         "// m.c       : tests\r\n" + std::string(kDocument)},
        {"a file comment in front of line 2",
         {"file", "--lines", "2", "--answer", "Purpose=tests"},
         "#include <x.h>\r\n// m.c       : tests\r\nint f(int a);\r\n"},
        {"a function comment for the declaration",
         {"function", "--declaration", "2", "--answer", "What it does=adds"},
         "#include <x.h>\r\n// adds\r\nint f(int a);\r\n"},
        {"a change-log comment at a line",
         {"changelog", "--at", "2"},
         "#include <x.h>\r\n// changed\r\nint f(int a);\r\n"},
        {"a template in place of the lines",
         {"template", "Note", "--lines", "1"},
         "// note\r\nint f(int a);\r\n"},
        {"the end of the file", {"changelog", "--at", "3"}, std::string(kDocument) + "// changed\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(m_document);
        const ChildResult result = Run(args);
        ASSERT_EQ(0, result.exitCode) << c.what << ": " << result.err;
        EXPECT_BYTES(c.out, result.out) << c.what;
        EXPECT_EQ("", result.err) << c.what;
        // The cases share one m.c that is written once in SetUp, so this also guards the starting
        // point of the next case.
        EXPECT_BYTES(kDocument, Read("m.c")) << c.what << ": the file was written";
    }
}

// Follows one header through its life: added in place, printed with a new file name, rewritten in
// place, and at last found to need no change.
TEST_F(CliFileOperand, UpdateOfAFileRewritesTheCommentAtLine1) {
    const ChildResult added = Run({"file", "-i", m_document, "--answer", "Purpose=tests"});
    ASSERT_EQ(0, added.exitCode) << added.err;
    EXPECT_EQ("tavelin: '" + m_document + "': added the file comment at line 1\n", added.err);
    const std::string header = "// m.c       : tests\r\n";
    EXPECT_BYTES(header + kDocument, Read("m.c"));

    // Renamed: update names the new file, on standard output or in place.
    const std::string renamedPath = Write("n.c", Read("m.c"));
    // No --answer is given to update, so "tests" must come out of the header already in the file;
    // just the file name differs from m.c's header.
    const std::string renamed = "// n.c       : tests\r\n" + std::string(kDocument);
    const ChildResult printed = Run({"update", renamedPath});
    ASSERT_EQ(0, printed.exitCode) << printed.err;
    EXPECT_BYTES(renamed, printed.out);
    EXPECT_EQ("tavelin: '" + renamedPath + "': updated the file comment (lines 1-1)\n", printed.err);
    // The update to standard output reports a change on standard error, yet n.c must still hold
    // the header that names m.c.
    EXPECT_BYTES(header + kDocument, Read("n.c"));

    const ChildResult updated = Run({"update", "file", "--in-place", renamedPath});
    ASSERT_EQ(0, updated.exitCode) << updated.err;
    EXPECT_EQ("tavelin: '" + renamedPath + "': updated the file comment (lines 1-1)\n", updated.err);
    EXPECT_BYTES(renamed, Read("n.c"));

    // file over a file with its header updates it; so with --document and no place.
    const ChildResult again = Run({"file", "--in-place", "--document", renamedPath});
    ASSERT_EQ(0, again.exitCode) << again.err;
    // No Purpose is passed here either, and a header that already fits is a success with its own
    // message, not a second header.
    EXPECT_EQ("tavelin: '" + renamedPath + "': the file comment (lines 1-1) is up to date\n", again.err);
}

// One --answer serves both documents, while $FILENAME$ is worked out for each. The documents have
// LF ends here, and so do the headers.
TEST_F(CliFileOperand, ManyFilesInPlaceEachGetTheirHeader) {
    const std::string a = Write("a.c", "int a;\n");
    const std::string b = Write("b.c", "int b;\n");
    const ChildResult result = Run({"file", "-i", "--answer", "Purpose=x", a, b});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES("// a.c       : x\nint a;\n", Read("a.c"));
    EXPECT_BYTES("// b.c       : x\nint b;\n", Read("b.c"));
}

// A section that is missing is a warning and not a failure: a caller that puts standard output
// back in the file's place still gets the whole text.
TEST_F(CliFileOperand, AMissingTemplateGivesTheDocumentBackUnchanged) {
    // Takes the place of the template file from SetUp, leaving no [FILE COMMENT] section in it.
    Write("config/CommTemp.txt", "[ANOTHER_TEMPL_Note]// note\n[~ANOTHER_TEMPL_Note]\n");
    const ChildResult result = Run({"file", m_document});
    EXPECT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES(kDocument, result.out);
    EXPECT_NE(std::string::npos, result.err.find("has no [FILE COMMENT] section")) << result.err;
}

TEST_F(CliFileOperand, WrongCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"file", "m.c", "n.c"},
         "standard output takes the text of one document, not also 'n.c'; --in-place (-i) writes each of "
         "them"},
        {{"function", "m.c"},
         "a FILE operand needs to know where in the document: --lines A-B, --at N or --declaration N"},
        {{"template", "Note", "-i", "m.c"},
         "--in-place needs to know where in the document: --lines A-B, --at N or --declaration N"},
        {{"file", "--document", "m.c", "m.c"},
         "--document and the FILE operands both name documents; give one of them"},
        {{"file", "--editor", "--at", "1", "m.c"},
         "--editor names the document with --document, not as 'm.c'"},
        {{"file", "--document-text", "-", "--at", "1", "m.c"},
         "--document-text gives the text of --document, not of 'm.c'"},
        {{"file", "-"}, "a FILE operand names a file, not standard input ('-')"},
        {{"file", ""}, "a FILE operand needs a file name, not ''"},
        {{"file", "-i", "--at", "1", "m.c", ""}, "a FILE operand needs a file name, not ''"},
        {{"file", "-i"}, "--in-place needs the documents: FILE... or --document"},
        {{"list-macros", "m.c"}, "unexpected argument 'm.c'"},
        {{"update", "list-templates", "m.c"},
         "update works on file, function, changelog or template NAME, not 'list-templates'"},
    };
    for (const Case& c : cases) {
        const ChildResult result = Run(c.args);
        // Exit code 2 stands for a wrong command line and comes with the hint about --help; a
        // document that cannot be read gives 1 and no hint, as the end of this test shows.
        EXPECT_EQ(2, result.exitCode) << c.message;
        EXPECT_EQ("tavelin: " + c.message + "\nTry 'tavelin --help' for more information.\n", result.err);
        EXPECT_EQ("", result.out) << c.message;
    }
    // Some of the refused commands asked for --in-place, so the document is checked once after all
    // of them.
    EXPECT_BYTES(kDocument, Read("m.c"));

    // A FILE that is not there is no document to print.
    const ChildResult missing = Run({"file", PathOf("nope.c")});
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_EQ("tavelin: cannot read the document '" + PathOf("nope.c") + "': No such file or directory\n",
              missing.err);
    EXPECT_EQ("", missing.out);
}
