/*
 * Finds windows, reads their controls and plays user input into them from a thread that need not
 * own them. Waiting methods poll a condition through WaitFor, which ends on success, on the time
 * limit or on the cancel flag. Messages go through Send, which waits for an answer within the
 * limit, or Post, which does not wait; key presses go through SendInput to whatever window has the
 * keyboard, so the target must be brought to the front first. A failure is kept by Fail as the
 * last error, and the caller gets false, null or an empty value.
 */
#include "idestandin/CWindowDriver.h"

#include <prsht.h>

#include <cstdio>

#include "win/AnsiText.h"

namespace standin {

namespace {

constexpr DWORD kPollMs = 15;
constexpr int kMessageBoxTextId = 0xFFFF;

std::string HandleText(HWND window) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(window));
    return text;
}

// A window's own caption, read without sending it a message, so that matching
// titles never waits on the thread that owns the window.
std::string CaptionOf(HWND window) {
    wchar_t text[512];
    int length = ::InternalGetWindowText(window, text, static_cast<int>(sizeof text / sizeof text[0]));
    return length > 0 ? win::ToAnsi(text, length) : std::string();
}

// The arrow and editing keys share their scan codes with the numeric keypad; the extended flag is
// what marks them as the separate keys.
bool IsExtendedKey(WORD vk) {
    switch (vk) {
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE: return true;
        default: return false;
    }
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, 0 /* MAPVK_VK_TO_VSC */));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// A window's display context, given back to the window at the end.
class CWindowDc {
public:
    explicit CWindowDc(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    ~CWindowDc() {
        if (m_dc) ::ReleaseDC(m_window, m_dc);
    }
    CWindowDc(const CWindowDc&) = delete;
    CWindowDc& operator=(const CWindowDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// With KEYEVENTF_UNICODE the character travels in wScan and wVk stays 0, so the result does not
// depend on the keyboard layout.
INPUT CharInput(wchar_t ch, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = ch;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// What CollectMatching needs, passed through the LPARAM of EnumWindows. The pointers are borrowed;
// that is enough because EnumWindows returns only after the last callback.
struct EnumContext {
    const WindowQuery* query;
    std::vector<HWND>* found;
};

bool Matches(HWND window, const WindowQuery& query) {
    if (window == query.exclude) return false;
    if (query.visibleOnly && !::IsWindowVisible(window)) return false;
    if (!query.anyProcess && !CWindowDriver::IsThisProcess(window)) return false;
    // An empty class name matches every class. An empty title can be a real condition, so
    // matchTitle says whether it counts.
    if (!query.className.empty() && CWindowDriver::GetClass(window) != query.className) return false;
    if (query.matchTitle && CaptionOf(window) != query.title) return false;
    return true;
}

BOOL CALLBACK CollectMatching(HWND window, LPARAM param) {
    auto* context = reinterpret_cast<EnumContext*>(param);
    if (Matches(window, *context->query)) context->found->push_back(window);
    return TRUE;
}

// The smallest n with MulDiv(n, base, divisor) == pixels, searched around
// the plain quotient; MapDialogRect rounds, so the quotient can be off by one.
int PixelsToUnits(int pixels, int base, int divisor) {
    if (base <= 0) return pixels;
    const int guess = ::MulDiv(pixels, divisor, base);
    // With base 7 and divisor 4, 16 pixels give the guess 9, and 9 * 7 / 4 = 15.75 rounds back to
    // 16, so 9 is returned at once. With base 6, 10 pixels guess 7, but 5 to 9 map to 8, 9, 11, 12
    // and 14: none is 10, and the guess stands.
    for (int delta = 0; delta <= 2; ++delta) {
        if (::MulDiv(guess - delta, base, divisor) == pixels) return guess - delta;
        if (::MulDiv(guess + delta, base, divisor) == pixels) return guess + delta;
    }
    return guess;
}

}  // namespace

const char* ToString(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::None: return "none";
        case MessageBoxIcon::Error: return "error";
        case MessageBoxIcon::Warning: return "warning";
        case MessageBoxIcon::Information: return "information";
        case MessageBoxIcon::Question: return "question";
        case MessageBoxIcon::Other: return "other";
    }
    return "?";
}

// Message boxes have the class of dialogs, so this query finds them as well.
WindowQuery WindowQuery::Dialog(const std::string& title) {
    WindowQuery query;
    query.className = "#32770";
    query.title = title;
    query.matchTitle = true;
    return query;
}

WindowQuery WindowQuery::AnyDialog() {
    WindowQuery query;
    query.className = "#32770";
    return query;
}

WindowQuery WindowQuery::PopupMenu() {
    WindowQuery query;
    query.className = "#32768";
    return query;
}

// With visibleOnly set and anyProcess clear, a query for the dialog Setup reads: a visible
// '#32770' window titled 'Setup' of this process.
std::string WindowQuery::Describe() const {
    std::string text = visibleOnly ? "a visible " : "a ";
    text += className.empty() ? "window" : "'" + className + "' window";
    if (matchTitle) text += " titled '" + title + "'";
    if (!anyProcess) text += " of this process";
    return text;
}

// Returns false so that a bool method can end with return Fail(...). A later success does not
// clear the message, so it means something only after a failed call.
bool CWindowDriver::Fail(const std::string& message) const {
    m_lastError = message;
    return false;
}

bool CWindowDriver::WaitFor(const std::function<bool()>& condition) const {
    return WaitFor(condition, m_timeoutMs);
}

bool CWindowDriver::WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) const {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (condition()) return true;
        // One last look once the cancel flag is set, because the condition may have come true just
        // before it.
        if (m_cancel && m_cancel->load()) return condition();
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32 ms. The condition is tested before the time, so a limit of 0 still tests it
        // once.
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::Sleep(kPollMs);
    }
}

