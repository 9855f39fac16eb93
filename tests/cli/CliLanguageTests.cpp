// The language of a document: from --language, else from its file's name;
// C and C++ where neither tells. It decides how the declaration of a function
// comment is read, and which lines --declaration selects.
#include <gtest/gtest.h>

#include <algorithm>

#include "CCliTestBase.h"
#include "tests/support/RealDeclarations.h"

namespace {

#ifdef _WIN32
const layout::Measure kMeasure = layout::Measure::Bytes;  // tavelin.exe counts bytes of the code page
#else
const layout::Measure kMeasure = layout::Measure::DisplayColumns;
#endif

// The comment of the wide box for these arguments.
std::string CommentFor(const std::vector<std::string>& arguments) {
    return testsupport::WideFunctionComment(arguments, kMeasure);
}

class CliLanguage : public CCliTestBase {
protected:
    // function with the wide box, each of the arguments answered; --strict
    // fails the run where it asks for another.
    ChildResult Function(std::vector<std::string> args, const std::vector<std::string>& arguments,
                         const std::string& input = std::string()) const {
        std::string answers;
        for (std::size_t k = 0; k < arguments.size(); ++k)
            answers += arguments[k] + "_ARGUMENT=" + testsupport::AnswerForArgument(k) + "\n";
        const std::string templates = Write(
            "CommTemp.txt", "[FUNCTION COMMENT]" + testsupport::WideFunctionBox() + "[~FUNCTION COMMENT]\n");
        args.insert(args.begin(), {"function", "--templates", templates, "--macros", Write("Macro.txt", ""),
                                   "--answers", Write("answers.txt", answers), "--strict", "--eol", "keep"});
        return Run(args, input);
    }
};

TEST_F(CliLanguage, TheFileNameTellsHowTheDeclarationIsRead) {
    const std::string declaration = "def parse(self, text: str, *, strict: bool = False) -> int:\n";
    Write("parse.txt", declaration);
    Write("parse.py", declaration);
    // As C and C++, the parameter without its first word; as Python, the names.
    const std::vector<std::string> asC = {"str"};
    const ChildResult c = Function({"--lines", "1", PathOf("parse.txt")}, asC);
    ASSERT_EQ(0, c.exitCode) << c.err;
    EXPECT_BYTES(CommentFor(asC) + declaration, c.out);

    const std::vector<std::string> asPython = {"text", "strict"};
    const ChildResult python = Function({"--lines", "1", PathOf("parse.py")}, asPython);
    ASSERT_EQ(0, python.exitCode) << python.err;
    EXPECT_BYTES(CommentFor(asPython) + declaration, python.out);

    // --document names the selection's file; --language wins over the name, also as an editor names it.
    const ChildResult named = Function({"--document", PathOf("parse.py")}, asPython, declaration);
    EXPECT_BYTES(CommentFor(asPython) + declaration, named.out);
    const ChildResult told = Function({"--language", "Python"}, asPython, declaration);
    EXPECT_BYTES(CommentFor(asPython) + declaration, told.out);
    const ChildResult mode =
        Function({"--language", "python-ts-mode", "--lines", "1", PathOf("parse.txt")}, asPython);
    EXPECT_BYTES(CommentFor(asPython) + declaration, mode.out);
    const ChildResult overridden = Function({"--language", "c", "--lines", "1", PathOf("parse.py")}, asC);
    EXPECT_BYTES(CommentFor(asC) + declaration, overridden.out);
}

TEST_F(CliLanguage, EachDocumentOfARunIsReadInItsOwnLanguage) {
    const std::string rust = "fn add(&self, a: u32,\n       b: u32) -> u32 {\n    a + b\n}\n";
    const std::string go = "func Add(a,\n\tb int) int {\n\treturn a + b\n}\n";
    Write("b.rs", rust);
    Write("a.go", go);
    const ChildResult result =
        Function({"-i", "--declaration", "2", PathOf("b.rs"), PathOf("a.go")}, {"a", "b"});
    ASSERT_EQ(0, result.exitCode) << result.err;
    EXPECT_BYTES(CommentFor({"a", "b"}) + rust, Read("b.rs"));
    EXPECT_BYTES(CommentFor({"a", "b"}) + go, Read("a.go"));
}

// A parameter added to the declaration: the update keeps each description
// by its argument's name and asks only the new one, in each language.
TEST_F(CliLanguage, AnUpdateAsksOnlyTheNewParameter) {
    struct UpdateCase {
        std::string file, before, after;
        std::vector<std::string> arguments;  // after, the new one last
    };
    const UpdateCase cases[] = {
        {"parse.py",
         "def parse(self, text, *, strict=False):\n",
         "def parse(self, text,\n          *, strict=False, **options):\n",
         {"text", "strict", "**options"}},
        {"parse.go",
         "func Parse(text string, strict bool) error {\n",
         "func Parse(text string, strict bool, depth int) error {\n",
         {"text", "strict", "depth"}},
        {"parse.rs",
         "fn parse(&self, text: &str) -> Tree {\n",
         "fn parse(&self, text: &str, depth: u32) -> Tree {\n",
         {"text", "depth"}},
        {"Parser.java",
         "public Tree parse(final String text) {\n",
         "public Tree parse(final String text, int depth) {\n",
         {"text", "depth"}},
        {"Parser.cs",
         "public Tree Parse(string text) {\n",
         "public Tree Parse(string text, int depth = 0) {\n",
         {"text", "depth"}},
        {"parse.ts",
         "export function parse(text: string): Tree {\n",
         "export function parse(text: string, ...rest: string[]): Tree {\n",
         {"text", "...rest"}},
    };
    for (const UpdateCase& c : cases) {
        const std::vector<std::string> before(c.arguments.begin(), c.arguments.end() - 1);
        const std::string path = Write(c.file, c.before);
        const ChildResult written = Function({"-i", "--declaration", "1", path}, before);
        ASSERT_EQ(0, written.exitCode) << c.file << ": " << written.err;
        const std::string comment = CommentFor(before);
        ASSERT_TRUE(testsupport::SameBytes(comment + c.before, Read(c.file))) << c.file;

        Write(c.file, comment + c.after);
        const std::string last = std::to_string(std::count(comment.begin(), comment.end(), '\n') +
                                                std::count(c.after.begin(), c.after.end(), '\n'));
        const std::string answer =
            c.arguments.back() + "_ARGUMENT=" + testsupport::AnswerForArgument(c.arguments.size() - 1);
        const ChildResult updated =
            Run({"update", "-i", "--declaration", last, "--templates", PathOf("CommTemp.txt"), "--macros",
                 PathOf("Macro.txt"), "--strict", "--no-input", "--answer", answer, path});
        ASSERT_EQ(0, updated.exitCode) << c.file << ": " << updated.err;
        EXPECT_TRUE(testsupport::SameBytes(CommentFor(c.arguments) + c.after, Read(c.file))) << c.file;
    }
}

TEST_F(CliLanguage, AnUnknownLanguageIsAUsageError) {
    const ChildResult unknown = Function({"--language", "cobol"}, {}, "PROCEDURE DIVISION.\n");
    EXPECT_EQ(2, unknown.exitCode);
    EXPECT_NE(
        std::string::npos,
        unknown.err.find("tavelin: --language 'cobol' names no language; the languages are c, cpp, python,"))
        << unknown.err;
    EXPECT_EQ("", unknown.out);

    const ChildResult check = Run({"check", "--language", "python", m_folder});
    EXPECT_EQ(2, check.exitCode);
    EXPECT_NE(std::string::npos, check.err.find("--language does not go with check")) << check.err;
}

}  // namespace
