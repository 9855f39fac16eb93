#pragma once
// Acts on real windows as a user would, from a thread other than the one that
// owns them (that thread sits in a modal loop meanwhile: a message box, a
// dialog, a pop-up menu, a property sheet). Every wait ends after a timeout,
// so that a window that never comes fails the caller instead of hanging it.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace standin {

// Which top-level window to look for.
struct WindowQuery {
    std::string className;  // empty: any class
    std::string title;      // compared exactly, when matchTitle is set
    bool matchTitle = false;
    bool anyProcess = false;  // false: windows of this process only
    bool visibleOnly = true;
    HWND exclude = nullptr;  // never matches (say, the dialog that was just closed)

    static WindowQuery Dialog(const std::string& title);  // "#32770" with that caption
    static WindowQuery AnyDialog();                       // any "#32770"
    static WindowQuery PopupMenu();                       // "#32768"
    WindowQuery& Excluding(HWND window) {
        exclude = window;
        return *this;
    }
    std::string Describe() const;
};

// A position and size in dialog units, as a dialog template gives them.
struct DialogRect {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const DialogRect& o) const { return x == o.x && y == o.y && cx == o.cx && cy == o.cy; }
};

struct ControlInfo {
    HWND window = nullptr;
    int id = 0;
    std::string className;  // as GetClassName reports it, e.g. "Button", "Edit"
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    bool enabled = false;
    bool visible = false;
    RECT pixels = {};    // in the dialog's client coordinates
    DialogRect units;    // the same, in the dialog's own dialog units
    SIZE textSize = {};  // the text as the control draws it (MeasureText)
    SIZE textRoom = {};  // the room the control gives it (TextRoom)
};

struct MenuItem {
    UINT id = 0;  // GetMenuItemID: 0 for a separator, (UINT)-1 for a submenu
    std::string text;
    UINT state = 0;  // GetMenuState flags (MF_GRAYED, MF_CHECKED, ...)
};

enum class MessageBoxIcon { None, Error, Warning, Information, Question, Other };
const char* ToString(MessageBoxIcon icon);

class CWindowDriver {
public:
    static constexpr DWORD kDefaultTimeoutMs = 10000;

    explicit CWindowDriver(DWORD timeoutMs = kDefaultTimeoutMs) : m_timeoutMs(timeoutMs) {}

    DWORD TimeoutMs() const { return m_timeoutMs; }
    void SetTimeoutMs(DWORD timeoutMs) { m_timeoutMs = timeoutMs; }
    // When the flag turns true, pending waits look once more and then give up.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_cancel = cancel; }

    // The last failure, in words, for a test's message.
    const std::string& LastError() const { return m_lastError; }

