// The window driver and the UI script against windows this test shows itself
// on its own thread, the way the add-in shows them inside a command.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDialogTemplate.h"
#include "idestandin/CUiScript.h"
#include "idestandin/CWindowDriver.h"

using standin::CancelBy;
using standin::ControlInfo;
using standin::CUiScript;
using standin::CWindowDriver;
using standin::DialogRect;
using standin::MenuItem;
using standin::MessageBoxIcon;
using standin::MessageBoxSeen;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

constexpr DWORD kStepTimeoutMs = 5000;

// A prompt like the add-in's: label 1001, answer field 1000, OK.
struct PromptResult {
    // 0 is neither IDOK nor IDCANCEL, so a prompt that never ran can be told from one that was
    // answered or cancelled.
    INT_PTR result = 0;
    std::string answer;  // the field's text when OK was pressed
};

// Handed to the dialog as its creation parameter. It and the result it points to are locals of
// ShowPrompt, valid throughout because the dialog is modal.
struct PromptContext {
    std::string label;
    PromptResult* result;
};

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer, as a dialog gets some messages earlier.
    // Only the branches that run later use it.
    auto* context = reinterpret_cast<PromptContext*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            context = reinterpret_cast<PromptContext*>(lParam);
            ::SetDlgItemTextA(dialog, 1001, context->label.c_str());
            ::SetFocus(::GetDlgItem(dialog, 1000));
            // FALSE tells the dialog manager that the focus was set here. With TRUE it would move
            // the focus to the first tab stop, the OK button, and not the answer field.
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                char text[256] = {};
                ::GetDlgItemTextA(dialog, 1000, text, sizeof text);
                context->result->answer = text;
                ::EndDialog(dialog, IDOK);
                return TRUE;
            }
            // The template has no Cancel button, but Windows sends IDCANCEL for Escape and for
            // closing the window too. The answer is not copied here, so it stays empty.
            if (LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

// The order of the Add calls is the order in which the controls must be listed later. The disabled
// button serves that listing test; the prompt procedure ignores it.
CDialogTemplate PromptTemplate() {
    CDialogTemplate t("Fill Information", 330, 116);
    t.Add(0x0080, IDOK, "OK", 273, 95, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP)
        .Add(0x0081, 1000, "", 7, 22, 316, 64, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
        .Add(0x0082, 1001, "Static", 7, 9, 208, 8, SS_LEFT | WS_GROUP)
        .Add(0x0080, 1002, "Disabled", 7, 95, 50, 14, BS_PUSHBUTTON | WS_DISABLED);
    return t;
}

PromptResult ShowPrompt(const std::string& label) {
    PromptResult result;
    PromptContext context{label, &result};
    CDialogTemplate t = PromptTemplate();
    // Returns only after PromptProc has called EndDialog, so a test needs a script to answer the
    // prompt.
    result.result = ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), t.Get(), nullptr, PromptProc,
                                              reinterpret_cast<LPARAM>(&context));
    return result;
}

// Handles nothing and leaves every message to the default dialog processing.
INT_PTR CALLBACK PageProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace

