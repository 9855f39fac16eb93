#pragma once
// Builds a dialog template in memory, for dialogs the tests show themselves.
#include <windows.h>

#include <string>
#include <vector>

class CDialogTemplate {
public:
    CDialogTemplate(const std::string& title, short cx, short cy);

    // Predefined classes: 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box.
    CDialogTemplate& Add(WORD classAtom, WORD id, const std::string& text, short x, short y, short cx,
                         short cy, DWORD style);

    const DLGTEMPLATE* Get();

private:
    void Word(WORD value) { m_bytes.push_back(value); }
    void Text(const std::string& text);
    void AlignDword() {
        if (m_bytes.size() % 2) m_bytes.push_back(0);
    }

    std::vector<WORD> m_bytes;  // WORD aligned by construction
    size_t m_countOffset = 0;
    WORD m_count = 0;
};
