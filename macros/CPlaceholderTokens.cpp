/*
 * Picks the characters that keep placeholder tokens apart from the given texts and macro names,
 * and spells numbers with them. The constructor sorts the candidates into markers and digits,
 * which Token combines and BeginsAt looks for. Token needs CanMake to hold: an empty set would
 * mean a remainder by zero.
 */
#include "macros/CPlaceholderTokens.h"

#include "macros/PromptSyntax.h"
#include "text/TextOps.h"

CPlaceholderTokens::CPlaceholderTokens(const std::vector<const std::string*>& reserved,
                                       const std::vector<std::string>& macroNames) {
    bool named[256] = {};
    for (const std::string& name : macroNames)
        for (const char c : name) named[static_cast<unsigned char>(c)] = true;
    bool follows[256] = {};
    for (const std::string* text : reserved) {
        for (std::size_t at = text->find(prompts::kAskToUser); at != std::string::npos;
             at = text->find(prompts::kAskToUser, at + 1)) {
            const std::size_t next = at + prompts::kAskToUserLength;
            if (next < text->size()) follows[static_cast<unsigned char>((*text)[next])] = true;
        }
    }
    // Printable characters first, so that a placeholder left in a text reads as one.
    std::string candidates = "~#^`|@%&*+=?!;:,.<>/'\"()[]{}-_";
    for (char c = '0'; c <= '9'; ++c) candidates += c;
    for (char c = 'a'; c <= 'z'; ++c) candidates += c;
    for (char c = 'A'; c <= 'Z'; ++c) candidates += c;
    for (int c = 1; c < 32; ++c)
        if (!text::IsBlank(static_cast<char>(c))) candidates += static_cast<char>(c);
    for (const char c : candidates) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (named[u]) continue;
        // Characters seen right after the prefix are barred only as markers; a digit stands behind
        // a marker, so there they do no harm.
        if (!follows[u]) m_markers += c;
        m_digits += c;
    }
}

std::string CPlaceholderTokens::Token(std::size_t number) const {
    const std::size_t pairs = m_markers.size() * m_digits.size();
    // With 2 markers and 3 digits there are 6 pairs: 5 gives marker 1, digit 2; 13 gives marker 0,
    // digit 1 and, from 13 / 6, a further digit 2.
    std::string written(1, m_markers[number % pairs / m_digits.size()]);
    written += m_digits[number % m_digits.size()];
    for (number /= pairs; number != 0; number /= m_digits.size())
        written += m_digits[number % m_digits.size()];
    return std::string(prompts::kAskToUser) + written + "$";
}

bool CPlaceholderTokens::BeginsAt(std::string_view text, std::size_t at) const {
    const std::size_t marker = at + prompts::kAskToUserLength;
    // The bound comes first, since compare throws when at lies beyond the end.
    return marker < text.size() && text.compare(at, prompts::kAskToUserLength, prompts::kAskToUser) == 0 &&
           IsMarker(text[marker]);
}