std::vector<HWND> CWindowDriver::FindWindowsNow(const WindowQuery& query) const {
    std::vector<HWND> found;
    EnumContext context{&query, &found};
    ::EnumWindows(CollectMatching, reinterpret_cast<LPARAM>(&context));
    return found;
}

HWND CWindowDriver::FindWindowNow(const WindowQuery& query) const {
    std::vector<HWND> found = FindWindowsNow(query);
    return found.empty() ? nullptr : found.front();
}

HWND CWindowDriver::WaitForWindow(const WindowQuery& query) const {
    HWND window = nullptr;
    if (WaitFor([&] { return (window = FindWindowNow(query)) != nullptr; })) return window;
    Fail("no " + query.Describe() + " within " + std::to_string(m_timeoutMs) + " ms");
    return nullptr;
}

HWND CWindowDriver::WaitForMessageBox(const std::string& caption) const {
    const WindowQuery query = WindowQuery::Dialog(caption);
    HWND box = nullptr;
    // The text control is in place once the box is shown.
    if (WaitFor([&] {
            box = FindWindowNow(query);
            return box && ::GetDlgItem(box, kMessageBoxTextId);
        })) {
        return box;
    }
    Fail("no message box titled '" + caption + "' within " + std::to_string(m_timeoutMs) + " ms");
    return nullptr;
}

bool CWindowDriver::WaitUntilGone(HWND window) const {
    if (WaitFor([&] { return !::IsWindow(window) || !::IsWindowVisible(window); })) return true;
    return Fail("window " + HandleText(window) + " ('" + CaptionOf(window) + "') still shown after " +
                std::to_string(m_timeoutMs) + " ms");
}

bool CWindowDriver::WaitForControlText(HWND dialog, int id, const std::string& expected) const {
    std::string seen;
    if (WaitFor([&] { return (seen = GetControlText(dialog, id)) == expected; })) return true;
    return Fail("control " + std::to_string(id) + " shows '" + seen + "', not '" + expected + "'");
}

