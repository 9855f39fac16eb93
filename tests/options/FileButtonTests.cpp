// The page's file buttons: "Edit &File" (also Alt+F) and "Edit Comment
// Template" ask the IDE to open a file; "Reload Comment Template" makes the
// template store read its file again, which the next template menu shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COptionsTestBase.h"
#include "idestandin/CUiScript.h"

using optionstest::COptionsTestBase;
using optionstest::Joined;
using optionstest::PageLook;
using standin::CallRecord;
using standin::CWindowDriver;
using standin::MenuItem;

namespace {

// Two macros, so that the page's list has a second item for the reload test to select.
const char kMacros[] = "#@ $AUTHOR$ = A. Writer @#\r\n#@ $TEAM$ = Editor Tools @#\r\n";

// Only the two ANOTHER_TEMPL_ names show up in the template menu; the file comment is present but
// is not listed there.
const char kTemplates[] =
    "[FILE COMMENT]\r\n// file\r\n[~FILE COMMENT]\r\n"
    "[ANOTHER_TEMPL_One]/* one */[~ANOTHER_TEMPL_One]\r\n"
    "[ANOTHER_TEMPL_Two]/* two */[~ANOTHER_TEMPL_Two]\r\n";

// Drops "Two", adds two names, one of them with a blank, and moves "One" to the end. A menu built
// from the old templates, or from a mixture, cannot give the same list.
const char kRewrittenTemplates[] =
    "[FILE COMMENT]\r\n// file\r\n[~FILE COMMENT]\r\n"
    "[ANOTHER_TEMPL_Note]// note[~ANOTHER_TEMPL_Note]\r\n"
    "[ANOTHER_TEMPL_Review Remark]/* review */[~ANOTHER_TEMPL_Review Remark]\r\n"
    "[ANOTHER_TEMPL_One]/* one again */[~ANOTHER_TEMPL_One]\r\n";

// "Documents.Open(path, "Auto", false)" with the argument types the IDE expects.
std::string OpenCallText(const std::string& path) {
    // Quotes the path with the call log's own function, so the expected text follows the form in
    // which the log writes its arguments.
    return "Documents.Open(" + standin::CCallLog::Quote(path) + ", \"Auto\", false)";
}

std::vector<std::string> CallTexts(const std::vector<CallRecord>& calls) {
    std::vector<std::string> texts;
    for (const CallRecord& call : calls) texts.push_back(call.ToString());
    return texts;
}

// The argument types are compared next to the texts, so a call that reads right but passes an
// argument as another VARIANT type still fails.
std::vector<std::vector<VARTYPE>> CallTypes(const std::vector<CallRecord>& calls) {
    std::vector<std::vector<VARTYPE>> types;
    for (const CallRecord& call : calls) types.push_back(call.types);
    return types;
}

std::vector<std::string> ItemTexts(const std::vector<MenuItem>& items) {
    std::vector<std::string> texts;
    for (const MenuItem& item : items) texts.push_back(item.text);
    return texts;
}

// Everything of the page a user could tell apart, one line per control.
std::vector<std::string> Describe(const PageLook& look) {
    // Turns the page into lines, so that comparing two looks is one vector comparison and a
    // failure shows which control differs. Position, size and style count as well as the text.
    std::vector<std::string> lines;
    for (const standin::ControlInfo& c : look.controls) {
        lines.push_back(std::to_string(c.id) + " " + c.className + " \"" + c.text + "\" " +
                        (c.visible ? "visible " : "hidden ") + (c.enabled ? "enabled " : "disabled ") +
                        std::to_string(c.pixels.left) + "," + std::to_string(c.pixels.top) + "," +
                        std::to_string(c.pixels.right) + "," + std::to_string(c.pixels.bottom) + " style " +
                        std::to_string(c.style));
    }
    std::string items;
    // The brackets keep neighbouring items apart: "[a][b]" cannot be confused with one item "ab".
    for (const std::string& item : look.view.items) items += "[" + addintest::Visible(item) + "]";
    lines.push_back("items " + items + " selected " + std::to_string(look.view.selection) + " value [" +
                    addintest::Visible(look.view.value) + "]");
    return lines;
}

}  // namespace

