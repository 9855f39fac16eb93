// The "Fill Information" dialog from the DLL's own resources, answered as a
// user would while the test thread waits inside AskUser: what it shows, and
// labels that fit it in the dialog's own font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "fileio/CFileAccess.h"
#include "idestandin/CUiScript.h"
#include "idestandin/CWindowDriver.h"
#include "macros/CFillInfoPrompt.h"
#include "macros/CMacroExpander.h"
#include "macros/IUserPrompt.h"
#include "resources/resource.h"
#include "templates/CTemplateFile.h"

using standin::CancelBy;
using standin::CUiScript;
using standin::CWindowDriver;

namespace {

// Shows the real dialog and lets a script act on it as a user would. Ask blocks in AskUser while
// the script's steps find the dialog, read or fill it and close it; a step that goes wrong becomes
// a test failure. Simple tests use the script's ready-made answers, others pass a callback that
// works on the dialog through a window driver. A callback has to close the dialog itself, or
// AskUser goes on waiting. The last test expands whole templates with a prompt that opens this
// dialog for each label and collects the controls that are cut off.
class FillInfoDialog : public ::testing::Test {
protected:
    // The prompt member is built before SetUp runs and may then hold a null module. The fatal
    // assertion here keeps the test body from using it.
    void SetUp() override { ASSERT_NE(addintest::AddInModule(), nullptr) << addintest::DllPath(); }

