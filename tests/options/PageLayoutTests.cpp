// The options sheet and its user macro page as the user meets them: the
// sheet's title, tab and buttons; which controls are there and which can be
// used, also after the page's own actions; where Tab leads; and texts
// that fit their controls in the page's own font, measured on the live window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COptionsTestBase.h"
#include "resources/resource.h"

using optionstest::COptionsTestBase;
using optionstest::Joined;
using standin::ControlInfo;
using standin::CWindowDriver;

namespace {

// Two macros, so that index 1, the second entry of the list, can be selected.
const char kMacros[] = "#@ $AUTHOR$ = A. Writer @#\r\n#@ $TEAM$ = Editor Tools @#\r\n";

// One row of the expected page. A label has no id of its own to be found by, so a row with id -1
// must have a text; only rows with an id may leave it null.
struct PageControl {
    int id;  // -1: a label, found by its text
    const char* className;
    const char* text;  // null: whatever the control shows
    bool usable;
};

// As the user reads the page: the list with its label, the value with its
// label, then the buttons. Four buttons are there but can never be used.
const PageControl kPageControls[] = {
    {-1, "Static", "USER DEFINED MACROS :", true},
    {IDC_MACRO_LIST, "ListBox", nullptr, true},
    {-1, "Static", "VALUE :", true},
    {IDC_MACRO_VALUE, "Edit", nullptr, true},
    {IDC_ADD_NEW, "Button", "Add New", false},
    {IDC_UPDATE, "Button", "Update", false},
    {IDC_DELETE, "Button", "Delete", false},
    {IDC_WRITE_MACRO_FILE, "Button", "Write New Setting In Macro File", false},
    {IDC_EDIT_MACRO_FILE, "Button", "Edit &File", true},
    {IDC_RELOAD_MACRO_FILE, "Button", "Reload File", true},
    {IDC_EDIT_COMMENT_TEMPLATE, "Button", "Edit Comment Template", true},
    {IDC_RELOAD_COMMENT_TEMPLATE, "Button", "Reload Comment Template", true},
};

// Both the expected and the found lines are built here, so they can be compared as plain strings
// and a mismatch reads as a sentence. The second label gives: Static -1 "VALUE :": shown, can be
// used. A null text is printed as empty quotes.
std::string Describe(const PageControl& want, bool shown, bool usable) {
    return std::string(want.className) + " " + std::to_string(want.id) + " \"" +
           (want.text ? want.text : "") + "\": " + (shown ? "shown" : "hidden") + ", " +
           (usable ? "can be used" : "disabled");
}

// What the user finds of each control in kPageControls, one line each.
std::vector<std::string> WhatTheUserFinds(const std::vector<ControlInfo>& controls) {
    std::vector<std::string> lines;
    for (const PageControl& want : kPageControls) {
        const ControlInfo* found = nullptr;
        for (const ControlInfo& c : controls) {
            // Both labels carry id -1, so only the text tells them apart. Other controls match by
            // id, and also by text where the row gives one, so a button with a changed caption
            // counts as missing.
            const bool same = want.id == -1 ? c.id == -1 && c.text == want.text
                                            : c.id == want.id && (!want.text || c.text == want.text);
            if (same && c.className == want.className) found = &c;
        }
        // IsWindowVisible is also false when a parent window is hidden, so a control on a hidden
        // page is not reported as shown. A missing control is described as hidden and marked, so
        // it can't equal an expected line, not even that of a disabled button.
        lines.push_back(
            found ? Describe(want, found->visible && ::IsWindowVisible(found->window), found->enabled)
                  : Describe(want, false, false) + " (missing)");
    }
    return lines;
}

// Walks the same table in the same order as WhatTheUserFinds, so line n on both sides is about the
// same control.
std::vector<std::string> WhatTheUserShouldFind() {
    std::vector<std::string> lines;
    for (const PageControl& want : kPageControls) lines.push_back(Describe(want, true, want.usable));
    return lines;
}

// "page 1004" or "sheet 1", for the focused control.
std::string Where(HWND control, HWND sheet, HWND page) {
    // With no focused control the parent stays null and the id becomes 0, which gives "elsewhere
    // 0" as long as sheet and page are real windows.
    const HWND parent = control ? ::GetParent(control) : nullptr;
    const std::string id = std::to_string(control ? ::GetDlgCtrlID(control) : 0);
    if (parent == page) return "page " + id;
    if (parent == sheet) return "sheet " + id;
    return "elsewhere " + id;
}

// The text of the sheet's only tab.
std::string TabText(HWND sheet) {
    HWND tabs = ::FindWindowExA(sheet, nullptr, WC_TABCONTROLA, nullptr);
    if (!tabs) return "<no tab control>";
    char text[128] = {};
    TCITEMA item = {};
    // The text goes through a pointer into this function's buffer, and the system doesn't marshal
    // tab control messages between processes, so the sheet has to live in this process.
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    DWORD_PTR done = 0;
    // Two failures end here: the call returns 0 when the control doesn't answer within five
    // seconds or hangs, and done stays 0 when the control has no tab at index 0.
    if (!::SendMessageTimeoutA(tabs, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item), SMTO_ABORTIFHUNG, 5000,
                               &done) ||
        !done) {
        return "<no tab>";
    }
    return text;
}

