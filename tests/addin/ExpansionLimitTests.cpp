// An expansion that would grow past the engine's size limit: every command
// that writes says so in a message box, writes nothing and enables the IDE's
// modeless windows again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAddInFixture.h"
#include "macros/CExpansionTooLarge.h"

using standin::CUiScript;
using standin::MessageBoxIcon;
using standin::MessageBoxSeen;

namespace {

// The engine's limit for a small template and small values.
const std::string kTooLarge =
    "The expanded template would be larger than " + std::to_string(CExpansionTooLarge::LimitFor(0) >> 20) +
    " MiB, so nothing was written (do user macros in Macro.txt expand each other?).";

// $L0$ holds $L1$ twice, $L1$ holds $L2$ twice, and so on: 40 levels ask for
// 2^40 bytes from a Macro.txt of 1 KB.
std::string DoublingMacros() {
    std::string text;
    for (int level = 0; level < 40; ++level) {
        const std::string next = "$L" + std::to_string(level + 1) + "$";
        text += "#@ $L" + std::to_string(level) + "$ = " + next + next + " @#\r\n";
    }
    return text + "#@ $L40$ = x @#\r\n";
}

const char kTemplates[] =
    "[FILE COMMENT]// $L0$\r\n[~FILE COMMENT]\r\n"
    "[FUNCTION COMMENT]// $FUNCTIONARGUMENT$ $L0$                  //\r\n[~FUNCTION COMMENT]\r\n"
    "[CHANGELOG COMMENT]// $L0$\r\n[~CHANGELOG COMMENT]\r\n"
    "[ANOTHER_TEMPL_Grows]$L0$[~ANOTHER_TEMPL_Grows]\r\n"
    "[ANOTHER_TEMPL_Small]/* small */[~ANOTHER_TEMPL_Small]\r\n";

const char kDocument[] = "int a;\r\nint Parse(int n);\r\n";
const char kSelected[] = "int Parse(int n)";

class ExpansionLimit : public CAddInFixture {
protected:
    void SetUp() override {
        CAddInFixture::SetUp();
        if (HasFatalFailure()) return;
        ConnectWith(kTemplates, DoublingMacros());
        if (HasFatalFailure()) return;
        OpenParserCpp(kDocument);
        ASSERT_TRUE(Model().SelectText(kSelected));
    }
};

TEST_F(ExpansionLimit, EveryWritingCommandSaysSoAndWritesNothing) {
    const struct {
        const char* name;
        bool menu;  // the template menu: its first item is chosen
    } commands[] = {{"FileComment", false},
                    {"AnnotronFunctionComment", false},
                    {"AnnotronChangelogComment", false},
                    {"FormatCodeWithPreCondition", true}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        const size_t modelessBefore = Model().EnableModelessCalls().size();
        MessageBoxSeen box;
        CUiScript script;
        if (command.menu) script.ChooseMenuItem(0);
        script.AcceptMessageBox("Tavelin", &box);
        RunCommand(command.name, script);

        EXPECT_EQ(box.caption, "Tavelin");
        EXPECT_EQ(box.text, kTooLarge);
        EXPECT_EQ(box.icon, MessageBoxIcon::Error);
        EXPECT_EQ(Model().ActiveDocumentText(), kDocument);
        EXPECT_EQ(Model().SelectedText(), kSelected);
        for (const standin::CallRecord& call : Model().Log().Calls("Text"))
            EXPECT_NE(call.kind, standin::CallKind::Put) << "the selection's Text was put";
        std::vector<bool> modeless = Model().EnableModelessCalls();
        modeless.erase(modeless.begin(), modeless.begin() + static_cast<long>(modelessBefore));
        EXPECT_EQ(modeless, (std::vector<bool>{false, true}));
    }
}

TEST_F(ExpansionLimit, TheNextTemplateWithinTheLimitIsWrittenAsUsual) {
    CUiScript grows;
    grows.ChooseMenuItem(0).AcceptMessageBox("Tavelin");
    RunCommand("FormatCodeWithPreCondition", grows);
    ASSERT_EQ(Model().ActiveDocumentText(), kDocument);

    CUiScript small;
    small.ChooseMenuItem(1);
    RunCommand("FormatCodeWithPreCondition", small);
    EXPECT_EQ(Model().ActiveDocumentText(), "int a;\r\n/* small */;\r\n");
}

}  // namespace
