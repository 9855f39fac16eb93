/*
 * Cuts the input at each NUL byte and keeps the pieces in order.
 */
#include "fuzz/CFuzzInput.h"

CFuzzInput::CFuzzInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    for (std::size_t nul = bytes.find('\0'); nul != std::string::npos; nul = bytes.find('\0', begin)) {
        m_fields.push_back(bytes.substr(begin, nul - begin));
        begin = nul + 1;
    }
    // The rest is always a field: "a\0" gives "a" and an empty one, no bytes give one empty field.
    m_fields.push_back(bytes.substr(begin));
}

const std::string& CFuzzInput::Field(std::size_t index) const {
    static const std::string empty;
    return index < m_fields.size() ? m_fields[index] : empty;
}