int TabCount(HWND sheet) {
    HWND tabs = ::FindWindowExA(sheet, nullptr, WC_TABCONTROLA, nullptr);
    DWORD_PTR count = 0;
    // -1 keeps a missing or unresponsive tab control apart from one that has 0 tabs.
    if (!tabs || !::SendMessageTimeoutA(tabs, TCM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count))
        return -1;
    return static_cast<int>(count);
}

}  // namespace

class OptionsSheetTest : public COptionsTestBase {};

TEST_F(OptionsSheetTest, TitleTabAndButtonsWithNoDocumentOpen) {
    m_dir.Write(optionstest::kMacroFile, "#@ $A$ = 1 @#");
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_EQ(m_model->DocumentCount(), 0u);

    // The starting values are ones the checks below reject, such as an owner of 1, 0 tabs and an
    // enabled Apply button. If the callback never runs, the test can't pass on defaults.
    struct Seen {
        std::string title;
        HWND owner = reinterpret_cast<HWND>(1);
        int tabs = 0;
        std::string tabText;
        bool okShown = false, cancelShown = false, applyShown = false, applyEnabled = true;
    } seen;
    // The callback only records; the expectations run after WithOptionsSheet has returned, so a
    // wrong value doesn't cut the visit to the sheet short.
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND sheet, HWND, std::string&) {
        seen.title = driver.GetText(sheet);
        seen.owner = ::GetWindow(sheet, GW_OWNER);
        seen.tabs = TabCount(sheet);
        seen.tabText = TabText(sheet);
        HWND ok = ::GetDlgItem(sheet, IDOK), cancel = ::GetDlgItem(sheet, IDCANCEL);
        HWND apply = ::GetDlgItem(sheet, 0x3021);  // the sheet's Apply button
        seen.okShown = ok && ::IsWindowVisible(ok);
        seen.cancelShown = cancel && ::IsWindowVisible(cancel);
        seen.applyShown = apply && ::IsWindowVisible(apply);
        // A missing Apply button also gives false here, which the check for a disabled button
        // would accept. The applyShown check is what rules that case out.
        seen.applyEnabled = apply && ::IsWindowEnabled(apply);
        return true;
    });

    EXPECT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(m_commandResult, S_OK);
    EXPECT_EQ(seen.title, "Annotron Options");
    EXPECT_EQ(seen.owner, nullptr) << "the sheet has no owner window";
    EXPECT_EQ(seen.tabs, 1);
    EXPECT_EQ(seen.tabText, "User Define Macros");
    EXPECT_TRUE(seen.okShown);
    EXPECT_TRUE(seen.cancelShown);
    EXPECT_TRUE(seen.applyShown) << "the platform's Apply button is kept";
    EXPECT_FALSE(seen.applyEnabled) << "nothing on the page marks it changed";
    // The model records the add-in's EnableModeless calls; showing the sheet is expected to make
    // none.
    EXPECT_TRUE(m_model->EnableModelessCalls().empty());
    EXPECT_EQ(m_model->DocumentCount(), 0u);
}

