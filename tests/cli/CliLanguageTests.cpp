// The language of a document: from --language, else from its file's name;
// C and C++ where neither tells. It decides how the declaration of a function
// comment is read, and which lines --declaration selects.
#include <gtest/gtest.h>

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
