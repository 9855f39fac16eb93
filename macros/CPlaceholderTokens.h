#pragma once
// Placeholder tokens "$ASKTOUSER" + marker + digit + "$": 13 characters, as
// long as the narrowest room (a tag that ends its line: 18) less five, so that
// a token is never cut. No reserved text holds "$ASKTOUSER" and a marker, and
// no user macro name holds a marker or a digit, so no text can hold a
// placeholder and no user macro can match inside one. The pairs of a marker
// and a digit make about ten thousand tokens; past them the number goes on in
// more digits, which a room of 18 columns would cut.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CPlaceholderTokens {
public:
    CPlaceholderTokens(const std::vector<const std::string*>& reserved,
                       const std::vector<std::string>& macroNames);

    bool CanMake() const { return !m_markers.empty() && m_digits.size() >= 2; }
    std::string Token(std::size_t number) const;
    // Whether a placeholder of these could begin at "at" of the text.
    bool BeginsAt(std::string_view text, std::size_t at) const;
    bool IsMarker(char c) const { return m_markers.find(c) != std::string::npos; }

private:
    std::string m_markers;
    std::string m_digits;
};
