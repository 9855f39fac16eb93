#include "comments/CProbes.h"

#include <cstdint>

#include "text/DisplayWidth.h"

namespace recognition {

CProbes::CProbes(const std::string& templateText, const std::string& text) {
    m_index.fill(-1);
    std::array<bool, 256> used{};
    for (unsigned char c : templateText) used[c] = true;
    for (unsigned char c : text) used[c] = true;
    // Control bytes first: the engine takes none of them for a blank. Not
    // 0x01, whose runs the line layout takes for placeholders of its own.
    for (int b = 2; b < 256; ++b) {
        const bool control = b < 0x20 && (b < 0x09 || b > 0x0D);
        if (control && !used[b]) Add(static_cast<char>(b));
    }
    // Then bytes that begin no UTF-8 character, nor form one with their neighbours.
    for (int b = 0x7F; b < 256; ++b) {
        const bool neverLeads = b < 0xC2 || b > 0xF4;
        if (neverLeads && !used[b]) Add(static_cast<char>(b));
    }
}

void CProbes::FindHeavy(const std::string& templateText, const std::string& text) {
    for (std::uint32_t code = 0x10400; code < 0x10FFF && m_heavy.size() < m_bytes.size(); ++code) {
        const std::string character = {
            static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
        text::ColumnCount columns;
        if (text::CharacterAt(character, 0, columns) != character.size() || columns.value != 1) continue;
        if (templateText.find(character) != std::string::npos || text.find(character) != std::string::npos)
            continue;
        m_heavyIndex[character] = static_cast<int>(m_heavy.size());
        m_heavy.push_back(character);
    }
}

int CProbes::At(const std::string& x, std::size_t at, std::size_t& length) const {
    length = 1;
    const int byte = m_index[static_cast<unsigned char>(x[at])];
    if (byte >= 0 || m_heavy.empty() || at + 4 > x.size()) return byte;
    const auto heavy = m_heavyIndex.find(x.substr(at, 4));
    if (heavy == m_heavyIndex.end()) return -1;
    length = 4;
    return heavy->second;
}

void CProbes::Add(char b) {
    m_index[static_cast<unsigned char>(b)] = static_cast<int>(m_bytes.size());
    m_bytes.push_back(b);
}

}  // namespace recognition
