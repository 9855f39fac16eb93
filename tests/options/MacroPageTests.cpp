// The user macro list: what it shows, what selecting shows, "Reload File",
// and closing the sheet, which saves nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COptionsTestBase.h"
#include "idestandin/CUiScript.h"

using addintest::Visible;
using optionstest::COptionsTestBase;
using optionstest::Joined;
using optionstest::PageView;
using optionstest::SheetClose;
using standin::CWindowDriver;

namespace {

// Four definitions, one name twice, one value over two lines, and a
// definition without "=" that adds nothing.
const char kMacros[] =
    "User macros for the comment templates.\r\n"
    "#@ $AUTHOR$ = A. Writer @#\r\n"
    "#@$TEAM$=Editor Tools@#\r\n"
    "#@ no equals sign here @#\r\n"
    "#@ $DISCLAIMER$ =\r\nProvided without any warranty.\r\nUse at your own risk. @#\r\n"
    "#@ $AUTHOR$ = Second Writer @#\r\n";
// Position i here belongs to position i in kValues. "$AUTHOR$" stands at 0 and 3 on purpose, so a
// lookup by name instead of by position would show the wrong value for one of them.
const std::vector<std::string> kNames = {"$AUTHOR$", "$TEAM$", "$DISCLAIMER$", "$AUTHOR$"};
// Blanks and line ends around a value are dropped, those inside it stay: the third value starts
// after the line end that follows "=" and keeps the one between its two sentences.
const std::vector<std::string> kValues = {
    "A. Writer", "Editor Tools", "Provided without any warranty.\r\nUse at your own risk.", "Second Writer"};

// Gives {"a", "b"} for two items and {} for none, so lists can be compared and printed as one
// string.
std::string VisibleList(const std::vector<std::string>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", \"" : "\"") + Visible(items[i]) + "\"";
    return out + "}";
}

// A selection change with no item selected, as the list could send it.
bool SendSelChangeWithoutSelection(HWND page) {
    // LB_SETCURSEL does not send LBN_SELCHANGE itself, so the notification is sent to the page by
    // hand once the selection is cleared.
    HWND list = ::GetDlgItem(page, 1003);
    DWORD_PTR ignored = 0;
    // Clearing with -1 makes the list answer LB_ERR even when it works. That answer lands in
    // ignored; the function's result says only whether both messages were processed within 5000
    // ms.
    return ::SendMessageTimeoutA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0, SMTO_ABORTIFHUNG, 5000,
                                 &ignored) &&
           ::SendMessageTimeoutA(page, WM_COMMAND, MAKEWPARAM(1003, LBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(list), SMTO_ABORTIFHUNG, 5000, &ignored);
}

}  // namespace

class MacroListTest : public COptionsTestBase {};

TEST_F(MacroListTest, ShowsTheNamesInFileOrderWithNothingSelected) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    PageView view;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string&) {
        // Read before anything is selected, so this is the state in which the sheet opens.
        view = ReadPage(driver, page);
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(VisibleList(view.items), VisibleList(kNames));
    EXPECT_EQ(view.selection, LB_ERR);
    EXPECT_EQ(Visible(view.value), "");
}