bool CWindowDriver::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) const {
    DWORD_PTR ignored = 0;
    // A plain SendMessage would block for as long as the owner of the window is busy. Here the
    // wait ends at m_timeoutMs, or sooner if the system finds the thread hung; zero means that no
    // answer came.
    if (::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, m_timeoutMs,
                              result ? result : &ignored)) {
        return true;
    }
    return Fail("message " + std::to_string(message) + " to window " + HandleText(window) +
                " not handled within " + std::to_string(m_timeoutMs) + " ms");
}

bool CWindowDriver::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    if (::PostMessageA(window, message, wParam, lParam)) return true;
    return Fail("cannot post message " + std::to_string(message) + " to window " + HandleText(window));
}

HWND CWindowDriver::Control(HWND dialog, int id) const {
    HWND control = dialog ? ::GetDlgItem(dialog, id) : nullptr;
    if (!control) Fail("no control " + std::to_string(id) + " in window " + HandleText(dialog));
    return control;
}

std::string CWindowDriver::GetText(HWND window) const {
    DWORD_PTR length = 0;
    if (!window || !Send(window, WM_GETTEXTLENGTH, 0, 0, &length)) return std::string();
    // The text can change between the two messages. WM_GETTEXT writes at most buffer.size()
    // characters with the terminator, and copied is cut to length + 1, so the string never runs
    // past the buffer: for length 5 the buffer has 7 bytes and at most 6 are taken.
    std::vector<char> buffer(length + 2, '\0');
    DWORD_PTR copied = 0;
    if (!Send(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), &copied)) {
        return std::string();
    }
    if (copied > length + 1) copied = length + 1;
    return std::string(buffer.data(), copied);
}

std::string CWindowDriver::GetControlText(HWND dialog, int id) const {
    HWND control = Control(dialog, id);
    return control ? GetText(control) : std::string();
}

std::string CWindowDriver::GetMessageBoxText(HWND box) const {
    return GetControlText(box, kMessageBoxTextId);
}

MessageBoxIcon CWindowDriver::GetMessageBoxIcon(HWND box) const {
    struct Known {
        LPCSTR resource;
        MessageBoxIcon icon;
    };
    static const Known known[] = {
        {IDI_HAND, MessageBoxIcon::Error},
        {IDI_EXCLAMATION, MessageBoxIcon::Warning},
        {IDI_ASTERISK, MessageBoxIcon::Information},
        {IDI_QUESTION, MessageBoxIcon::Question},
    };
    // Only the first static control of the icon type that has an icon decides. An icon that is
    // none of the four system ones gives Other, a box without one None.
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (GetClass(child) != "Static") continue;
        if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        DWORD_PTR shown = 0;
        if (!Send(child, STM_GETICON, 0, 0, &shown) || !shown) continue;
        // The system's icons are shared: the box shows the very handle LoadIcon gives.
        for (const Known& k : known) {
            if (reinterpret_cast<HICON>(shown) == ::LoadIconA(nullptr, k.resource)) return k.icon;
        }
        return MessageBoxIcon::Other;
    }
    return MessageBoxIcon::None;
}

std::string CWindowDriver::GetClass(HWND window) {
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

bool CWindowDriver::IsThisProcess(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId();
}

bool CWindowDriver::SetEditText(HWND dialog, int id, const std::string& text) const {
    HWND control = Control(dialog, id);
    if (!control) return false;
    DWORD_PTR done = 0;
    if (!Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &done)) return false;
    return done ? true : Fail("control " + std::to_string(id) + " refused WM_SETTEXT");
}

bool CWindowDriver::ClickButton(HWND dialog, int id) const {
    HWND button = Control(dialog, id);
    // The sent click returns after the button's handler has run. A handler that opens a modal
    // window keeps it waiting until the limit; PostClickButton does not wait.
    return button && Send(button, BM_CLICK, 0, 0, nullptr);
}

bool CWindowDriver::PostClickButton(HWND dialog, int id) const {
    HWND button = Control(dialog, id);
    return button && Post(button, BM_CLICK, 0, 0);
}