class EditFileTest : public COptionsTestBase {};

TEST_F(EditFileTest, AsksTheIdeToOpenTheMacroFileByItsAbsolutePath) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    // The action runs on the UI script's thread, so it only notes what it sees; the assertions
    // follow on the test's thread.
    bool sheetStillShown = false;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND sheet, HWND page, std::string&) {
        if (!driver.ClickButton(page, 1007)) return false;
        // Must be read inside the action, since WithOptionsSheet closes the sheet as soon as the
        // action has returned.
        sheetStillShown = ::IsWindowVisible(sheet) != FALSE;
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    const std::vector<CallRecord> calls = OpenCalls();
    // Connected through "<dir>\.", the path is the one the file system resolved.
    EXPECT_EQ(CallTexts(calls), std::vector<std::string>{OpenCallText(m_dir.File("Macro.txt"))});
    // The path and "Auto" must arrive as BSTRs and the false as a VARIANT boolean; a 0 passed as
    // an integer would fail here.
    EXPECT_EQ(CallTypes(calls), (std::vector<std::vector<VARTYPE>>{{VT_BSTR, VT_BSTR, VT_BOOL}}));
    EXPECT_TRUE(sheetStillShown) << "the sheet stays open while the file is edited";
}

TEST_F(EditFileTest, AltFDoesTheSame) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    ASSERT_NO_FATAL_FAILURE(Connect());

    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND sheet, HWND, std::string& why) {
        // The sheet is brought to the foreground first, because typed keys go to the foreground
        // window and not to a given handle.
        if (!driver.MakeForeground(sheet) || !driver.PressAltKey('F')) return false;
        // A key press is handled some time after it was sent, so the action polls the call log.
        // Returning at once could close the sheet before the key took effect.
        if (!driver.WaitFor([&] { return !OpenCalls().empty(); })) {
            why = "Alt+F opened nothing";
            return false;
        }
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(CallTexts(OpenCalls()), std::vector<std::string>{OpenCallText(m_dir.File("Macro.txt"))});
}

TEST_F(EditFileTest, WithoutAMacroFileAtConnectionAsksForTheEmptyPath) {
    // Connects while the scratch folder has no macro file, which is the state this test depends
    // on.
    ASSERT_NO_FATAL_FAILURE(Connect());

    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string&) {
        // Written after connection: only a new connection would read it.
        m_dir.Write(optionstest::kMacroFile, kMacros);
        if (!driver.ClickButton(page, 1007)) return false;
        // Although the file exists by now, the path asked for stays empty, both directly and after
        // the button 1009. Two clicks on 1007 make the two calls expected below.
        return driver.ClickButton(page, 1009) && driver.ClickButton(page, 1007);
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(CallTexts(OpenCalls()), (std::vector<std::string>{OpenCallText(""), OpenCallText("")}));
}

// One row per way the store comes by its directory. The tail is what must follow the scratch
// folder in the path asked for.
struct TemplatePathCase {
    const char* name;
    bool templateFileAtConnection;
    const char* directoryTail;  // after the scratch folder
};

class EditCommentTemplateTest : public COptionsTestBase,
                                public ::testing::WithParamInterface<TemplatePathCase> {};