TEST_F(MacroListTest, SelectingAnItemShowsItsOwnValue) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    std::vector<std::string> shown;       // field 1004 after selecting item i
    std::vector<std::string> byKeyboard;  // after Home, then Down, in the focused list
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND sheet, HWND page, std::string& why) {
        // Items 0 and 3 have the same name but must show "A. Writer" and "Second Writer".
        for (int i = 0; i < static_cast<int>(kNames.size()); ++i) {
            if (!driver.SelectListItem(page, 1003, i)) return false;
            shown.push_back(driver.GetControlText(page, 1004));
        }
        // Typing an empty text enters nothing; the call is made for its side effect of moving the
        // keyboard focus to the list.
        if (!TypeIntoPage(driver, sheet, page, 1003, "")) return false;
        // The loop above ends on item 3, so Home moves to 0 and Down to 1. Both keys change the
        // selection, which the wait below depends on: a key that left it in place would run into
        // the timeout.
        for (WORD key : {WORD(VK_HOME), WORD(VK_DOWN)}) {
            const int before = driver.GetListSelection(page, 1003);
            if (!driver.PressKey(key)) return false;
            if (!driver.WaitFor([&] { return driver.GetListSelection(page, 1003) != before; })) {
                why = "the list did not move its selection on a key";
                return false;
            }
            byKeyboard.push_back(driver.GetControlText(page, 1004));
        }
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    // Fatal, because the loop below indexes shown by the positions of kValues.
    ASSERT_EQ(shown.size(), kValues.size());
    for (size_t i = 0; i < kValues.size(); ++i) {
        EXPECT_EQ(Visible(shown[i]), Visible(kValues[i])) << "item " << i << " " << kNames[i];
    }
    ASSERT_EQ(byKeyboard.size(), 2u);
    EXPECT_EQ(Visible(byKeyboard[0]), Visible(kValues[0]));
    EXPECT_EQ(Visible(byKeyboard[1]), Visible(kValues[1]));
}

// content counts only when writeFile is true, which keeps a missing file apart from an empty one.
struct NoMacrosCase {
    const char* name;
    bool writeFile;
    const char* content;
};

class MacroListEmptyTest : public COptionsTestBase, public ::testing::WithParamInterface<NoMacrosCase> {};

TEST_P(MacroListEmptyTest, ListAndFieldStayEmpty) {
    if (GetParam().writeFile) m_dir.Write(optionstest::kMacroFile, GetParam().content);
    ASSERT_NO_FATAL_FAILURE(Connect());

    PageView view;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string& why) {
        // The page has to cope with a selection change while the list is empty and there is no
        // index to look up.
        if (!SendSelChangeWithoutSelection(page)) {
            why = "the page did not take a selection change";
            return false;
        }
        view = ReadPage(driver, page);
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(VisibleList(view.items), "{}");
    EXPECT_EQ(view.selection, LB_ERR);
    EXPECT_EQ(Visible(view.value), "");
}

// In the last case "#@ A @#" has no "=" and "#@ = 5 @#" has no name before it, so neither adds an
// item.
INSTANTIATE_TEST_SUITE_P(
    NoMacros, MacroListEmptyTest,
    ::testing::Values(NoMacrosCase{"NoMacroFile", false, ""}, NoMacrosCase{"EmptyFile", true, ""},
                      NoMacrosCase{"NoDefinitions", true, "notes only\r\n#@ A @#\r\n#@ = 5 @#"}),
    [](const ::testing::TestParamInfo<NoMacrosCase>& info) { return info.param.name; });

class ReloadMacroFileTest : public COptionsTestBase {};

