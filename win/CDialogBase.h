#pragma once
// Base of the add-in's dialogs and its property page: the static dialog
// procedure stores `this` at WM_INITDIALOG and forwards every message to
// HandleMessage. Derived classes override what they need.
#include <windows.h>
#include <prsht.h>

#include <string>

namespace win {

class CDialogBase {
public:
    explicit CDialogBase(int resourceId) : m_resourceId(resourceId) {}
    virtual ~CDialogBase() = default;
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;

    HWND Window() const { return m_hwnd; }

    // Runs the dialog modally from the resources of module; returns EndDialog's result,
    // or -1 when the dialog could not be created.
    INT_PTR RunModal(HINSTANCE module, HWND owner);
    // Creates the dialog modelessly; the caller owns the window it returns.
    HWND CreateModeless(HINSTANCE module, HWND owner);

    // Fills a property sheet page whose dialog procedure forwards to this object.
    void FillPropertyPage(PROPSHEETPAGEA& page, HINSTANCE module);

protected:
    // Returns TRUE when the message was handled, as a dialog procedure does.
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnCommand(int /*id*/, int /*notification*/) {}

    std::string GetItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_resourceId;
    HWND m_hwnd = nullptr;
};

}  // namespace win