TEST(WindowDriver, ReadsAMessageBoxTextAndIconAndPressesOk) {
    struct Case {
        UINT flags;
        MessageBoxIcon icon;
    };
    const Case cases[] = {
        {MB_ICONERROR, MessageBoxIcon::Error},
        {MB_ICONWARNING, MessageBoxIcon::Warning},
        {MB_ICONINFORMATION, MessageBoxIcon::Information},
        {0, MessageBoxIcon::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(standin::ToString(c.icon));
        CUiScript script(kStepTimeoutMs);
        MessageBoxSeen seen;
        // The step is set up before the box exists and is carried out while RunWhile runs the
        // blocking call. seen is therefore read only after RunWhile has returned.
        script.AcceptMessageBox("Tavelin", &seen);
        int result = 0;
        std::vector<std::string> failures = script.RunWhile([&] {
            result = ::MessageBoxA(nullptr, "Command Is Active When Text Type Document Is Present.",
                                   "Tavelin", MB_OK | c.flags);
        });
        EXPECT_THAT(failures, IsEmpty()) << Join(failures);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(seen.text, "Command Is Active When Text Type Document Is Present.");
        EXPECT_EQ(seen.icon, c.icon);
    }
}

TEST(WindowDriver, AnswersPromptsByMessageAndByKeyboard) {
    CUiScript script(kStepTimeoutMs);
    std::string firstLabel, secondLabel;
    // The steps are used up in order, one per prompt: the first answers "Purpose :" and the second
    // "Return value :". Both ways of entering text must give the same kind of result.
    script.AnswerPrompt("Reads tokens", &firstLabel).TypePromptAnswer("count of tokens", &secondLabel);
    PromptResult first, second;
    std::vector<std::string> failures = script.RunWhile([&] {
        first = ShowPrompt("Purpose :");
        second = ShowPrompt("Return value :");
    });
    EXPECT_THAT(failures, IsEmpty()) << Join(failures);
    EXPECT_EQ(firstLabel, "Purpose :");
    EXPECT_EQ(first.result, IDOK);
    EXPECT_EQ(first.answer, "Reads tokens");
    EXPECT_EQ(secondLabel, "Return value :");
    EXPECT_EQ(second.result, IDOK);
    EXPECT_EQ(second.answer, "count of tokens");
}

TEST(WindowDriver, LeavesAPromptWithoutOkInEachWay) {
    for (CancelBy how :
         {CancelBy::EscapeKey, CancelBy::CloseBox, CancelBy::CloseMessage, CancelBy::CancelCommand}) {
        SCOPED_TRACE(static_cast<int>(how));
        CUiScript script(kStepTimeoutMs);
        // Text is entered first so that the empty answer means something: PromptProc copies the
        // field for OK alone, so the typed text must be lost in all four ways.
        script.CancelPrompt(how, "typed, then dropped");
        PromptResult prompt;
        std::vector<std::string> failures = script.RunWhile([&] { prompt = ShowPrompt("Name :"); });
        EXPECT_THAT(failures, IsEmpty()) << Join(failures);
        EXPECT_EQ(prompt.result, IDCANCEL);
        EXPECT_EQ(prompt.answer, "");
    }
}

TEST(WindowDriver, ListsADialogsControlsInTemplateOrderAndDialogUnits) {
    std::vector<ControlInfo> controls;
    CUiScript script(kStepTimeoutMs);
    // The controls are read before OK is clicked, because they vanish with the dialog. The click
    // is required too: without it ShowPrompt would not return.
    script.WithDialog("Fill Information", [&](CWindowDriver& driver, HWND dialog, std::string&) {
        controls = driver.ListControls(dialog);
        return driver.ClickButton(dialog, IDOK);
    });
    std::vector<std::string> failures = script.RunWhile([] { ShowPrompt("Purpose :"); });
    EXPECT_THAT(failures, IsEmpty()) << Join(failures);
    // Stops the test on a wrong count, since the loop below uses the same index for the expected
    // table of four.
    ASSERT_THAT(controls, SizeIs(4));

    struct Expected {
        int id;
        const char* cls;
        const char* text;
        DialogRect units;
        bool enabled;
    };
    // The positions are those given in PromptTemplate, so the driver has to report dialog units
    // and not pixels. Label 1001 reads "Purpose :" because WM_INITDIALOG replaced the template's
    // "Static".
    const Expected expected[] = {
        {IDOK, "Button", "OK", {273, 95, 50, 14}, true},
        {1000, "Edit", "", {7, 22, 316, 64}, true},
        {1001, "Static", "Purpose :", {7, 9, 208, 8}, true},
        {1002, "Button", "Disabled", {7, 95, 50, 14}, false},
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(controls[i].id, expected[i].id);
        EXPECT_EQ(controls[i].className, expected[i].cls);
        EXPECT_EQ(controls[i].text, expected[i].text);
        EXPECT_TRUE(controls[i].units == expected[i].units)
            << controls[i].units.x << "," << controls[i].units.y << " " << controls[i].units.cx << "x"
            << controls[i].units.cy;
        EXPECT_EQ(controls[i].enabled, expected[i].enabled);
        EXPECT_TRUE(controls[i].visible);
    }
    // The button type is a number in the low bits of the style, not a flag, so it is masked out
    // and compared as a whole.
    EXPECT_EQ(controls[0].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_NE(controls[1].style & ES_AUTOHSCROLL, 0u);
}

// Supplies an owner window and a three-item menu. Track blocks while the menu is open, so it is
// called inside RunWhile with a script step that chooses or dismisses.
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created without WS_VISIBLE: the window is there only to own the menu.
        m_owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_owner, nullptr);
        m_menu = ::CreatePopupMenu();
        const char* names[] = {"TODO", "Review Remark", "Separator"};
        // The ids are 1025, 1026 and 1027. None may be 0, because TrackPopupMenu returns 0 when
        // nothing was chosen.
        for (UINT i = 0; i < 3; ++i) ::AppendMenuA(m_menu, MF_STRING, 1025 + i, names[i]);
    }
    void TearDown() override {
        ::DestroyMenu(m_menu);
        ::DestroyWindow(m_owner);
    }
    // As the template menu does it: the owner in front, the menu at the cursor.
    UINT Track() {
        POINT at = {};
        ::GetCursorPos(&at);
        ::SetForegroundWindow(m_owner);
        // With TPM_RETURNCMD the chosen id is the return value, and TPM_NONOTIFY keeps the menu
        // from sending messages to the owner, which has no handler for them.
        return static_cast<UINT>(::TrackPopupMenu(
            m_menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y,
            0, m_owner, nullptr));
    }

    HWND m_owner = nullptr;
    HMENU m_menu = nullptr;
};

