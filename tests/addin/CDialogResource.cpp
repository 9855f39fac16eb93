/*
 * Decodes a DIALOGEX resource field by field into the public members of CDialogResource. Load
 * finds and locks the resource, then moves a CReader over its bytes in the fixed order of the
 * format: header, optional font, items. The reader remembers the first overrun, so Load can read
 * on without checking each field and decide at the end. After a failed Load the members may be
 * partly filled, and Error() tells why.
 */
#include "CDialogResource.h"

#include <cstring>

#include "win/AnsiText.h"

namespace {

// A cursor over the template's bytes that never reads past the end.
class CReader {
public:
    CReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }

    template <typename T>
    T Read() {
        T value{};
        // With 10 bytes and m_pos at 8, a DWORD would end at 12: the read gives 0, the position
        // stays at 8, and m_ok stays false from then on.
        if (m_pos + sizeof(T) > m_size) {
            m_ok = false;
            return value;
        }
        std::memcpy(&value, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    std::string ReadWideString() {
        std::wstring wide;
        for (;;) {
            // A failed read gives 0 as well, so the loop ends even when the terminating zero is
            // absent.
            const wchar_t c = static_cast<wchar_t>(Read<WORD>());
            if (!m_ok || c == 0) break;
            wide += c;
        }
        return win::ToAnsi(wide.c_str(), static_cast<int>(wide.size()));
    }

    // A string, or 0xFFFF and an ordinal (given back as "#<number>").
    std::string ReadNameOrOrdinal(WORD* ordinal) {
        *ordinal = 0;
        // Looks ahead without moving, since these two bytes belong to the string when they are not
        // the 0xFFFF mark. An absent name is a single zero WORD and comes back as an empty string.
        if (m_pos + 2 <= m_size && m_data[m_pos] == 0xFF && m_data[m_pos + 1] == 0xFF) {
            Read<WORD>();
            *ordinal = Read<WORD>();
            return "#" + std::to_string(*ordinal);
        }
        return ReadWideString();
    }

    void Skip(size_t count) {
        if (m_pos + count > m_size)
            m_ok = false;
        else
            m_pos += count;
    }
    // Items start on a DWORD boundary of the template.
    void AlignDword() {
        // At position 10 the padding is 2, at 12 it is 0. Stopping at the end is no error yet; the
        // next read reports it.
        const size_t padding = (4 - m_pos % 4) % 4;
        m_pos = m_pos + padding > m_size ? m_size : m_pos + padding;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

// Ordinals of the window classes that dialog templates name by number; another number keeps the
// "#<number>" form.
std::string PredefinedClass(WORD atom) {
    switch (atom) {
        case 0x0080: return "Button";
        case 0x0081: return "Edit";
        case 0x0082: return "Static";
        case 0x0083: return "ListBox";
        case 0x0084: return "ScrollBar";
        case 0x0085: return "ComboBox";
        default: return "#" + std::to_string(atom);
    }
}

}  // namespace

bool CDialogResource::Load(HMODULE module, int resourceId, WORD language) {
    HRSRC found = ::FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_DIALOG), MAKEINTRESOURCEA(resourceId),
                                    language);
    if (!found) {
        m_error = "no dialog " + std::to_string(resourceId) + " in language " + std::to_string(language);
        return false;
    }
    HGLOBAL loaded = ::LoadResource(module, found);
    const auto* data = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    const DWORD size = ::SizeofResource(module, found);
    if (!data || size == 0) {
        m_error = "dialog " + std::to_string(resourceId) + " cannot be loaded";
        return false;
    }

    CReader in(data, size);
    const WORD version = in.Read<WORD>();
    const WORD signature = in.Read<WORD>();
    // An extended template starts with these two words; a plain DLGTEMPLATE starts with its style
    // instead.
    if (version != 1 || signature != 0xFFFF) {
        m_error = "dialog " + std::to_string(resourceId) + " is not a DIALOGEX template";
        return false;
    }
    in.Read<DWORD>();  // help id
    exStyle = in.Read<DWORD>();
    style = in.Read<DWORD>();
    const WORD count = in.Read<WORD>();
    x = in.Read<short>();
    y = in.Read<short>();
    cx = in.Read<short>();
    cy = in.Read<short>();
    WORD ordinal = 0;
    in.ReadNameOrOrdinal(&ordinal);  // menu
    in.ReadNameOrOrdinal(&ordinal);  // window class
    caption = in.ReadWideString();
    // The font fields exist only when the style announces them. Reading them regardless would take
    // bytes of the first item for a font.
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        pointSize = in.Read<WORD>();
        in.Read<WORD>();  // weight
        in.Read<BYTE>();  // italic
        in.Read<BYTE>();  // character set
        typeface = in.ReadWideString();
    }

    // Keeps a second Load on the same object from adding to the first one's items.
    items.clear();
    for (WORD i = 0; i < count && in.ok(); ++i) {
        in.AlignDword();
        DialogItemTemplate item;
        in.Read<DWORD>();  // help id
        item.exStyle = in.Read<DWORD>();
        item.style = in.Read<DWORD>();
        item.x = in.Read<short>();
        item.y = in.Read<short>();
        item.cx = in.Read<short>();
        item.cy = in.Read<short>();
        item.id = static_cast<int>(in.Read<DWORD>());
        item.className = in.ReadNameOrOrdinal(&ordinal);
        // A class given as 0xFFFF, 0x0080 was read as "#128" and becomes "Button" here. The text
        // below keeps its "#<number>" form, which is how a resource number shows.
        if (ordinal) item.className = PredefinedClass(ordinal);
        item.text = in.ReadNameOrOrdinal(&ordinal);
        const WORD extra = in.Read<WORD>();
        // Creation data follows the item; without the skip the next item would be read from inside
        // it.
        in.Skip(extra);
        items.push_back(item);
    }
    // One check is enough for the whole walk, because m_ok is never set back to true. The last
    // item may have been stored incomplete by then.
    if (!in.ok()) {
        m_error = "dialog " + std::to_string(resourceId) + " ends inside its template";
        return false;
    }
    return true;
}
