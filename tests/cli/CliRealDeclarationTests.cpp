// The function comment of real declarations through the command line: one
// line per named argument, each asked by its own prompt.
#include <gtest/gtest.h>

#include "tests/support/RealDeclarations.h"

#include "CCliTestBase.h"

namespace {

using testsupport::RealDeclaration;

class CliRealDeclarations : public CCliTestBase, public ::testing::WithParamInterface<RealDeclaration> {};

TEST_P(CliRealDeclarations, WriteALinePerNamedArgument) {
    const RealDeclaration& d = GetParam();
    const std::string templates = Write(
        "CommTemp.txt", "[FUNCTION COMMENT]" + testsupport::WideFunctionBox() + "[~FUNCTION COMMENT]\n");
    std::string answers;
    for (std::size_t k = 0; k < d.arguments.size(); ++k)
        answers += d.arguments[k] + "_ARGUMENT=" + testsupport::AnswerForArgument(k) + "\n";
    // Under --strict a prompt that the table does not expect has no answer and
    // fails the run; the comment keeps the template's line ends.
    const ChildResult result = Run({"function", "--templates", templates, "--answers",
                                    Write("answers.txt", answers), "--strict", "--eol", "keep"},
                                   d.declaration);
    ASSERT_EQ(0, result.exitCode) << result.err;
#ifdef _WIN32
    const layout::Measure measure = layout::Measure::Bytes;  // tavelin.exe counts bytes of the code page
#else
    const layout::Measure measure = layout::Measure::DisplayColumns;  // and tavelin what a reader sees
#endif
    EXPECT_BYTES(testsupport::WideFunctionComment(d.arguments, measure) + d.declaration, result.out);
}

INSTANTIATE_TEST_SUITE_P(Table, CliRealDeclarations, ::testing::ValuesIn(testsupport::RealDeclarations()),
                         [](const ::testing::TestParamInfo<RealDeclaration>& info) {
                             return info.param.name;
                         });

}  // namespace
