/*
 * Adds drawn words until the length is reached, then cuts, so the last word may be incomplete.
 */
#include "CTextDice.h"

std::string CTextDice::Words(int length) {
    static const char* const words[] = {"reads", "tokens", "from", "the", "input", "and", "builds", "trees"};
    std::string text;
    while (static_cast<int>(text.size()) < length)
        text += std::string(text.empty() ? "" : " ") + words[Below(8)];
    return text.substr(0, static_cast<std::size_t>(length));
}