    // Asks label while script acts; returns the answer.
    std::string Ask(CUiScript& script, const std::string& label) {
        std::string answer;
        std::vector<std::string> failures = script.RunWhile([&] { answer = m_prompt.AskUser(label); });
        // A fatal assertion cannot be used in a function that returns a value, so failures are
        // added one by one and the answer is still returned.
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
    // With no prompt text the label is a blank and a colon; the blank must come through untrimmed.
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
        driver.WaitFor([&] { return (focused = CWindowDriver::GetFocus(dialog)) == field; });
        // The wait above ends either with the focus in the field or by running out of time, so the
        // outcome is checked here, where a reason can be given. The steps below also wait for the
        // full text before Enter is pressed, so that Enter cannot confirm half an answer.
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
    // Both handles start as null, and two nulls would compare equal below. This shows that the
    // field was really found.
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
        // Text is in the field when the dialog is left, so an empty answer shows that it was
        // dropped and not that nothing had been typed.
        script.CancelPrompt(c.how, "typed but not confirmed");
        EXPECT_EQ(Ask(script, "Purpose :"), "");
    }
}

TEST_F(FillInfoDialog, TheAnswerIsASingleLine) {
    CUiScript script;
    script.WithDialog(CUiScript::kPromptTitle, [](CWindowDriver& driver, HWND dialog, std::string&) {
        // Both lines are put into the field at once, with a CR LF between them. Only "first line"
        // may come back; the break and what follows it are lost.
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
        // The step runs later, when this loop is over, so it captures its own copy of the text.
        // The vector is captured by reference because it outlives the script's run.
        std::string text = answer;
        script.WithDialog(CUiScript::kPromptTitle,
                          [&fieldAtStart, text](CWindowDriver& driver, HWND dialog, std::string&) {
                              // Read before the field is filled, as the step's own text would
                              // otherwise hide something left from the prompt before.
                              fieldAtStart.push_back(driver.GetControlText(dialog, IDC_ANSWER));
                              return driver.SetEditText(dialog, IDC_ANSWER, text) &&
                                     driver.ClickButton(dialog, IDOK) && driver.WaitUntilGone(dialog);
                          });
    }
    std::vector<std::string> answers;
    // Both questions go to the same prompt object within one run, and the two queued steps answer
    // them in order. If the prompt kept its last answer, the second field would start with "one".
    std::vector<std::string> failures = script.RunWhile([&] {
        answers.push_back(m_prompt.AskUser("First :"));
        answers.push_back(m_prompt.AskUser("Second :"));
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(answers, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(fieldAtStart, (std::vector<std::string>{"", ""}));
}

TEST_F(FillInfoDialog, ShowsTheLabelAOneLineFieldAndOkOnly) {
    std::vector<std::string> found;
    CUiScript script;
    script.WithDialog(CUiScript::kPromptTitle, [&](CWindowDriver& driver, HWND dialog, std::string&) {
        for (const standin::ControlInfo& c : driver.ListControls(dialog)) {
            found.push_back(c.className + " \"" + c.text + "\": " + (c.visible ? "shown" : "hidden") + ", " +
                            (c.enabled ? "can be used" : "disabled"));
        }
        return driver.PressOk(dialog) && driver.WaitUntilGone(dialog);
    });
    Ask(script, "Purpose :");

    // There is no Cancel button: Escape and the close box leave the dialog.
    std::sort(found.begin(), found.end());
    // The whole list is compared, so an additional control fails the test, as does an expected one
    // that is hidden or disabled. Sorting first makes the order in which the controls are listed
    // irrelevant.
    EXPECT_EQ(found,
              (std::vector<std::string>{"Button \"OK\": shown, can be used", "Edit \"\": shown, can be used",
                                        "Static \"Purpose :\": shown, can be used"}));
}

// Answers every prompt in the real dialog and notes what of the dialog the
// user could not read whole.
class CMeasuringPrompt : public IUserPrompt {
public:
    explicit CMeasuringPrompt(HINSTANCE module) : m_dialog(module) {}

    // Opens the real dialog for the label, measures it and confirms it with OK. The dialog's
    // answer is dropped and an empty one returned, so the expansion simply goes on to its next
    // prompt.
    std::string AskUser(const std::string& label) override {
        m_labels.push_back(label);
        CUiScript script;
        script.WithDialog(CUiScript::kPromptTitle, [&](CWindowDriver& driver, HWND dialog, std::string&) {
            for (const std::string& cut : addintest::CutOffControls(dialog, driver.ListControls(dialog)))
                m_cutOff.push_back("\"" + label + "\": " + cut);
            return driver.PressOk(dialog) && driver.WaitUntilGone(dialog);
        });
        // A failed step goes into the same list as a cut-off control. Otherwise a dialog that
        // never appeared would look like one in which everything fits.
        for (const std::string& failure : script.RunWhile([&] { m_dialog.AskUser(label); }))
            m_cutOff.push_back("\"" + label + "\": " + failure);
        return std::string();
    }

    const std::vector<std::string>& Labels() const { return m_labels; }
    const std::vector<std::string>& CutOff() const { return m_cutOff; }

private:
    CFillInfoPrompt m_dialog;
    std::vector<std::string> m_labels;
    std::vector<std::string> m_cutOff;
};

// Every prompt of the CommTemp.txt that ships beside the DLL, with the
// arguments of the demo's declaration, as the commands ask them.
TEST_F(FillInfoDialog, ThePromptsOfTheShippedTemplatesFitTheLabel) {
    CTemplateFile templates;
    // Reads the templates from the DLL's own directory, so the labels measured are those of the
    // file beside it and not of a test's template.
    templates.SetDirectory(CFileAccess::DirectoryOf(addintest::DllPath()));
    ASSERT_EQ(templates.Load("CommTemp.txt"), ReadStatus::Read) << templates.GetFilePath();

    CMeasuringPrompt prompt(addintest::AddInModule());
    CMacroExpander expander;
    // The expander is given only a pointer, so the prompt is declared before it and outlives it.
    expander.SetUserPrompt(&prompt);
    expander.Expand(templates.GetFileComment(), PromptMode::InLines);
    expander.ExpandFunctionComment(templates.GetFunctionComment(),
                                   "int Parse(const char* pszText, int nLength, bool bStrict = false);");
    expander.Expand(templates.GetChangeLogComment(), PromptMode::InLines);
    for (const std::string& body : templates.GetTemplateBodies()) expander.Expand(body, PromptMode::Plain);

    // An empty list of cut-off controls would also result if nothing had been asked, so some
    // labels must be among those seen. The last one shows that an argument's default value is part
    // of its label: "bool bStrict = false" loses its type and gets "_ARGUMENT :" at the end.
    for (const char* label :
         {"Purpose of this file :", "What the function does :", "bStrict = false_ARGUMENT :"}) {
        EXPECT_NE(std::find(prompt.Labels().begin(), prompt.Labels().end(), label), prompt.Labels().end())
            << label << " was not asked";
    }
    EXPECT_EQ(prompt.CutOff(), std::vector<std::string>{});
}

}  // namespace
