/*
 * Lays out a Win32 dialog template as a growing array of WORDs that dialog functions can read
 * directly. The constructor writes the header, title and font, and each Add appends one control
 * and raises the count in the header. Call Get after the last Add, since growth can move the
 * array.
 */
#include "CDialogTemplate.h"

#include <cstring>

CDialogTemplate::CDialogTemplate(const std::string& title, short cx, short cy) {
    DLGTEMPLATE header = {};
    header.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
    header.cx = cx;
    header.cy = cy;
    m_bytes.resize(sizeof header / sizeof(WORD));
    std::memcpy(m_bytes.data(), &header, sizeof header);
    m_countOffset = offsetof(DLGTEMPLATE, cdit) / sizeof(WORD);
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(title);
    Word(8);  // point size
    Text("MS Shell Dlg");
}

void CDialogTemplate::Text(const std::string& text) {
    for (unsigned char c : text) Word(c);
    Word(0);
}

CDialogTemplate& CDialogTemplate::Add(WORD classAtom, WORD id, const std::string& text, short x, short y,
                                      short cx, short cy, DWORD style) {
    // Windows expects each item to start on a DWORD boundary, and the texts before it vary in
    // length.
    AlignDword();
    DLGITEMTEMPLATE item = {};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    const size_t at = m_bytes.size();
    m_bytes.resize(at + sizeof item / sizeof(WORD));
    std::memcpy(&m_bytes[at], &item, sizeof item);
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
    // Patched by index, since resizing may have moved the array.
    m_bytes[m_countOffset] = ++m_count;
    return *this;
}

const DLGTEMPLATE* CDialogTemplate::Get() { return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data()); }