bool CWindowDriver::PressOk(HWND dialog) const {
    return Post(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

bool CWindowDriver::PressCancel(HWND dialog) const {
    return Post(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

bool CWindowDriver::Close(HWND window) const { return Post(window, WM_CLOSE, 0, 0); }

bool CWindowDriver::SystemClose(HWND window) const { return Post(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

bool CWindowDriver::SelectListItem(HWND dialog, int id, int index) const {
    HWND list = Control(dialog, id);
    if (!list) return false;
    DWORD_PTR result = 0;
    if (!Send(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0, &result)) return false;
    // LB_SETCURSEL answers with the new index, or LB_ERR (-1) if there is no such item. An index
    // of -1 clears the selection and also answers -1, so it passes.
    if (static_cast<int>(result) != index) {
        return Fail("list " + std::to_string(id) + " has no item " + std::to_string(index));
    }
    // LB_SETCURSEL does not notify; a click would.
    return Send(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list), nullptr);
}

int CWindowDriver::GetListCount(HWND dialog, int id) const {
    HWND list = Control(dialog, id);
    DWORD_PTR count = 0;
    // A failure gives -1, as LB_ERR does, so the loop in GetListItems does not run and the list
    // comes back empty.
    if (!list || !Send(list, LB_GETCOUNT, 0, 0, &count)) return -1;
    return static_cast<int>(count);
}

int CWindowDriver::GetListSelection(HWND dialog, int id) const {
    HWND list = Control(dialog, id);
    DWORD_PTR selected = 0;
    if (!list || !Send(list, LB_GETCURSEL, 0, 0, &selected)) return LB_ERR;
    return static_cast<int>(selected);
}

std::vector<std::string> CWindowDriver::GetListItems(HWND dialog, int id) const {
    std::vector<std::string> items;
    const int count = GetListCount(dialog, id);
    std::string text;
    for (int i = 0; i < count && GetListItem(dialog, id, i, text); ++i) items.push_back(text);
    return items;
}

bool CWindowDriver::GetListItem(HWND dialog, int id, int index, std::string& text) const {
    HWND list = Control(dialog, id);
    DWORD_PTR length = 0;
    // LB_ERR marks an index outside the list. text is assigned only at the end, so on failure it
    // keeps its old value.
    if (!list || !Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0, &length) ||
        static_cast<int>(length) == LB_ERR) {
        return false;
    }
    std::vector<char> buffer(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!Send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()),
              &copied) ||
        static_cast<int>(copied) == LB_ERR) {
        return false;
    }
    text.assign(buffer.data(), length);
    return true;
}

bool CWindowDriver::MakeForeground(HWND window) const {
    if (!::IsWindow(window)) return Fail("no window " + HandleText(window) + " to bring to the front");
    if (WaitFor([&] {
            // Asking does not prove success: the system may refuse or take its time. So the
            // request returns false and the next poll checks the result.
            if (::GetForegroundWindow() == window) return true;
            ::SetForegroundWindow(window);
            return false;
        })) {
        return true;
    }
    return Fail("window " + HandleText(window) + " ('" + CaptionOf(window) +
                "') did not become the foreground window");
}

bool CWindowDriver::PressKey(WORD virtualKey) const {
    // Both events go in one call, so no other input can come between press and release. The key
    // goes to the window with the keyboard focus, not to one named here.
    INPUT inputs[] = {KeyInput(virtualKey, false), KeyInput(virtualKey, true)};
    if (::SendInput(2, inputs, sizeof(INPUT)) == 2) return true;
    return Fail("SendInput refused key " + std::to_string(virtualKey));
}

bool CWindowDriver::PressAltKey(WORD virtualKey) const {
    // Alt goes down first and up last, so the key is pressed while Alt is held.
    INPUT inputs[] = {KeyInput(VK_MENU, false), KeyInput(virtualKey, false), KeyInput(virtualKey, true),
                      KeyInput(VK_MENU, true)};
    if (::SendInput(4, inputs, sizeof(INPUT)) == 4) return true;
    return Fail("SendInput refused Alt with key " + std::to_string(virtualKey));
}

bool CWindowDriver::TypeText(const std::string& text) const {
    if (text.empty()) return true;
    const std::wstring wide = win::ToWide(text);
    std::vector<INPUT> inputs;
    // A press and a release for each UTF-16 unit: "ab" makes 4 events, and sent must reach 4.
    for (wchar_t ch : wide) {
        inputs.push_back(CharInput(ch, false));
        inputs.push_back(CharInput(ch, true));
    }
    const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent == inputs.size()) return true;
    return Fail("SendInput took " + std::to_string(sent) + " of " + std::to_string(inputs.size()) +
                " key events");
}

bool CWindowDriver::PressKeyIn(HWND window, WORD virtualKey) const {
    return MakeForeground(window) && PressKey(virtualKey);
}

bool CWindowDriver::TypeTextIn(HWND window, const std::string& text) const {
    return MakeForeground(window) && TypeText(text);
}

bool CWindowDriver::TypeIntoControl(HWND dialog, int id, const std::string& text) const {
    HWND control = Control(dialog, id);
    if (!control || !MakeForeground(dialog)) return false;
    // SetFocus works only within the owning thread; the dialog moves its own focus.
    if (!Send(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE, nullptr)) return false;
    // The dialog must have handled the focus change before typing starts, so that message is sent
    // and not posted.
    return TypeText(text);
}

HMENU CWindowDriver::GetPopupMenuHandle(HWND menuWindow) const {
    DWORD_PTR menu = 0;
    if (!Send(menuWindow, MN_GETHMENU, 0, 0, &menu)) return nullptr;
    if (!menu) Fail("the menu window " + HandleText(menuWindow) + " gave no menu");
    return reinterpret_cast<HMENU>(menu);
}

std::vector<MenuItem> CWindowDriver::ReadMenuItems(HMENU menu) {
    std::vector<MenuItem> items;
    // A null menu counts 0 items and a failed count is -1; either way the loop does not run.
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        MenuItem item;
        // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu, so the id
        // does not identify every item.
        item.id = ::GetMenuItemID(menu, i);
        char text[512] = {};
        int length = ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        item.text.assign(text, length > 0 ? static_cast<size_t>(length) : 0);
        item.state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        items.push_back(item);
    }
    return items;
}