TEST_F(ReloadMacroFileTest, ShowsTheRewrittenFileAndKeepsTheField) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    PageView afterRewrite, afterStraySelChange, afterDelete;
    std::string newFirstValue;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string& why) {
        // Puts the disclaimer, kValues[2], into the field; the later checks expect to find it
        // there after the reload.
        if (!driver.SelectListItem(page, 1003, 2)) return false;
        // Not in alphabetical order: the list must keep the file's.
        m_dir.Write(optionstest::kMacroFile,
                    "#@ $ZETA$ = last letter @#\r\n#@ $ALPHA$ = first letter @#\r\n");
        if (!driver.ClickButton(page, 1009)) return false;
        afterRewrite = ReadPage(driver, page);
        // After the reload nothing is selected, and a notification in that state must not clear
        // the field or fill it from the new macros.
        if (!SendSelChangeWithoutSelection(page)) {
            why = "the page did not take a selection change";
            return false;
        }
        afterStraySelChange = ReadPage(driver, page);
        // Index 0 is now $ZETA$, so "last letter" proves that the values were replaced together
        // with the names.
        if (!driver.SelectListItem(page, 1003, 0)) return false;
        newFirstValue = driver.GetControlText(page, 1004);

        if (!::DeleteFileA(m_dir.File(optionstest::kMacroFile).c_str())) {
            why = "cannot delete Macro.txt";
            return false;
        }
        // The second reload finds no file. Item 0 was selected just before, so the empty selection
        // checked at the end shows that the list was filled anew.
        if (!driver.ClickButton(page, 1009)) return false;
        afterDelete = ReadPage(driver, page);
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(VisibleList(afterRewrite.items), VisibleList({"$ZETA$", "$ALPHA$"}));
    EXPECT_EQ(afterRewrite.selection, LB_ERR);
    EXPECT_EQ(Visible(afterRewrite.value), Visible(kValues[2])) << "the field keeps the value shown before";
    EXPECT_EQ(Visible(afterStraySelChange.value), Visible(kValues[2]));
    EXPECT_EQ(newFirstValue, "last letter") << "values come from the reloaded file";
    // A missing file is no error: no message, and the list is refilled from the unchanged macros.
    EXPECT_EQ(VisibleList(afterDelete.items), VisibleList({"$ZETA$", "$ALPHA$"}));
    EXPECT_EQ(afterDelete.selection, LB_ERR);
}

TEST_F(ReloadMacroFileTest, UnreadableFileIsReportedAndTheMacrosStay) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    standin::MessageBoxSeen box;
    bool ownerless = false;
    PageView after;
    std::vector<std::string> valuesAfter;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string& why) {
        // The new content is written before the file is held, as the exclusive handle would block
        // the write. If $OTHER$ turned up in the list, the reload would have read the file after
        // all.
        m_dir.Write(optionstest::kMacroFile, "#@ $OTHER$ = never read @#");
        win::UniqueFile hold = optionstest::HoldExclusively(m_dir.File(optionstest::kMacroFile));
        if (!hold) {
            why = "cannot hold Macro.txt";
            return false;
        }
        // The handler shows a modal message box: post the click, then answer the box.
        if (!driver.PostClickButton(page, 1009)) return false;
        HWND shown = driver.WaitForMessageBox("Tavelin");
        if (!shown) return false;
        box.caption = driver.GetText(shown);
        box.text = driver.GetMessageBoxText(shown);
        box.icon = driver.GetMessageBoxIcon(shown);
        // Asked before OK is pressed, while the box's handle is still valid.
        ownerless = ::GetWindow(shown, GW_OWNER) == nullptr;
        if (!driver.PressOk(shown) || !driver.WaitUntilGone(shown)) return false;
        // Released only once the box is gone, so the file stayed locked for the whole reload.
        hold.reset();
        after = ReadPage(driver, page);
        // Selecting the items one by one shows that the values survived the failed reload, not
        // just the names.
        for (int i = 0; i < static_cast<int>(after.items.size()); ++i) {
            if (!driver.SelectListItem(page, 1003, i)) return false;
            valuesAfter.push_back(driver.GetControlText(page, 1004));
        }
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(box.caption, "Tavelin");
    EXPECT_EQ(box.text, "Cannot read the file " + m_dir.File(optionstest::kMacroFile) + ".");
    EXPECT_STREQ(standin::ToString(box.icon), standin::ToString(standin::MessageBoxIcon::Error));
    EXPECT_TRUE(ownerless) << "the message box has an owner window; the add-in's error boxes have none";
    EXPECT_EQ(VisibleList(after.items), VisibleList(kNames));
    EXPECT_EQ(after.selection, LB_ERR);
    EXPECT_EQ(VisibleList(valuesAfter), VisibleList(kValues));
}

