#pragma once
// Bytes that stand in for values while a template line is laid: none of them
// in the template or the text, so that where they come to stand in the
// expansion tells where the engine put each value.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace recognition {

class CProbes {
public:
    CProbes(const std::string& templateText, const std::string& text);

    // For each probe a heavy one: a four-byte character of one column that
    // neither text holds, so that a probe can weigh as many bytes as the value
    // it stands for may while taking as many columns.
    void FindHeavy(const std::string& templateText, const std::string& text);
    // The heavy probe i, empty when there is none.
    std::string Heavy(std::size_t i) const { return i < m_heavy.size() ? m_heavy[i] : std::string(); }

    // The probe that x has at at, and the bytes it takes there; -1 for none.
    int At(const std::string& x, std::size_t at, std::size_t& length) const;

    std::size_t Count() const { return m_bytes.size(); }
    char Byte(std::size_t i) const { return m_bytes[i]; }

private:
    void Add(char b);

    std::vector<char> m_bytes;
    std::array<int, 256> m_index{};
    std::vector<std::string> m_heavy;
    std::map<std::string, int> m_heavyIndex;
};

}  // namespace recognition
