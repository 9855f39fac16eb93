#pragma once
// Turns a window's redrawing off for a scope (WM_SETREDRAW) and on again when
// the scope ends, with the window repainted whole. A list that repaints and
// moves its scroll bar for every added item takes minutes for a long list.
#include <windows.h>

namespace win {

class CRedrawOff {
public:
    // A window without WS_VISIBLE of its own is left alone: it draws nothing,
    // and WM_SETREDRAW would make it visible when redrawing is turned on.
    explicit CRedrawOff(HWND window);
    ~CRedrawOff();
    CRedrawOff(const CRedrawOff&) = delete;
    CRedrawOff& operator=(const CRedrawOff&) = delete;

private:
    HWND m_window = nullptr;
};

}  // namespace win