// A Macro.txt as long as a generated one can be: each name once, in an order
// that no sorting gives.
std::string ManyMacros(int count, std::vector<std::string>& names, std::vector<std::string>& values) {
    // Both vectors are output: names[i] and values[i] describe the definition on line i of the
    // generated part, whatever they held before.
    names.clear();
    values.clear();
    std::string text = "Generated.\r\n";
    for (int i = 0; i < count; ++i) {
        // 7919 is prime and does not divide 100000, so i from 0 to 99999 gives each number below
        // count once: 0, 7919, 15838 and so on, with i = 13 wrapping to 2947. The largest product,
        // 99999 * 7919 = 791892081, fits in an int; a much larger count would overflow, and a
        // multiple of 7919 would repeat names.
        const int n = (i * 7919) % count;
        names.push_back("$M" + std::to_string(n) + "$");
        // The value carries the position and not the number in the name, so item 99999 must show
        // "value 99999" whatever its name is.
        values.push_back("value " + std::to_string(i));
        text += "#@ " + names.back() + " = " + values.back() + " @#\r\n";
    }
    return text;
}

// The range that the list's vertical scroll bar lets the user move over.
int ScrollRangeItems(HWND page) {
    SCROLLINFO info = {};
    // GetScrollInfo needs the structure's size and the wanted fields set before the call.
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    // The -1 can't be mistaken for a range, since the test compares it with the item count.
    if (!::GetScrollInfo(::GetDlgItem(page, 1003), SB_VERT, &info)) return -1;
    // Both ends belong to the range, so 0 to 99999 stands for 100000 items.
    return info.nMax - info.nMin + 1;
}

TEST_F(ReloadMacroFileTest, ALargeFileFillsTheWholeListAndItsScrollBar) {
    const int kCount = 100000;
    std::vector<std::string> names, values;
    const std::string many = ManyMacros(kCount, names, values);
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    // Reading all of them back would take half a minute: a spread of them, the first and the last.
    std::vector<int> sampled;
    // Gives 0, 997 and so on up to 99700, which is 101 positions; the last item, 99999, is added
    // separately because the step misses it.
    for (int i = 0; i < kCount; i += 997) sampled.push_back(i);
    sampled.push_back(kCount - 1);

    PageView afterSmall;
    // The starting values differ from the expected ones, so a reading that was not taken can't
    // pass. That is why the selection starts at 0: the test expects LB_ERR.
    int countAfterLarge = -1, selectionAfterLarge = 0, scrollItems = -1;
    std::string valueAfterLarge, lastValue;
    std::vector<std::string> shown, expected;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string& why) {
        // Sets a selection and a value under the small file, to see that the large reload clears
        // the one and keeps the other.
        if (!driver.SelectListItem(page, 1003, 2)) return false;
        m_dir.Write(optionstest::kMacroFile, many);
        if (!driver.ClickButton(page, 1009)) return false;
        countAfterLarge = driver.GetListCount(page, 1003);
        for (int i : sampled) {
            shown.emplace_back();
            if (!driver.GetListItem(page, 1003, i, shown.back())) {
                why = "no list item " + std::to_string(i);
                return false;
            }
            // Added only after the item was read, so both vectors grow in step and can be compared
            // whole.
            expected.push_back(names[static_cast<size_t>(i)]);
        }
        // Selection, field and scroll range are read before the next SelectListItem, which changes
        // the first two.
        selectionAfterLarge = driver.GetListSelection(page, 1003);
        valueAfterLarge = driver.GetControlText(page, 1004);
        scrollItems = ScrollRangeItems(page);
        if (!driver.SelectListItem(page, 1003, kCount - 1)) return false;
        lastValue = driver.GetControlText(page, 1004);

        // Going back to the small file checks the shrinking direction as well: four names must be
        // left, with nothing remaining of the 100000.
        m_dir.Write(optionstest::kMacroFile, kMacros);
        if (!driver.ClickButton(page, 1009)) return false;
        afterSmall = ReadPage(driver, page);
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(countAfterLarge, kCount);
    EXPECT_EQ(shown, expected) << "the list is not the names in file order";
    EXPECT_EQ(selectionAfterLarge, LB_ERR);
    EXPECT_EQ(Visible(valueAfterLarge), Visible(kValues[2])) << "the field keeps the value shown before";
    // Left over from a fill with redrawing off, the scroll bar would cover the old list only.
    EXPECT_EQ(scrollItems, kCount);
    EXPECT_EQ(lastValue, values.back());
    EXPECT_EQ(VisibleList(afterSmall.items), VisibleList(kNames));
}

