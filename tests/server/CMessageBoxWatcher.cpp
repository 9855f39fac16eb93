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

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

}  // namespace

CMessageBoxWatcher::CMessageBoxWatcher(std::string caption, DWORD timeoutMs)
    : m_caption(std::move(caption)), m_timeoutMs(timeoutMs), m_thread([this] { Run(); }) {}

CMessageBoxWatcher::~CMessageBoxWatcher() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

CMessageBoxWatcher::Seen CMessageBoxWatcher::Wait() {
    if (m_thread.joinable()) m_thread.join();
    return m_seen;
}

CMessageBoxWatcher::Seen CMessageBoxWatcher::Stop() {
    m_stop = true;
    return Wait();
}

void CMessageBoxWatcher::Run() {
    const DWORD start = ::GetTickCount();
    auto timedOut = [&] { return ::GetTickCount() - start > m_timeoutMs; };

    HWND box = nullptr;
    while (!m_stop && !timedOut()) {
        box = ::FindWindowA("#32770", m_caption.c_str());
        // The text is in place once the box is shown.
        if (box && ::IsWindowVisible(box) && ::GetDlgItem(box, kMessageTextId)) break;
        box = nullptr;
        ::Sleep(20);
    }
    if (!box) return;

    m_seen.found = true;
    Inspect(box);

    // Press OK, as a user would, until the box has gone (or time is up).
    const DWORD closeStart = ::GetTickCount();
    while (::IsWindow(box) && ::GetTickCount() - closeStart < m_timeoutMs) {
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ::Sleep(50);
    }
    m_seen.closed = !::IsWindow(box);
}

void CMessageBoxWatcher::Inspect(HWND box) {
    char text[1024] = {};
    ::GetDlgItemTextA(box, kMessageTextId, text, sizeof text);
    m_seen.text = text;

    const HICON errorIcon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_HAND));
    std::vector<HWND> children;
    ::EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (!IsIconStatic(child)) continue;
        const HICON shown = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
        if (shown && shown == errorIcon) m_seen.errorIcon = true;
    }
}
