// The declarations of other languages in files of their own through the
// command line, as the editors run it: the function comment from each line
// of the declaration (--declaration N), and its update, which finds every
// argument's description where it stands and asks nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/RealDeclarations.h"
#include "tests/support/RealLanguageDeclarations.h"

#include "CCliTestBase.h"

namespace {

using testsupport::RealLanguageDeclaration;

#ifdef _WIN32
const layout::Measure kMeasure = layout::Measure::Bytes;  // tavelin.exe counts bytes of the code page
// Under Wine every run of the program costs a process of Wine's: every
// seventh row of the tables, which still has each language.
const std::size_t kEveryRow = 7;
#else
const layout::Measure kMeasure = layout::Measure::DisplayColumns;
const std::size_t kEveryRow = 1;
#endif

std::vector<RealLanguageDeclaration> Rows() {
    const std::vector<RealLanguageDeclaration> all = testsupport::RealLanguageDeclarations();
    std::vector<RealLanguageDeclaration> rows;
    for (std::size_t i = 0; i < all.size(); i += kEveryRow) rows.push_back(all[i]);
    return rows;
}

class CliRealLanguageDeclarations : public CCliTestBase,
                                    public ::testing::WithParamInterface<RealLanguageDeclaration> {
protected:
    ChildResult RunWith(const std::string& command, const std::string& path, int line) const {
        const RealLanguageDeclaration& d = GetParam();
        std::string answers;
        for (std::size_t k = 0; k < d.arguments.size(); ++k)
            answers += d.arguments[k] + "_ARGUMENT=" + testsupport::AnswerForArgument(k) + "\n";
        const std::string templates = Write(
            "CommTemp.txt", "[FUNCTION COMMENT]" + testsupport::WideFunctionBox() + "[~FUNCTION COMMENT]\n");
        std::vector<std::string> args = {command,       "-i",      "--declaration", std::to_string(line),
                                         "--templates", templates, "--macros",      Write("Macro.txt", ""),
                                         "--strict"};
        // Under --strict a prompt that the table does not expect has no answer and fails the run.
        if (command == "function") args.insert(args.end(), {"--answers", Write("answers.txt", answers)});
        if (command == "update") args.push_back("--no-input");
        args.push_back(path);
        return Run(args);
    }
};

TEST_P(CliRealLanguageDeclarations, CommentAndUpdateFromEachLine) {
    const RealLanguageDeclaration& d = GetParam();
    const std::string name = std::string("declaration.") + d.extension;
    const std::string comment = testsupport::WideFunctionComment(d.arguments, kMeasure);
    const int lines = static_cast<int>(std::count(d.declaration.begin(), d.declaration.end(), '\n'));
    const int commentLines = static_cast<int>(std::count(comment.begin(), comment.end(), '\n'));
    for (int line = 1; line <= lines; ++line) {
        const std::string path = Write(name, d.declaration);
        const ChildResult written = RunWith("function", path, line);
        ASSERT_EQ(0, written.exitCode) << "line " << line << ": " << written.err;
        ASSERT_TRUE(testsupport::SameBytes(comment + d.declaration, Read(name)))
            << "line " << line << ", " << d.where;
    }
    // The comment stands above the declaration, which begins below it.
    for (int line = commentLines + 1; line <= commentLines + lines; ++line) {
        const ChildResult updated = RunWith("update", PathOf(name), line);
        ASSERT_EQ(0, updated.exitCode) << "line " << line << ": " << updated.err;
        EXPECT_NE(std::string::npos, updated.err.find("is up to date")) << updated.err;
        ASSERT_TRUE(testsupport::SameBytes(comment + d.declaration, Read(name)))
            << "line " << line << ", " << d.where;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CliRealLanguageDeclarations, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<RealLanguageDeclaration>& info) {
                             return std::string(info.param.extension) + "_" + info.param.name;
                         });

}  // namespace
