// The function comment of real declarations through TAVELIN.dll: the IDE runs
// the command on the selected declaration, every argument's prompt is answered
// in the "Fill Information" dialog, and the comment lands in front of it.
#include <gtest/gtest.h>

#include "tests/support/RealDeclarations.h"

#include <string>
#include <vector>

#include "CAddInFixture.h"

using standin::CUiScript;

namespace {

class RealDeclarationComments : public CAddInFixture {};

TEST_F(RealDeclarationComments, WriteALinePerNamedArgument) {
    ConnectWith("[FUNCTION COMMENT]" + testsupport::WideFunctionBox() + "[~FUNCTION COMMENT]\r\n");
    ASSERT_FALSE(HasFatalFailure());
    for (const testsupport::RealDeclaration& d : testsupport::RealDeclarations()) {
        SCOPED_TRACE(d.name);
        Model().CloseAllDocuments();
        OpenParserCpp(d.declaration);
        ASSERT_TRUE(Model().SelectText(d.declaration));

        std::vector<std::string> labels(d.arguments.size());
        std::vector<std::string> expectedLabels;
        CUiScript script;
        for (std::size_t k = 0; k < d.arguments.size(); ++k) {
            script.AnswerPrompt(testsupport::AnswerForArgument(k), &labels[k]);
            expectedLabels.push_back(d.arguments[k] + "_ARGUMENT :");
        }
        RunCommand("AnnotronFunctionComment", script);
        EXPECT_EQ(labels, expectedLabels);
        const std::string expected = testsupport::WideFunctionComment(d.arguments) + d.declaration;
        EXPECT_EQ(Model().ActiveDocumentText(), expected) << addintest::Visible(Model().ActiveDocumentText());
    }
}

}  // namespace
