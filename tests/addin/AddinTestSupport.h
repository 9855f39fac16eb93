#pragma once
// Helpers shared by the add-in tests: the DLL under test, a scratch folder
// for the two text files, today's date as "$DATE$" gives it, and bytes made
// readable for failure messages.
#include <windows.h>

#include <string>
#include <vector>

#include "idestandin/CWindowDriver.h"

namespace addintest {

// Windows path (Z:\...) of the TAVELIN.dll built by this tree.
std::string DllPath();
// The DLL loaded into this process (once), for its resources.
HMODULE AddInModule();

// Today's local date formatted "%d/%m/%Y", as "$DATE$" expands.
std::string Today();

// \r, \n and other control bytes written out.
std::string Visible(const std::string& bytes);

// One line for each shown control of window (ListControls) that the user
// cannot read whole: a text wider or taller than the room its control gives it, in
// the control's own font, or a control that reaches out of the window's
// client area. Empty when everything fits.
std::vector<std::string> CutOffControls(HWND window, const std::vector<standin::ControlInfo>& controls);

// A fresh folder under the temporary directory, removed with its files.
class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    const std::string& Path() const { return m_path; }  // no trailing backslash
    std::string FilePath(const std::string& name) const { return m_path + "\\" + name; }
    // Writes the bytes exactly as given.
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

}  // namespace addintest