    // ---- Waiting ---------------------------------------------------------
    // Polls condition until it holds; false after the timeout.
    bool WaitFor(const std::function<bool()>& condition) const;
    bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) const;

    HWND FindWindowNow(const WindowQuery& query) const;
    std::vector<HWND> FindWindowsNow(const WindowQuery& query) const;
    // The first matching window, or null after the timeout.
    HWND WaitForWindow(const WindowQuery& query) const;
    HWND WaitForDialog(const std::string& title) const { return WaitForWindow(WindowQuery::Dialog(title)); }
    // A message box is a dialog with the caption as its title and its text in static 0xFFFF.
    HWND WaitForMessageBox(const std::string& caption) const;
    HWND WaitForPopupMenu() const { return WaitForWindow(WindowQuery::PopupMenu()); }
    // True once the window is destroyed or hidden.
    bool WaitUntilGone(HWND window) const;
    bool WaitForControlText(HWND dialog, int id, const std::string& expected) const;

    // ---- Reading ---------------------------------------------------------
    std::string GetText(HWND window) const;  // WM_GETTEXT
    std::string GetControlText(HWND dialog, int id) const;
    std::string GetMessageBoxText(HWND box) const;
    MessageBoxIcon GetMessageBoxIcon(HWND box) const;
    static std::string GetClass(HWND window);
    // The window with the keyboard focus in the thread that owns window.
    static HWND GetFocus(HWND window);
    static bool IsThisProcess(HWND window);

    // ---- Acting on controls (messages; no keyboard focus needed) ----------
    bool SetEditText(HWND dialog, int id, const std::string& text) const;  // WM_SETTEXT
    // BM_CLICK, returning once the dialog has handled it. A button whose
    // handler opens a modal window would block that long: use PostClickButton.
    bool ClickButton(HWND dialog, int id) const;
    bool PostClickButton(HWND dialog, int id) const;
    bool PressOk(HWND dialog) const;      // posts WM_COMMAND IDOK
    bool PressCancel(HWND dialog) const;  // posts WM_COMMAND IDCANCEL
    bool Close(HWND window) const;        // posts WM_CLOSE
    bool SystemClose(HWND window) const;  // posts WM_SYSCOMMAND SC_CLOSE (the close box)
    bool SelectListItem(HWND dialog, int id,
                        int index) const;             // LB_SETCURSEL + LBN_SELCHANGE, as a click does
    int GetListCount(HWND dialog, int id) const;      // -1 on failure
    int GetListSelection(HWND dialog, int id) const;  // LB_ERR (-1) when none
    std::vector<std::string> GetListItems(HWND dialog, int id) const;
    // Item index (from 0); false when there is none.
    bool GetListItem(HWND dialog, int id, int index, std::string& text) const;

    // ---- Keyboard (SendInput to the foreground window's thread) ----------
    // Makes the window the foreground window and waits until it is.
    bool MakeForeground(HWND window) const;
    bool PressKey(WORD virtualKey) const;
    // The key with Alt held down, as for a control's mnemonic.
    bool PressAltKey(WORD virtualKey) const;
    bool TypeText(const std::string& text) const;
    // Foreground first, then the keys.
    bool PressKeyIn(HWND window, WORD virtualKey) const;
    bool TypeTextIn(HWND window, const std::string& text) const;
    // Gives the control the focus (the focus moves within its thread) and types.
    bool TypeIntoControl(HWND dialog, int id, const std::string& text) const;

    // ---- Pop-up menus ----------------------------------------------------
    HMENU GetPopupMenuHandle(HWND menuWindow) const;  // MN_GETHMENU
    static std::vector<MenuItem> ReadMenuItems(HMENU menu);
    std::vector<MenuItem> ReadPopupMenu(HWND menuWindow) const;
    // VK_DOWN (index + 1) times, then VK_RETURN; true once the menu has gone.
    bool ChooseMenuItem(HWND menuWindow, int index) const;
    // VK_ESCAPE; true once the menu has gone.
    bool DismissMenu(HWND menuWindow) const;

    // ---- Property sheets -------------------------------------------------
    // The page shown now (PSM_GETCURRENTPAGEHWND), else the sheet's first child dialog.
    HWND GetPropertySheetPage(HWND sheet) const;
    HWND WaitForPropertySheetPage(HWND sheet) const;

    // ---- Dialog layout ---------------------------------------------------
    // The dialog's direct children in Z order, which for a dialog made from a
    // template is the template's order and so the tab order.
    std::vector<ControlInfo> ListControls(HWND dialog) const;
    // Pixels in the dialog's client area to its dialog units (MapDialogRect, inverted).
    static DialogRect ToDialogUnits(HWND dialog, const RECT& pixels);
    // The control's text on one line in the control's own font, in pixels; an
    // & marks the mnemonic and takes no room, as in the control itself.
    SIZE MeasureText(HWND control) const;
    // The room a control gives its text: its client area, less the edge and
    // the focus frame that a push button draws inside it.
    static SIZE TextRoom(HWND control);

private:
    bool Fail(const std::string& message) const;
    bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) const;
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    HWND Control(HWND dialog, int id) const;

    DWORD m_timeoutMs;
    const std::atomic<bool>* m_cancel = nullptr;
    mutable std::string m_lastError;
};

}  // namespace standin
