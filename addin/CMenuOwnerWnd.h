#pragma once
// The hidden window that owns the template menu: a modeless dialog from
// resource 132 with no parent, never shown. Destroying the object destroys
// its window.
#include <windows.h>

#include "win/CDialogBase.h"
#include "win/Scoped.h"

class CMenuOwnerWnd : public win::CDialogBase {
public:
    CMenuOwnerWnd();
    ~CMenuOwnerWnd() override;

    // Creates the window from the dialog resources of module; false if that failed.
    bool Create(HINSTANCE module);
    HWND Handle() const { return m_window.get(); }

private:
    win::UniqueHwnd m_window;
};