std::vector<MenuItem> CWindowDriver::ReadPopupMenu(HWND menuWindow) const {
    return ReadMenuItems(GetPopupMenuHandle(menuWindow));
}

bool CWindowDriver::ChooseMenuItem(HWND menuWindow, int index) const {
    // Item 2 takes three Downs and one Enter; a negative index would send a bare Enter.
    if (index < 0) return Fail("no menu item " + std::to_string(index));
    // No item is highlighted when a tracked menu opens: the first VK_DOWN selects item 0.
    for (int i = 0; i <= index; ++i) {
        if (!PressKey(VK_DOWN)) return false;
    }
    if (!PressKey(VK_RETURN)) return false;
    return WaitUntilGone(menuWindow);
}

bool CWindowDriver::DismissMenu(HWND menuWindow) const {
    return PressKey(VK_ESCAPE) && WaitUntilGone(menuWindow);
}

HWND CWindowDriver::GetPropertySheetPage(HWND sheet) const {
    DWORD_PTR page = 0;
    // The sheet's own answer is preferred. Without one, the first child of the dialog class is
    // taken, since pages are dialogs too.
    if (Send(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, &page) && page) return reinterpret_cast<HWND>(page);
    for (HWND child = ::GetWindow(sheet, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (GetClass(child) == "#32770") return child;
    }
    return nullptr;
}

HWND CWindowDriver::WaitForPropertySheetPage(HWND sheet) const {
    HWND page = nullptr;
    if (WaitFor([&] { return (page = GetPropertySheetPage(sheet)) != nullptr; })) return page;
    Fail("the property sheet " + HandleText(sheet) + " shows no page");
    return nullptr;
}

DialogRect CWindowDriver::ToDialogUnits(HWND dialog, const RECT& pixels) {
    // MapDialogRect turns 4 horizontal and 8 vertical units into one base unit each. If it fails,
    // the base stays 4 and 8, and the units equal the pixels.
    RECT base = {0, 0, 4, 8};
    ::MapDialogRect(dialog, &base);  // right: horizontal base units, bottom: vertical
    DialogRect units;
    units.x = PixelsToUnits(pixels.left, base.right, 4);
    units.y = PixelsToUnits(pixels.top, base.bottom, 8);
    // Width and height are converted as lengths, not as differences of converted edges, because
    // each conversion rounds.
    units.cx = PixelsToUnits(pixels.right - pixels.left, base.right, 4);
    units.cy = PixelsToUnits(pixels.bottom - pixels.top, base.bottom, 8);
    return units;
}

std::vector<ControlInfo> CWindowDriver::ListControls(HWND dialog) const {
    std::vector<ControlInfo> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ControlInfo info;
        info.window = child;
        info.id = ::GetDlgCtrlID(child);
        info.className = GetClass(child);
        info.text = GetText(child);
        info.style = static_cast<DWORD>(::GetWindowLongA(child, GWL_STYLE));
        info.exStyle = static_cast<DWORD>(::GetWindowLongA(child, GWL_EXSTYLE));
        info.enabled = ::IsWindowEnabled(child) != FALSE;
        // The control's own style is read because IsWindowVisible would also be false whenever a
        // parent is hidden.
        info.visible = (info.style & WS_VISIBLE) != 0;
        ::GetWindowRect(child, &info.pixels);
        ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&info.pixels), 2);
        // pixels is now relative to the dialog's client area; MapWindowPoints treated the
        // rectangle as two points. The units need this origin.
        info.units = ToDialogUnits(dialog, info.pixels);
        info.textSize = MeasureText(child);
        info.textRoom = TextRoom(child);
        controls.push_back(info);
    }
    return controls;
}