// Compares the whole page at five moments, so a button that gets enabled by a selection, an edit
// or a reload is caught at the step that did it.
TEST_F(OptionsSheetTest, EveryControlIsThereAndTheUnusedButtonsStayDisabled) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    m_dir.Write(optionstest::kTemplateFile, "[FILE COMMENT]// file[~FILE COMMENT]");
    ASSERT_NO_FATAL_FAILURE(Connect());

    // After each thing the user can do on the page.
    std::vector<std::pair<std::string, std::vector<std::string>>> seen;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND sheet, HWND page, std::string&) {
        // Stores a snapshot under the name of its moment. The name is printed with a mismatch and
        // tells which action changed the page.
        auto look = [&](const std::string& moment) {
            seen.emplace_back(moment, WhatTheUserFinds(driver.ListControls(page)));
        };
        look("when the sheet opens");
        if (!driver.SelectListItem(page, IDC_MACRO_LIST, 1)) return false;
        look("after selecting a macro");
        // Waits until the edit control really holds the typed text, since a look taken earlier
        // could miss a change that the typing causes.
        if (!TypeIntoPage(driver, sheet, page, IDC_MACRO_VALUE, "typed") ||
            !driver.WaitForControlText(page, IDC_MACRO_VALUE, "typed"))
            return false;
        look("after typing a value");
        if (!driver.ClickButton(page, IDC_RELOAD_MACRO_FILE)) return false;
        look("after Reload File");
        if (!driver.ClickButton(page, IDC_RELOAD_COMMENT_TEMPLATE)) return false;
        look("after Reload Comment Template");
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    // One look at the opening plus one after each of the four actions. Without this count, the
    // loop below would pass on an empty list.
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [moment, lines] : seen) EXPECT_EQ(lines, WhatTheUserShouldFind()) << moment;
}

// The page has six usable controls. Starting from the list, Tab has to visit the other five and
// then leave the page, which makes six key presses.
TEST_F(OptionsSheetTest, TabGoesThroughWhatCanBeUsedThenToTheSheetsButtons) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    std::vector<std::string> stops;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND sheet, HWND page, std::string& why) {
        // As after a click into the list.
        if (!TypeIntoPage(driver, sheet, page, IDC_MACRO_LIST, "")) return false;
        // The focus must have settled on the list before the first Tab; otherwise the recorded
        // stops would start from some other control.
        if (!driver.WaitFor(
                [&] { return CWindowDriver::GetFocus(sheet) == ::GetDlgItem(page, IDC_MACRO_LIST); })) {
            why = "the list did not take the focus";
            return false;
        }
        for (int i = 0; i < 6; ++i) {
            // Taken before the key press, as the wait below ends when the focus differs from this
            // window. Reading the focus straight after the press could record the old stop again.
            const HWND before = CWindowDriver::GetFocus(sheet);
            if (!driver.PressKey(VK_TAB)) return false;
            if (!driver.WaitFor([&] { return CWindowDriver::GetFocus(sheet) != before; })) {
                why = "Tab did not move the focus on from " + Where(before, sheet, page);
                return false;
            }
            // OK has the id 1 and is a child of the sheet, so the last stop reads "sheet 1", while
            // the page's own controls read "page" and their id.
            stops.push_back(Where(CWindowDriver::GetFocus(sheet), sheet, page));
        }
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    // The disabled buttons are passed over; after the page comes the sheet's OK button.
    EXPECT_EQ(stops, (std::vector<std::string>{"page 1004", "page 1007", "page 1009", "page 1010",
                                               "page 1011", "sheet 1"}));
}

TEST_F(OptionsSheetTest, TextsFitTheirControlsInThePagesFont) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    std::vector<std::string> cutOff, sheetCutOff;
    size_t texts = 0;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND sheet, HWND page, std::string&) {
        const std::vector<ControlInfo> controls = driver.ListControls(page);
        // Counts the controls that show a text, as proof that there was something to measure: with
        // no controls listed, the list of cut-off texts would be empty too.
        for (const ControlInfo& c : controls) texts += c.text.empty() ? 0 : 1;
        cutOff = addintest::CutOffControls(page, controls);
        sheetCutOff = addintest::CutOffControls(sheet, driver.ListControls(sheet));
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    // Ten leaves no room for a text from the list or the value field; no macro is selected in this
    // test.
    EXPECT_EQ(texts, 10u) << "two labels and eight buttons have a text";
    EXPECT_EQ(cutOff, std::vector<std::string>{});
    EXPECT_EQ(sheetCutOff, std::vector<std::string>{}) << "the page and the sheet's buttons";
}
