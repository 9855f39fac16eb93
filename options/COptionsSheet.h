#pragma once
// The modal "Annotron Options" property sheet with its user macro page.
#include <windows.h>

#include "options/IMacroPageCommands.h"

class COptionsSheet {
public:
    // Runs the sheet modally, with no owner window, from the dialog resources
    // of module; returns when the user closes it. The result is not needed:
    // the page saves nothing on OK.
    static void Show(HINSTANCE module, IMacroPageCommands* commands);
};
