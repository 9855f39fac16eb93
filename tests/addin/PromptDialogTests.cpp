// The "Fill Information" dialog from the DLL's own resources, answered as a
// user would while the test thread waits inside AskUser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "idestandin/CUiScript.h"
#include "idestandin/CWindowDriver.h"
#include "macros/CFillInfoPrompt.h"
#include "resources/resource.h"

using standin::CancelBy;
using standin::CUiScript;
using standin::CWindowDriver;

namespace {

class FillInfoDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(addintest::AddInModule(), nullptr) << addintest::DllPath(); }

    // Asks label while script acts; returns the answer.
    std::string Ask(CUiScript& script, const std::string& label) {
        std::string answer;
        std::vector<std::string> failures = script.RunWhile([&] { answer = m_prompt.AskUser(label); });
        for (const std::string& failure : failures) ADD_FAILURE() << failure;
        return answer;
    }

    CFillInfoPrompt m_prompt{addintest::AddInModule()};
};

TEST_F(FillInfoDialog, ShowsTheLabelAndReturnsTheAnswer) {
    std::string label;
    CUiScript script;
    script.AnswerPrompt("Reads tokens from the input buffer", &label);
    EXPECT_EQ(Ask(script, "Purpose :"), "Reads tokens from the input buffer");
    EXPECT_EQ(label, "Purpose :");
}

TEST_F(FillInfoDialog, AnEmptyPromptTextShowsTheColonAlone) {
    std::string label;
    CUiScript script;
    script.AnswerPrompt("x", &label);
    EXPECT_EQ(Ask(script, " :"), "x");
    EXPECT_EQ(label, " :");
}

TEST_F(FillInfoDialog, TheAnswerFieldHasTheFocusSoTypingAndEnterAnswer) {
    HWND focused = nullptr;
    HWND field = nullptr;
    CUiScript script;
    script.WithDialog(CUiScript::kPromptTitle, [&](CWindowDriver& driver, HWND dialog, std::string& why) {
        field = ::GetDlgItem(dialog, IDC_ANSWER);
        // The focus as the dialog's own thread sees it, once it is up.
        const DWORD thread = ::GetWindowThreadProcessId(dialog, nullptr);
        driver.WaitFor([&] {
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            if (::GetGUIThreadInfo(thread, &info)) focused = info.hwndFocus;
            return focused == field;
        });
        if (focused != field) {
            why = "the answer field does not have the focus";
            return false;
        }
        // No click into the field: the keys go wherever the focus is.
        return driver.MakeForeground(dialog) && driver.TypeText("typed answer") &&
               driver.WaitForControlText(dialog, IDC_ANSWER, "typed answer") && driver.PressKey(VK_RETURN) &&
               driver.WaitUntilGone(dialog);
    });
    EXPECT_EQ(Ask(script, "Name :"), "typed answer");
    EXPECT_NE(field, nullptr);
    EXPECT_EQ(focused, field);
}

