/*
 * Pairs the two WM_SETREDRAW messages through m_window, which stays null for a window left alone,
 * so that the destructor then does nothing.
 */
#include "win/CRedrawOff.h"

namespace win {

CRedrawOff::CRedrawOff(HWND window) {
    if (!window || !(::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE)) return;
    m_window = window;
    ::SendMessageA(m_window, WM_SETREDRAW, FALSE, 0);
}

CRedrawOff::~CRedrawOff() {
    if (!m_window) return;
    ::SendMessageA(m_window, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace win
