#pragma once
// The add-in connected to the IDE stand-in with a scratch folder as its
// directory, and the options sheet run as the user runs it: the command
// "AnnotronOption" on this thread, the user's actions on the UI script's
// thread. Assertions stay on this thread; the actions only record what they see.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AddinTestSupport.h"
#include "idestandin/CStandInIde.h"
#include "idestandin/CStandInModel.h"
#include "idestandin/CWindowDriver.h"
#include "win/Scoped.h"

namespace optionstest {

constexpr const char* kSheetTitle = "Annotron Options";
constexpr const char* kMacroFile = "Macro.txt";
constexpr const char* kTemplateFile = "CommTemp.txt";

// How the user leaves the sheet.
enum class SheetClose { Ok, Cancel, CloseBox };
const char* ToString(SheetClose how);

// What the user macro page shows.
struct PageView {
    std::vector<std::string> items;
    int selection = LB_ERR;
    std::string value;  // field 1004
};

// The page as the user sees it: every control and what the list and field show.
struct PageLook {
    std::vector<standin::ControlInfo> controls;
    PageView view;
};

class COptionsTestBase : public ::testing::Test {
protected:
    // act returns false with why set when it could not go on; the sheet is
    // closed afterwards in any case.
    using SheetAction =
        std::function<bool(standin::CWindowDriver& driver, HWND sheet, HWND page, std::string& why)>;

    void SetUp() override;
    void TearDown() override;

    // A first connection whose "FileName" names the DLL in the scratch folder
    // through a "." component, so only the file system's resolution gives the
    // plain absolute path.
    void Connect();
    std::string ConnectedDirectory() const { return m_dir.Path() + "\\."; }

    // Runs the options command with act on the shown sheet, then closes the
    // sheet with how. Returns the UI script's failures; m_commandResult is the
    // command's result.
    std::vector<std::string> WithOptionsSheet(const SheetAction& act, SheetClose how = SheetClose::Ok);

    // Moves the keyboard focus to a control of the page and types, as the user
    // does after clicking into it; the sheet is the foreground window.
    static bool TypeIntoPage(const standin::CWindowDriver& driver, HWND sheet, HWND page, int id,
                             const std::string& text);

    static PageView ReadPage(const standin::CWindowDriver& driver, HWND page);
    static PageLook LookAt(const standin::CWindowDriver& driver, HWND page);

    // The Documents.Open calls the add-in made so far.
    std::vector<standin::CallRecord> OpenCalls() const;

    std::string ReadBytes(const std::string& name) const;
    std::vector<std::string> FileNames() const;

    CTempDirectory m_dir;
    std::shared_ptr<standin::CStandInModel> m_model;
    std::unique_ptr<standin::CStandInIde> m_ide;
    HRESULT m_commandResult = E_FAIL;

private:
    bool m_comInitialised = false;
};

// Opens a file for reading without sharing, as another program might hold
// it, so that the add-in's own open fails; invalid when the file cannot be opened.
win::UniqueFile HoldExclusively(const std::string& path);

// One line per entry, for failure messages.
std::string Joined(const std::vector<std::string>& lines);

}  // namespace optionstest