TEST_F(FillInfoDialog, LeavingWithoutOkGivesTheEmptyAnswer) {
    const struct {
        CancelBy how;
        const char* name;
    } cases[] = {
        {CancelBy::EscapeKey, "Escape"},
        {CancelBy::CloseBox, "close box"},
        {CancelBy::CloseMessage, "WM_CLOSE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUiScript script;
        script.CancelPrompt(c.how, "typed but not confirmed");
        EXPECT_EQ(Ask(script, "Purpose :"), "");
    }
}

TEST_F(FillInfoDialog, TheAnswerIsASingleLine) {
    CUiScript script;
    script.WithDialog(CUiScript::kPromptTitle, [](CWindowDriver& driver, HWND dialog, std::string&) {
        return driver.SetEditText(dialog, IDC_ANSWER, "first line\r\nsecond line") &&
               driver.ClickButton(dialog, IDOK) && driver.WaitUntilGone(dialog);
    });
    const std::string answer = Ask(script, "Purpose :");
    EXPECT_EQ(answer, "first line") << addintest::Visible(answer);
}

TEST_F(FillInfoDialog, EveryPromptStartsWithAnEmptyField) {
    std::vector<std::string> fieldAtStart;
    CUiScript script;
    for (const char* answer : {"one", "two"}) {
        std::string text = answer;
        script.WithDialog(CUiScript::kPromptTitle,
                          [&fieldAtStart, text](CWindowDriver& driver, HWND dialog, std::string&) {
                              fieldAtStart.push_back(driver.GetControlText(dialog, IDC_ANSWER));
                              return driver.SetEditText(dialog, IDC_ANSWER, text) &&
                                     driver.ClickButton(dialog, IDOK) && driver.WaitUntilGone(dialog);
                          });
    }
    std::vector<std::string> answers;
    std::vector<std::string> failures = script.RunWhile([&] {
        answers.push_back(m_prompt.AskUser("First :"));
        answers.push_back(m_prompt.AskUser("Second :"));
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(answers, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(fieldAtStart, (std::vector<std::string>{"", ""}));
}

TEST_F(FillInfoDialog, LayoutOfTheDialog) {
    std::vector<standin::ControlInfo> controls;
    standin::DialogRect client;
    DWORD style = 0;
    LOGFONTA font = {};
    CUiScript script;
    script.WithDialog(CUiScript::kPromptTitle, [&](CWindowDriver& driver, HWND dialog, std::string&) {
        controls = driver.ListControls(dialog);
        RECT rect;
        ::GetClientRect(dialog, &rect);
        client = CWindowDriver::ToDialogUnits(dialog, rect);
        style = static_cast<DWORD>(::GetWindowLongA(dialog, GWL_STYLE));
        HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0));
        if (dialogFont) ::GetObjectA(dialogFont, sizeof font, &font);
        return driver.PressOk(dialog) && driver.WaitUntilGone(dialog);
    });
    Ask(script, "Purpose :");

    EXPECT_EQ(client, (standin::DialogRect{0, 0, 330, 116}));
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_NE(style & DS_MODALFRAME, 0u);
    EXPECT_STREQ(font.lfFaceName, "Tahoma");

    // In tab order; there is no Cancel button.
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].id, IDOK);
    EXPECT_EQ(controls[0].className, "Button");
    EXPECT_EQ(controls[0].text, "OK");
    EXPECT_EQ(controls[0].units, (standin::DialogRect{273, 95, 50, 14}));
    EXPECT_EQ(controls[0].style & 0x0F, DWORD(BS_DEFPUSHBUTTON));
    EXPECT_NE(controls[0].style & WS_TABSTOP, 0u);

    EXPECT_EQ(controls[1].id, IDC_ANSWER);
    EXPECT_EQ(controls[1].className, "Edit");
    EXPECT_EQ(controls[1].text, "");
    EXPECT_EQ(controls[1].units, (standin::DialogRect{7, 22, 316, 64}));
    EXPECT_EQ(controls[1].style & (ES_AUTOHSCROLL | WS_TABSTOP), DWORD(ES_AUTOHSCROLL | WS_TABSTOP));
    // The edit control turns its border into a client edge.
    EXPECT_TRUE((controls[1].style & WS_BORDER) || (controls[1].exStyle & WS_EX_CLIENTEDGE));
    EXPECT_EQ(controls[1].style & ES_MULTILINE, 0u);

    EXPECT_EQ(controls[2].id, IDC_PROMPT_LABEL);
    EXPECT_EQ(controls[2].className, "Static");
    EXPECT_EQ(controls[2].text, "Purpose :");
    EXPECT_EQ(controls[2].units, (standin::DialogRect{7, 9, 208, 8}));
    EXPECT_EQ(controls[2].style & SS_TYPEMASK, DWORD(SS_LEFT));
}

}  // namespace