class CloseSheetTest : public COptionsTestBase, public ::testing::WithParamInterface<SheetClose> {};

TEST_P(CloseSheetTest, TypingIntoTheValueChangesNoMacroAndNoFile) {
    // Uses $AUTHOR$, a name from the macro file, and is kept in a variable because its bytes are
    // compared again after the sheet is closed.
    const std::string templates = "[FILE COMMENT]\r\n// $AUTHOR$\r\n[~FILE COMMENT]\r\n";
    m_dir.Write(optionstest::kMacroFile, kMacros);
    m_dir.Write(optionstest::kTemplateFile, templates);
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Listed after Connect, so files that the connection itself may create belong to the baseline
    // and are not blamed on the sheet.
    const std::vector<std::string> filesBefore = FileNames();

    std::string typed;
    auto failures = WithOptionsSheet(
        [&](CWindowDriver& driver, HWND sheet, HWND page, std::string&) {
            if (!driver.SelectListItem(page, 1003, 1)) return false;
            // The field holds "Editor Tools" at this point, and the typing has to make it
            // something else.
            if (!TypeIntoPage(driver, sheet, page, 1004, " and more")) return false;
            // Typed keys arrive with a delay. The result of the wait is not used: if the text
            // stays the same, typed equals kValues[1] and the ASSERT_NE below reports it.
            driver.WaitFor([&] { return driver.GetControlText(page, 1004) != kValues[1]; });
            typed = driver.GetControlText(page, 1004);
            return true;
        },
        GetParam());
    ASSERT_TRUE(failures.empty()) << Joined(failures);
    // Fatal, because without a changed field the checks that nothing was saved would prove
    // nothing.
    ASSERT_NE(typed, kValues[1]) << "the typing reached the field";

    EXPECT_EQ(Visible(ReadBytes(optionstest::kMacroFile)), Visible(kMacros));
    EXPECT_EQ(Visible(ReadBytes(optionstest::kTemplateFile)), Visible(templates));
    EXPECT_EQ(FileNames(), filesBefore);

    // The macros as the next sheet shows them.
    PageView again;
    std::vector<std::string> valuesAgain;
    // The second sheet runs on the same connection and is closed with OK by default, whichever way
    // the first one was left, so it shows the macros that the add-in holds in memory.
    failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string&) {
        again = ReadPage(driver, page);
        for (int i = 0; i < static_cast<int>(again.items.size()); ++i) {
            if (!driver.SelectListItem(page, 1003, i)) return false;
            valuesAgain.push_back(driver.GetControlText(page, 1004));
        }
        return true;
    });
    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(VisibleList(again.items), VisibleList(kNames));
    EXPECT_EQ(Visible(again.value), "") << "a new sheet starts with an empty field";
    // The second value must still be "Editor Tools", without the typed addition.
    EXPECT_EQ(VisibleList(valuesAgain), VisibleList(kValues));
}

// OK is among the ways on purpose: it too must save nothing.
INSTANTIATE_TEST_SUITE_P(AllWays, CloseSheetTest,
                         ::testing::Values(SheetClose::Ok, SheetClose::Cancel, SheetClose::CloseBox),
                         [](const ::testing::TestParamInfo<SheetClose>& info) {
                             // The texts from ToString can't serve here, because "the close box"
                             // contains blanks and a test name must not.
                             switch (info.param) {
                                 case SheetClose::Ok: return std::string("Ok");
                                 case SheetClose::Cancel: return std::string("Cancel");
                                 case SheetClose::CloseBox: return std::string("CloseBox");
                             }
                             return std::string("Other");
                         });
