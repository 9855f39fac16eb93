#pragma once
// Helpers shared by the add-in tests: the DLL under test and controls the user
// cannot read whole; bytes made readable and the temporary folder come from
// tests/support.
#include <windows.h>

#include <string>
#include <vector>

#include "idestandin/CWindowDriver.h"
#include "tests/support/CTempDirectory.h"
#include "tests/support/VisibleBytes.h"

namespace addintest {

// Windows path (Z:\...) of the TAVELIN.dll built by this tree.
std::string DllPath();
// The DLL loaded into this process (once), for its resources.
HMODULE AddInModule();

using testsupport::Visible;

// A section of the templates file: "[MARKER]", the body, "[~MARKER]" and CR LF.
std::string Section(const std::string& marker, const std::string& body);

// One line for each shown control of window (ListControls) that the user
// cannot read whole: a text wider or taller than the room its control gives it, in
// the control's own font, or a control that reaches out of the window's
// client area. Empty when everything fits.
std::vector<std::string> CutOffControls(HWND window, const std::vector<standin::ControlInfo>& controls);

}  // namespace addintest
