// The options sheet and its user macro page as built: the sheet's title, tab
// and buttons, and every control of the page, read from the real windows and
// from the dialog template compiled into TAVELIN.dll.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDialogResource.h"
#include "COptionsTestBase.h"
#include "resources/resource.h"

using optionstest::COptionsTestBase;
using optionstest::Joined;
using standin::ControlInfo;
using standin::CWindowDriver;

namespace {

struct ExpectedControl {
    int id;
    const char* className;
    const char* text;
    short x, y, cx, cy;
    DWORD style;  // without WS_CHILD | WS_VISIBLE, which every control has
};

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kFrame = SS_BLACKFRAME;

// In template order, which is also the tab order.
const ExpectedControl kControls[] = {
    {-1, "Button", "", 7, 7, 289, 190, BS_GROUPBOX},
    {1002, "Button", "Add New", 134, 54, 50, 14, kButton | WS_DISABLED},
    {1003, "ListBox", "", 13, 31, 105, 158,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {-1, "Static", "USER DEFINED MACROS :", 15, 18, 84, 8, SS_LEFT},
    {-1, "Static", "", 14, 27, 104, 1, kFrame},
    {-1, "Static", "VALUE :", 135, 17, 26, 8, SS_LEFT},
    {1004, "Edit", "", 134, 31, 155, 14, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {1005, "Button", "Update", 237, 52, 50, 14, kButton | WS_DISABLED},
    {1006, "Button", "Delete", 185, 70, 50, 14, kButton | WS_DISABLED},
    {-1, "Static", "", 134, 98, 153, 3, kFrame},
    {1007, "Button", "Edit &File", 135, 131, 50, 14, kButton},
    {1008, "Button", "Write New Setting In Macro File", 134, 105, 153, 14, kButton | WS_DISABLED},
    {-1, "Static", "", 134, 124, 153, 3, kFrame},
    {1009, "Button", "Reload File", 237, 130, 50, 14, kButton},
    {-1, "Button", "", 134, 146, 162, 51, BS_GROUPBOX},
    {1010, "Button", "Edit Comment Template", 140, 156, 83, 14, kButton},
    {1011, "Button", "Reload Comment Template", 140, 176, 96, 14, kButton},
};
constexpr size_t kControlCount = sizeof kControls / sizeof kControls[0];

// Edit and list box controls draw their border themselves and drop WS_BORDER
// from their window style; a list box shows WS_VSCROLL only while it can scroll.
constexpr DWORD kBitsControlsMove = WS_BORDER | WS_VSCROLL | WS_HSCROLL;

std::string Hex(DWORD value) {
    char text[16];
    wsprintfA(text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

std::string Describe(const ExpectedControl& control) {
    return std::to_string(control.id) + " " + control.className + " \"" + control.text + "\"";
}

// The text of the sheet's only tab.
std::string TabText(HWND sheet) {
    HWND tabs = ::FindWindowExA(sheet, nullptr, WC_TABCONTROLA, nullptr);
    if (!tabs) return "<no tab control>";
    char text[128] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    DWORD_PTR done = 0;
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
    if (!tabs || !::SendMessageTimeoutA(tabs, TCM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count))
        return -1;
    return static_cast<int>(count);
}

// As the dialog manager places a control: position and size are each
// converted, so a size never picks up the rounding of its position.
RECT ToPixels(HWND dialog, short x, short y, short cx, short cy) {
    RECT converted = {x, y, cx, cy};
    ::MapDialogRect(dialog, &converted);
    return RECT{converted.left, converted.top, converted.left + converted.right,
                converted.top + converted.bottom};
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
           "x" + std::to_string(r.bottom - r.top);
}

}  // namespace

class OptionsSheetTest : public COptionsTestBase {};

TEST_F(OptionsSheetTest, TitleTabAndButtonsWithNoDocumentOpen) {
    m_dir.Write(optionstest::kMacroFile, "#@ $A$ = 1 @#");
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_EQ(m_model->DocumentCount(), 0u);

    struct Seen {
        std::string title;
        HWND owner = reinterpret_cast<HWND>(1);
        int tabs = 0;
        std::string tabText;
        bool okShown = false, cancelShown = false, applyShown = false, applyEnabled = true;
    } seen;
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
    EXPECT_TRUE(m_model->EnableModelessCalls().empty());
    EXPECT_EQ(m_model->DocumentCount(), 0u);
}

TEST_F(OptionsSheetTest, PageControlsAsTheUserSeesThem) {
    ASSERT_NO_FATAL_FAILURE(Connect());

    std::vector<ControlInfo> controls;
    std::vector<RECT> expectedPixels;
    RECT pageClient = {}, expectedPage = {};
    std::string face;
    auto failures = WithOptionsSheet([&](CWindowDriver& driver, HWND, HWND page, std::string&) {
        controls = driver.ListControls(page);
        for (const ExpectedControl& c : kControls)
            expectedPixels.push_back(ToPixels(page, c.x, c.y, c.cx, c.cy));
        ::GetClientRect(page, &pageClient);
        expectedPage = ToPixels(page, 0, 0, 303, 204);
        DWORD_PTR font = 0;
        LOGFONTA logFont = {};
        if (::SendMessageTimeoutA(page, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, 5000, &font) && font &&
            ::GetObjectA(reinterpret_cast<HFONT>(font), sizeof logFont, &logFont)) {
            face = logFont.lfFaceName;
        }
        return true;
    });
    ASSERT_TRUE(failures.empty()) << Joined(failures);

    EXPECT_EQ(face, "Tahoma");
    EXPECT_EQ(RectText(pageClient), RectText(expectedPage)) << "303 x 204 dialog units";
    ASSERT_EQ(controls.size(), kControlCount);
    for (size_t i = 0; i < kControlCount; ++i) {
        const ExpectedControl& want = kControls[i];
        const ControlInfo& got = controls[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ": " + Describe(want));
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.className, want.className);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(RectText(got.pixels), RectText(expectedPixels[i]));
        EXPECT_TRUE(got.visible);
        EXPECT_EQ(got.enabled, (want.style & WS_DISABLED) == 0);
        EXPECT_EQ(Hex(got.style & ~kBitsControlsMove),
                  Hex((want.style | WS_CHILD | WS_VISIBLE) & ~kBitsControlsMove));
        if (want.style & WS_BORDER) {
            EXPECT_TRUE((got.style & WS_BORDER) || (got.exStyle & WS_EX_CLIENTEDGE)) << "drawn with a border";
        }
    }
}

TEST_F(OptionsSheetTest, PageTemplateInTheDll) {
    CDialogResource dialog;
    ASSERT_TRUE(dialog.Load(addintest::AddInModule(), IDD_USER_MACRO_PAGE,
                            MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)))
        << dialog.Error();

    EXPECT_EQ(Hex(dialog.style), Hex(DS_SETFONT | DS_CONTROL | WS_CHILD | WS_CAPTION));
    EXPECT_EQ(dialog.caption, "User Define Macros");
    EXPECT_EQ(dialog.cx, 303);
    EXPECT_EQ(dialog.cy, 204);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.typeface, "Tahoma");
    ASSERT_EQ(dialog.items.size(), kControlCount);
    for (size_t i = 0; i < kControlCount; ++i) {
        const ExpectedControl& want = kControls[i];
        const DialogItemTemplate& got = dialog.items[i];
        SCOPED_TRACE("control " + std::to_string(i + 1) + ": " + Describe(want));
        EXPECT_EQ(got.id, want.id);
        // Class names are not case-sensitive; the resource compiler spells them its own way.
        EXPECT_EQ(::lstrcmpiA(got.className.c_str(), want.className), 0)
            << got.className << " is not " << want.className;
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        EXPECT_EQ(Hex(got.style), Hex(want.style | WS_CHILD | WS_VISIBLE));
        EXPECT_EQ(Hex(got.exStyle), Hex(0));
    }
}
