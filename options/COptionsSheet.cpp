#include "options/COptionsSheet.h"

#include <commctrl.h>
#include <prsht.h>

#include "options/CUserMacroPage.h"

void COptionsSheet::Show(HINSTANCE module, IMacroPageCommands* commands) {
    ::InitCommonControls();

    CUserMacroPage page;
    page.SetCommandObject(commands);

    // The page takes its tab text from its own dialog caption.
    PROPSHEETPAGEA pageInfo;
    page.FillPropertyPage(pageInfo, module);

    PROPSHEETHEADERA sheet;
    ZeroMemory(&sheet, sizeof sheet);
    sheet.dwSize = sizeof sheet;
    // No PSH_PROPTITLE: the title is shown exactly as given.
    sheet.dwFlags = PSH_PROPSHEETPAGE;
    sheet.hwndParent = nullptr;
    sheet.hInstance = module;
    sheet.pszCaption = "Annotron Options";
    sheet.nPages = 1;
    sheet.nStartPage = 0;
    sheet.ppsp = &pageInfo;

    // Closed with OK, Cancel or the close box alike: nothing is saved either way.
    ::PropertySheetA(&sheet);
    // The page object goes out of scope after the sheet has destroyed its window.
}