HWND CWindowDriver::GetFocus(HWND window) {
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless cbSize is set. It is used because the plain GetFocus sees only
    // the calling thread's own focus.
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

SIZE CWindowDriver::MeasureText(HWND control) const {
    SIZE size = {0, 0};
    DWORD_PTR font = 0;
    if (!control || !Send(control, WM_GETFONT, 0, 0, &font)) return size;
    const std::string text = GetText(control);
    CWindowDc dc(control);
    if (!dc.Get()) return size;
    // A control without a font of its own draws in the system font, which a fresh context has.
    HGDIOBJ previous = font ? ::SelectObject(dc.Get(), reinterpret_cast<HFONT>(font)) : nullptr;
    // DT_CALCRECT only measures. Without DT_NOPREFIX an ampersand marks a shortcut and takes no
    // room, so &OK measures like OK.
    RECT extent = {0, 0, 0, 0};
    ::DrawTextA(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE);
    // Put back before the context is released; the font belongs to the control and must not be
    // deleted here.
    if (previous) ::SelectObject(dc.Get(), previous);
    size.cx = extent.right - extent.left;
    size.cy = extent.bottom - extent.top;
    return size;
}

SIZE CWindowDriver::TextRoom(HWND control) {
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(control, &client);
    SIZE room = {client.right - client.left, client.bottom - client.top};
    const DWORD kind = static_cast<DWORD>(::GetWindowLongA(control, GWL_STYLE)) & BS_TYPEMASK;
    // The low style bits mean a button type only for buttons: BS_PUSHBUTTON is 0, so other classes
    // would match by chance without the class test.
    if (GetClass(control) == "Button" && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
        // An edge of 2 pixels costs 2 * (2 + 1) = 6, so a client width of 75 leaves 69.
        room.cx -= 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);
        room.cy -= 2 * (::GetSystemMetrics(SM_CYEDGE) + 1);
    }
    return room;
}

}  // namespace standin
