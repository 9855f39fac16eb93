/*
 * Polls the windows of one thread from a second thread until a message box shows up, notes what it
 * displays and then posts OK until it is gone. Run does this in order through FindBox and Inspect
 * and fills m_seen, which callers get only after the thread is joined, so it needs no lock. A stop
 * request ends only the search: a box already found is still read and closed.
 */
#include "CMessageBoxWatcher.h"

#include <vector>

namespace {

constexpr int kMessageTextId = 0xFFFF;

bool IsIconStatic(HWND control) {
    char className[32] = {};
    ::GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "Static") != 0) return false;
    return (::GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

bool IsDialogClass(HWND window) {
    char className[32] = {};
    ::GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0;
}

}  // namespace

// Must run on the thread that will show the box, as its id is taken here. The thread member is
// declared last, so the others are ready when Run starts.
CMessageBoxWatcher::CMessageBoxWatcher(DWORD timeoutMs)
    : m_watchedThread(::GetCurrentThreadId()), m_timeoutMs(timeoutMs), m_thread([this] { Run(); }) {}

CMessageBoxWatcher::~CMessageBoxWatcher() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

CMessageBoxWatcher::Seen CMessageBoxWatcher::Wait() {
    // A second call finds nothing to join and returns the same result.
    if (m_thread.joinable()) m_thread.join();
    return m_seen;
}

CMessageBoxWatcher::Seen CMessageBoxWatcher::Stop() {
    m_stop = true;
    return Wait();
}

void CMessageBoxWatcher::Run() {
    const DWORD start = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32.
    auto timedOut = [&] { return ::GetTickCount() - start > m_timeoutMs; };

    HWND box = nullptr;
    while (!m_stop && !timedOut()) {
        box = FindBox();
        if (box) break;
        ::Sleep(20);
    }
    if (!box) return;

    m_seen.found = true;
    // Has to come before OK is pressed, because the texts and the icon go away with the box.
    Inspect(box);

    // Press OK, as a user would, until the box has gone (or time is up).
    const DWORD closeStart = ::GetTickCount();
    // Closing gets a timeout of its own, so a run can last about twice m_timeoutMs.
    while (::IsWindow(box) && ::GetTickCount() - closeStart < m_timeoutMs) {
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ::Sleep(50);
    }
    m_seen.closed = !::IsWindow(box);
}

HWND CMessageBoxWatcher::FindBox() const {
    std::vector<HWND> windows;
    ::EnumThreadWindows(m_watchedThread, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        // The text is in place once the box is shown.
        if (IsDialogClass(window) && ::IsWindowVisible(window) && ::GetDlgItem(window, kMessageTextId))
            return window;
    }
    return nullptr;
}

void CMessageBoxWatcher::Inspect(HWND box) {
    char caption[256] = {};
    ::GetWindowTextA(box, caption, sizeof caption);
    m_seen.caption = caption;

    char text[1024] = {};
    ::GetDlgItemTextA(box, kMessageTextId, text, sizeof text);
    m_seen.text = text;

    const HICON errorIcon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_HAND));
    std::vector<HWND> children;
    ::EnumChildWindows(box, CollectWindow, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (!IsIconStatic(child)) continue;
        const HICON shown = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
        // System icons are shared, so loading one again gives the same handle and comparing
        // handles is enough.
        if (shown && shown == errorIcon) m_seen.errorIcon = true;
    }
}
