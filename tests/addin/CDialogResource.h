#pragma once
// Reads an extended dialog template (DIALOGEX) from a module's resources, so
// that a test can see the styles exactly as compiled, including the bits that
// the controls take out of their window style once created (WS_BORDER, WS_VSCROLL).
#include <windows.h>

#include <string>
#include <vector>

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    std::string className;  // "Button", "Edit", "Static", "ListBox" for the predefined atoms
    std::string text;
};

class CDialogResource {
public:
    // False (with Error()) when the resource is missing in that language or is not a DIALOGEX.
    bool Load(HMODULE module, int resourceId, WORD language);
    const std::string& Error() const { return m_error; }

    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    WORD pointSize = 0;
    std::string typeface;
    std::vector<DialogItemTemplate> items;

private:
    std::string m_error;
};