TEST_P(EditCommentTemplateTest, AsksTheIdeToOpenCommtempInTheStoreDirectory) {
    // Has to be written before Connect, because the store's directory depends on whether the file
    // is there at connection.
    if (GetParam().templateFileAtConnection) m_dir.Write(optionstest::kTemplateFile, kTemplates);
    ASSERT_NO_FATAL_FAILURE(Connect());

    auto failures = WithOptionsSheet(
        [&](CWindowDriver& driver, HWND, HWND page, std::string&) { return driver.ClickButton(page, 1010); });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    const std::vector<CallRecord> calls = OpenCalls();
    // With the file found the path is "<dir>\Commtemp.txt", without it "<dir>\.\Commtemp.txt". The
    // add-in spells the name "Commtemp.txt", unlike the file written here; Windows ignores the
    // case, but this comparison does not.
    const std::string path = m_dir.Path() + GetParam().directoryTail + "\\Commtemp.txt";
    EXPECT_EQ(CallTexts(calls), std::vector<std::string>{OpenCallText(path)});
    EXPECT_EQ(CallTypes(calls), (std::vector<std::vector<VARTYPE>>{{VT_BSTR, VT_BSTR, VT_BOOL}}));
}

// A found file gives the store its absolute directory; otherwise it keeps the
// add-in directory as it was given.
INSTANTIATE_TEST_SUITE_P(Directories, EditCommentTemplateTest,
                         ::testing::Values(TemplatePathCase{"FileFound", true, ""},
                                           TemplatePathCase{"FileNeverFound", false, "\\."}),
                         [](const ::testing::TestParamInfo<TemplatePathCase>& info) {
                             // Becomes the last part of the test's name, where googletest takes
                             // only letters, digits and underscores and no duplicates.
                             return info.param.name;
                         });

class ReloadCommentTemplateTest : public COptionsTestBase {
protected:
    // The names in the template menu, which is dismissed.
    std::vector<std::string> TemplateMenuNames() {
        std::vector<MenuItem> items;
        standin::CUiScript script;
        // The dismissal is queued before the command runs, since the menu has to be closed from
        // the script while the command is still in progress. The items are filled in then, so they
        // must outlive RunWhile.
        script.DismissMenu(&items);
        const auto failures = script.RunWhile([&] { m_ide->RunCommand("FormatCodeWithPreCondition"); });
        // EXPECT and not ASSERT, because ASSERT's bare return does not compile in a function that
        // returns a value.
        EXPECT_TRUE(failures.empty()) << Joined(failures);
        return ItemTexts(items);
    }

    void OpenSourceFile() {
        standin::StandInDocument document;
        document.name = "Parser.cpp";
        document.fullName = "C:\\Work\\Parser.cpp";
        document.text = "int x;\r\n";
        m_model->OpenDocument(document);
    }
};

TEST_F(ReloadCommentTemplateTest, PageStaysAsItWasAndTheNextMenuListsTheNewTemplates) {
    m_dir.Write(optionstest::kMacroFile, kMacros);
    m_dir.Write(optionstest::kTemplateFile, kTemplates);
    ASSERT_NO_FATAL_FAILURE(Connect());
    OpenSourceFile();
    // Fixes the starting point: without it, the list at the end would not prove that the reload
    // changed anything.
    ASSERT_EQ(TemplateMenuNames(), (std::vector<std::string>{"One", "Two"}));

    PageLook before, after;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string&) {
        // Selects an item first, so that a reload which reset the selection or emptied the value
        // field would show in the comparison.
        if (!driver.SelectListItem(page, 1003, 1)) return false;
        before = LookAt(driver, page);
        // The file changes while the sheet is open and after the first look, so the click on 1011
        // is what brings the new templates in.
        m_dir.Write(optionstest::kTemplateFile, kRewrittenTemplates);
        if (!driver.ClickButton(page, 1011)) return false;
        after = LookAt(driver, page);
        return true;
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(Describe(after), Describe(before));
    // A reload reads the file itself and must not ask the IDE to open it.
    EXPECT_TRUE(OpenCalls().empty());
    // The names come in the order of the rewritten file, and "Two" is gone: the new templates
    // replace the old ones and are not added to them.
    EXPECT_EQ(TemplateMenuNames(), (std::vector<std::string>{"Note", "Review Remark", "One"}));
}