TEST_F(PopupMenuTest, ReadsTheItemsAndChoosesOneByKeyboard) {
    std::vector<MenuItem> items;
    CUiScript script(kStepTimeoutMs);
    // The position counts from 0, so 1 picks the second item, with id 1025 + 1 = 1026.
    script.ChooseMenuItem(1, &items);
    UINT chosen = 0;
    std::vector<std::string> failures = script.RunWhile([&] { chosen = Track(); });
    EXPECT_THAT(failures, IsEmpty()) << Join(failures);
    EXPECT_EQ(chosen, 1026u);
    ASSERT_THAT(items, SizeIs(3));
    EXPECT_EQ(items[0].id, 1025u);
    EXPECT_EQ(items[0].text, "TODO");
    EXPECT_EQ(items[1].id, 1026u);
    EXPECT_EQ(items[1].text, "Review Remark");
    EXPECT_EQ(items[2].id, 1027u);
}

TEST_F(PopupMenuTest, DismissesTheMenuWithEscape) {
    CUiScript script(kStepTimeoutMs);
    script.DismissMenu();
    // Starts at 99 so that the 0 checked below must have come from Track.
    UINT chosen = 99;
    std::vector<std::string> failures = script.RunWhile([&] { chosen = Track(); });
    EXPECT_THAT(failures, IsEmpty()) << Join(failures);
    EXPECT_EQ(chosen, 0u);
}

