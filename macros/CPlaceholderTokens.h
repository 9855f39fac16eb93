#pragma once
// Placeholder tokens "$ASKTOUSER" + marker + number + "$", the number written
// in the characters left over. No reserved text holds "$ASKTOUSER" and the
// marker, and no user macro name holds the marker or a digit, so no text can
// hold a placeholder and no user macro can match inside one. Two digits make a
// token of 13 characters, as long as the narrowest room (18) less five gives.
#include <cstddef>
#include <string>
#include <vector>

class CPlaceholderTokens {
public:
    CPlaceholderTokens(const std::vector<const std::string*>& reserved,
                       const std::vector<std::string>& macroNames);

    bool CanMake() const { return m_marker != '\0' && m_digits.size() >= 2; }
    std::string Token(std::size_t number) const;

private:
    char m_marker = '\0';
    std::string m_digits;
};