TEST_F(ReloadCommentTemplateTest, UnreadableFileIsReportedAndTheTemplatesStay) {
    m_dir.Write(optionstest::kTemplateFile, kTemplates);
    ASSERT_NO_FATAL_FAILURE(Connect());
    OpenSourceFile();

    standin::MessageBoxSeen box;
    bool ownerless = false;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string& why) {
        // New content goes in before the file is held, as writing it afterwards would run into the
        // hold. It also makes the last check count: had the reload read the file after all, the
        // menu would list other names.
        m_dir.Write(optionstest::kTemplateFile, kRewrittenTemplates);
        // The handle lives until the action returns, so the file stays closed to the add-in for as
        // long as the message box is up.
        win::UniqueFile hold = optionstest::HoldExclusively(m_dir.File(optionstest::kTemplateFile));
        if (!hold) {
            why = "cannot hold CommTemp.txt";
            return false;
        }
        // Posts the click and does not wait for it: the handler stays inside the message box until
        // OK is pressed, and it is this action that presses it.
        if (!driver.PostClickButton(page, 1011)) return false;
        HWND shown = driver.WaitForMessageBox("Tavelin");
        if (!shown) return false;
        box.text = driver.GetMessageBoxText(shown);
        box.icon = driver.GetMessageBoxIcon(shown);
        // The owner can be asked for only while the box exists, so it is read before OK is
        // pressed.
        ownerless = ::GetWindow(shown, GW_OWNER) == nullptr;
        // Waits until the box has gone, because the sheet is closed right after the action.
        return driver.PressOk(shown) && driver.WaitUntilGone(shown);
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    EXPECT_EQ(box.text, "Cannot read the file " + m_dir.File("Commtemp.txt") + ".");
    // Compares the names of the icons, so a failure prints words and not numbers.
    EXPECT_STREQ(standin::ToString(box.icon), standin::ToString(standin::MessageBoxIcon::Error));
    EXPECT_TRUE(ownerless) << "the message box has an owner window; the add-in's error boxes have none";
    EXPECT_EQ(TemplateMenuNames(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(ReloadCommentTemplateTest, MalformedSettingsLineIsToldWithItsFileLineAndTemplate) {
    m_dir.Write(optionstest::kTemplateFile, kTemplates);
    ASSERT_NO_FATAL_FAILURE(Connect());
    OpenSourceFile();

    standin::MessageBoxSeen box;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string&) {
        m_dir.Write(optionstest::kTemplateFile,
                    "[ANOTHER_TEMPL_Licence]$SETTINGS date=%Y-%q$\r\n"
                    "// Copyright (c) $YEAR$\r\n"
                    "[~ANOTHER_TEMPL_Licence]\r\n");
        if (!driver.PostClickButton(page, 1011)) return false;
        HWND shown = driver.WaitForMessageBox("Tavelin");
        if (!shown) return false;
        box.text = driver.GetMessageBoxText(shown);
        box.icon = driver.GetMessageBoxIcon(shown);
        return driver.PressOk(shown) && driver.WaitUntilGone(shown);
    });

    ASSERT_TRUE(failures.empty()) << Joined(failures);
    // The box has an opening sentence, an empty line and then the fault with the file's full path,
    // line and template. The comparison is exact, down to the full stop at the end.
    EXPECT_EQ(box.text,
              "The comment templates were read again, but these cannot be used until they are mended:\n\n" +
                  m_dir.File("Commtemp.txt") +
                  ", line 1, in the template 'Licence': the date format '%Y-%q' has %q, which is none of %d, "
                  "%m, %Y, %y, %b and %%.");
    EXPECT_STREQ(standin::ToString(box.icon), standin::ToString(standin::MessageBoxIcon::Error));
    // The file was read: its template is in the menu, and is refused when it is used.
    EXPECT_EQ(TemplateMenuNames(), (std::vector<std::string>{"Licence"}));
}