TEST(WindowDriver, FindsAPropertySheetAndItsPage) {
    ::InitCommonControls();
    CDialogTemplate page("User Define Macros", 200, 100);
    page.Add(0x0083, 1003, "", 13, 31, 105, 58,
             LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP)
        .Add(0x0081, 1004, "", 134, 31, 60, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    PROPSHEETPAGEA pageInfo = {};
    pageInfo.dwSize = sizeof pageInfo;
    pageInfo.dwFlags = PSP_DLGINDIRECT;
    pageInfo.hInstance = ::GetModuleHandleA(nullptr);
    // Points into the words held by page, so page must outlive the PropertySheetA call and get no
    // further Add.
    pageInfo.pResource = page.Get();
    pageInfo.pfnDlgProc = PageProc;
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    // PSH_PROPSHEETPAGE makes the header take its pages from the ppsp array instead of from page
    // handles.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
    header.hInstance = ::GetModuleHandleA(nullptr);
    header.pszCaption = "Annotron Options";
    header.nPages = 1;
    header.ppsp = &pageInfo;

    std::vector<ControlInfo> controls;
    std::string tab;
    CUiScript script(kStepTimeoutMs);
    script.Do("read the page", [&](CWindowDriver& driver, std::string& why) {
        // Two windows are involved: the sheet, found by its caption, carries the OK button, and
        // the page inside it carries the controls. Hence the field is set on shown, but PressOk
        // goes to sheet.
        HWND sheet = driver.WaitForDialog("Annotron Options");
        HWND shown = sheet ? driver.WaitForPropertySheetPage(sheet) : nullptr;
        if (!shown) return false;
        controls = driver.ListControls(shown);
        if (!driver.SetEditText(shown, 1004, "typed")) return false;
        // Reads the field back, so a text that was sent but not taken fails the step with a
        // reason.
        if (driver.GetControlText(shown, 1004) != "typed") {
            why = "the field did not take the text";
            return false;
        }
        return driver.PressOk(sheet) && driver.WaitUntilGone(sheet);
    });
    std::vector<std::string> failures = script.RunWhile([&] { ::PropertySheetA(&header); });
    EXPECT_THAT(failures, IsEmpty()) << Join(failures);
    ASSERT_THAT(controls, SizeIs(2));
    EXPECT_EQ(controls[0].id, 1003);
    EXPECT_EQ(controls[0].className, "ListBox");
    // The extra parentheses keep the macro from splitting the braces at their commas into several
    // arguments.
    EXPECT_TRUE(controls[0].units == (DialogRect{13, 31, 105, 58}));
    EXPECT_EQ(controls[1].id, 1004);
}

TEST(UiScript, FailsAtOnceWhenTheCallReturnsWithoutTheWindow) {
    // With a limit of a full minute, a script that merely waited for its timeout would be noticed.
    // The call returns at once, and the failure must give that as the reason.
    CUiScript script(60000);
    script.AcceptMessageBox("Never shown");
    std::vector<std::string> failures = script.RunWhile([] {});
    ASSERT_THAT(failures, SizeIs(1));
    EXPECT_THAT(failures[0], HasSubstr("step 1"));
    EXPECT_THAT(failures[0], HasSubstr("Never shown"));
    EXPECT_THAT(failures[0], HasSubstr("already returned"));
}

TEST(UiScript, ClosesAndReportsAWindowNoStepExpected) {
    CUiScript script(kStepTimeoutMs);
    script.AnswerPrompt("only one");
    // One step faces two windows. The message box blocks its caller, so the script has to close it
    // for RunWhile to return, and the report must quote its text.
    std::vector<std::string> failures = script.RunWhile([] {
        ShowPrompt("First :");
        ::MessageBoxA(nullptr, "An extra question", "Tavelin", MB_OK);
    });
    ASSERT_THAT(failures, SizeIs(1));
    EXPECT_THAT(failures[0], HasSubstr("unexpected"));
    EXPECT_THAT(failures[0], HasSubstr("An extra question"));
}

TEST(UiScript, ClosesEverythingAfterAFailedStep) {
    CUiScript script(kStepTimeoutMs);
    script.AcceptMessageBox("Some other caption");
    PromptResult prompt;
    // The step waits for a caption that never appears while the prompt stays open. After the
    // failure the script must close the prompt, or ShowPrompt would never return. That closing
    // adds no second failure.
    std::vector<std::string> failures = script.RunWhile([&] { prompt = ShowPrompt("Hanging :"); });
    ASSERT_THAT(failures, SizeIs(1));
    EXPECT_THAT(failures[0], HasSubstr("Some other caption"));
    // Leaves open how the prompt was closed, as long as it was not accepted with OK.
    EXPECT_NE(prompt.result, IDOK);
}
