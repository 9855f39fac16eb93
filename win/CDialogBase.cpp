/*
 * Ties a Win32 dialog to a C++ object. The creating call passes the object's address,
 * WM_INITDIALOG stores it in the window's DWLP_USER, and later messages read it back and go to
 * HandleMessage. The object must therefore outlive its window, and m_hwnd holds one window at a
 * time.
 */
#include "win/CDialogBase.h"

#include <vector>

namespace win {

INT_PTR CDialogBase::RunModal(HINSTANCE module, HWND owner) {
    return ::DialogBoxParamA(module, MAKEINTRESOURCEA(m_resourceId), owner, &CDialogBase::DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

HWND CDialogBase::CreateModeless(HINSTANCE module, HWND owner) {
    return ::CreateDialogParamA(module, MAKEINTRESOURCEA(m_resourceId), owner, &CDialogBase::DialogProc,
                                reinterpret_cast<LPARAM>(this));
}

void CDialogBase::FillPropertyPage(PROPSHEETPAGEA& page, HINSTANCE module) {
    ZeroMemory(&page, sizeof page);
    page.dwSize = sizeof page;
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEA(m_resourceId);
    page.pfnDlgProc = &CDialogBase::PageProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
}

INT_PTR CDialogBase::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog();
        // The result is TRUE for every command, even one that OnCommand ignores.
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
        default: return FALSE;
    }
}

std::string CDialogBase::GetItemText(int id) const {
    HWND item = ::GetDlgItem(m_hwnd, id);
    if (!item) return std::string();
    int length = ::GetWindowTextLengthA(item);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    // GetWindowTextLengthA may report more than the text holds, so the result is cut to the bytes
    // really copied. The extra byte takes the terminating zero.
    int copied = ::GetWindowTextA(item, buffer.data(), length + 1);
    return std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

void CDialogBase::SetItemText(int id, const std::string& text) const {
    ::SetDlgItemTextA(m_hwnd, id, text.c_str());
}

INT_PTR CALLBACK CDialogBase::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialogBase* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialogBase*>(lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        // Set before HandleMessage runs, so that OnInitDialog can already reach the controls.
        self->m_hwnd = hwnd;
    } else {
        self = reinterpret_cast<CDialogBase*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, while DWLP_USER is still zero; they
    // get the default handling.
    if (!self) return FALSE;
    INT_PTR result = self->HandleMessage(message, wParam, lParam);
    // Cleared only after the handler ran, which may still need the window during WM_NCDESTROY.
    if (message == WM_NCDESTROY) self->m_hwnd = nullptr;
    return result;
}

// DialogProc would take the page pointer for the object, so WM_INITDIALOG is handled here; once
// DWLP_USER is set, DialogProc can serve the page.
INT_PTR CALLBACK CDialogBase::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // A page receives its PROPSHEETPAGE, whose lParam carries the object.
        auto* page = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
        auto* self = reinterpret_cast<CDialogBase*>(page->lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, page->lParam);
        self->m_hwnd = hwnd;
        return self->HandleMessage(message, wParam, lParam);
    }
    return DialogProc(hwnd, message, wParam, lParam);
}

}  // namespace win
