/*
 * Looks the label up in the map and otherwise derives an answer from its bytes alone, so the same
 * label gets the same text each time.
 */
#include "CGeneratedAnswers.h"

#include <cstdint>
#include <stdexcept>

std::string CGeneratedAnswers::AskUser(const std::string& label) {
    m_asked.push_back(label);
    if (m_asked.size() > 2000) throw std::runtime_error("more than 2000 questions");
    const auto found = m_answers.find(label);
    if (found != m_answers.end()) return found->second;
    std::uint32_t hash = 2166136261u;
    // The cast makes the hash the same whether char is signed or not.
    for (char c : label) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return std::string("plain answer number ") + std::to_string(hash % 1000) +
           (hash % 3 == 0 ? " and some more words to wrap onto the next line" : "");
}
