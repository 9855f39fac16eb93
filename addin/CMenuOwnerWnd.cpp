#include "addin/CMenuOwnerWnd.h"

#include "resources/resource.h"

CMenuOwnerWnd::CMenuOwnerWnd() : CDialogBase(IDD_MENU_OWNER) {}

CMenuOwnerWnd::~CMenuOwnerWnd() {
    // While this object is whole: the window's last messages still reach it.
    m_window.reset();
}

bool CMenuOwnerWnd::Create(HINSTANCE module) {
    m_window.reset(CreateModeless(module, nullptr));
    return static_cast<bool>(m_window);
}
