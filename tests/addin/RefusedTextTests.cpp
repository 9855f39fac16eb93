// A document that does not take the text: every command that writes says so
// in a message box, after the user has typed the answers, and leaves the
// document as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CAddInFixture.h"

using standin::CUiScript;
using standin::CWindowDriver;
using standin::MessageBoxIcon;
using standin::MessageBoxSeen;

namespace {

// Runs the commands that write into a document while that document can't take the text, either
// because it is read-only or because it was closed under the open prompt. SetUp connects once per
// test with templates that make each command ask exactly one question. The tests then walk the
// command table, opening a fresh document for each row and letting Run answer the prompt and
// accept the message box. The last test makes the same document writable again and expects the
// next command to succeed.
const char kRefused[] =
    "The document did not take the text, so nothing was written into it. It may be read-only.";

// One section per row of kCommands, each leading to a single prompt. The function template asks
// once only because the selected declaration has one argument, n.
const char kTemplates[] =
    "[FILE COMMENT]\r\n// Purpose: $ASKTOUSERPurpose$\r\n[~FILE COMMENT]\r\n"
    "[FUNCTION COMMENT]\r\n// $FUNCTIONARGUMENT$                  //\r\n[~FUNCTION COMMENT]\r\n"
    "[CHANGELOG COMMENT]\r\n// Changed: $ASKTOUSERWhy$\r\n[~CHANGELOG COMMENT]\r\n"
    "[ANOTHER_TEMPL_Limit]#define $ASKTOUSERName$ 1[~ANOTHER_TEMPL_Limit]\r\n";

const char kDocument[] = "int a;\r\nint Parse(int n);\r\n";
// Leaves out the semicolon, which therefore stays behind the selection in the document.
const char kSelected[] = "int Parse(int n)";

struct WritingCommand {
    const char* name;
    const char* label;  // of the one prompt it asks
    bool menu;          // the template menu: its one item is chosen first
};

// The labels follow from the templates: $ASKTOUSERWhy$ asks "Why :", and the argument n asks
// "n_ARGUMENT :". A changed template needs its label changed here.
const WritingCommand kCommands[] = {
    {"FileComment", "Purpose :", false},
    {"AnnotronFunctionComment", "n_ARGUMENT :", false},
    {"AnnotronChangelogComment", "Why :", false},
    {"FormatCodeWithPreCondition", "Name :", true},
};

class RefusedText : public CAddInFixture {
protected:
    void SetUp() override {
        CAddInFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before connecting.
        if (HasFatalFailure()) return;
        ConnectWith(kTemplates);
    }

    void OpenDocument() {
        // Removes the document of the previous command, which may still be read-only.
        Model().CloseAllDocuments();
        OpenParserCpp(kDocument);
        ASSERT_TRUE(Model().SelectText(kSelected));
    }

    // Runs the command with its prompt answered and its message box accepted;
    // beforeAnswer acts while the prompt is up.
    void Run(const WritingCommand& command, MessageBoxSeen& box, std::string& label,
             const std::function<void()>& beforeAnswer = nullptr) {
        CUiScript script;
        // Steps are added in the order in which the windows appear: menu, prompt, message box.
        if (command.menu) script.ChooseMenuItem(0);
        if (beforeAnswer) {
            script.Do("act while the prompt is up", [&](CWindowDriver& driver, std::string&) {
                // Waits until the prompt is really up, so that beforeAnswer acts after the command
                // has started and before the answer is typed.
                if (!driver.WaitForDialog(CUiScript::kPromptTitle)) return false;
                beforeAnswer();
                return true;
            });
        }
        script.AnswerPrompt("typed by the user", &label).AcceptMessageBox("Tavelin", &box);
        RunCommand(command.name, script);
    }
};

TEST_F(RefusedText, AReadOnlyDocumentIsReportedAndLeftAsItWas) {
    for (const WritingCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        // The helper's ASSERT ends only the helper; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(OpenDocument());
        ASSERT_TRUE(Model().SetActiveDocumentReadOnly(true));
        // The list of calls grows over the whole loop, so its length is noted here and that many
        // entries are cut off below.
        const size_t modelessBefore = Model().EnableModelessCalls().size();

        MessageBoxSeen box;
        std::string label;
        Run(command, box, label);

        EXPECT_EQ(label, command.label) << "the prompt was asked first";
        EXPECT_EQ(box.caption, "Tavelin");
        EXPECT_EQ(box.text, kRefused);
        EXPECT_EQ(box.icon, MessageBoxIcon::Error);
        EXPECT_EQ(Model().ActiveDocumentText(), kDocument);
        EXPECT_EQ(Model().SelectedText(), kSelected);
        std::vector<bool> modeless = Model().EnableModelessCalls();
        modeless.erase(modeless.begin(), modeless.begin() + static_cast<long>(modelessBefore));
        // Exactly one pair for this command: modeless windows disabled, then enabled again in
        // spite of the failure.
        EXPECT_EQ(modeless, (std::vector<bool>{false, true}));
    }
}

TEST_F(RefusedText, ADocumentClosedWhileThePromptIsUpIsReported) {
    for (const WritingCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        ASSERT_NO_FATAL_FAILURE(OpenDocument());
        // The prompt dialog leaves the IDE's own windows usable.
        MessageBoxSeen box;
        std::string label;
        Run(command, box, label, [&] { Model().CloseAllDocuments(); });

        EXPECT_EQ(box.text, kRefused);
        // The refused command didn't open a document of its own to hold the text.
        EXPECT_EQ(Model().DocumentCount(), 0u);
    }
}

TEST_F(RefusedText, TheNextCommandOnAWritableDocumentWritesAsUsual) {
    ASSERT_NO_FATAL_FAILURE(OpenDocument());
    ASSERT_TRUE(Model().SetActiveDocumentReadOnly(true));
    MessageBoxSeen box;
    std::string label;
    Run(kCommands[0], box, label);
    ASSERT_EQ(box.text, kRefused);

    // Same document and same selection as in the refused run; nothing is selected again.
    ASSERT_TRUE(Model().SetActiveDocumentReadOnly(false));
    CUiScript script;
    script.AnswerPrompt("typed again");
    RunCommand("FileComment", script);
    // The template body opens with a line break, hence the empty line after "int a;". Both sides
    // go through Visible, so that a failure shows line breaks readably.
    EXPECT_EQ(addintest::Visible(Model().ActiveDocumentText()),
              addintest::Visible("int a;\r\n\r\n// Purpose: typed again\r\nint Parse(int n);\r\n"));
}

}  // namespace
