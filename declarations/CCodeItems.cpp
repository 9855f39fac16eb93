/*
 * Answers index-based questions about one bracket level, split into items once by the constructor.
 * A group, literal or closed template list is a single item, so blank and word scans stop at it.
 * Indexes go unchecked into the items, so the scans test their bound first.
 */
#include "declarations/CCodeItems.h"

#include "text/TextOps.h"

CCodeItems::CCodeItems(const CCodeText& code, std::size_t begin, std::size_t end)
    : m_code(code), m_items(code.Level(begin, end)) {}

bool CCodeItems::IsBlank(std::size_t i) const {
    return m_items[i].kind == Item::Kind::Char && text::IsBlank(m_code.At(m_items[i].begin));
}

bool CCodeItems::IsWordChar(std::size_t i) const {
    return m_items[i].kind == Item::Kind::Char && m_code.IsNameChar(m_code.At(m_items[i].begin));
}

bool CCodeItems::IsChar(std::size_t i, char c) const { return m_code.IsCharItem(m_items[i], c); }

bool CCodeItems::IsPointerChar(std::size_t i) const {
    return IsChar(i, '*') || IsChar(i, '&') || IsChar(i, '^');
}

// An opener with no closer inside the range is a plain Char item, so this is false for it.
bool CCodeItems::IsGroup(std::size_t i, char opener) const {
    return m_items[i].kind == Item::Kind::Group && m_code.At(m_items[i].begin) == opener;
}

std::string CCodeItems::Text(std::size_t begin, std::size_t end) const {
    // Without this, end - 1 would wrap round for an end of 0.
    if (begin >= end) return std::string();
    return m_code.Code().substr(m_items[begin].begin, m_items[end - 1].end - m_items[begin].begin);
}

std::size_t CCodeItems::WordStart(std::size_t end) const {
    std::size_t begin = end;
    while (begin > 0 && IsWordChar(begin - 1)) --begin;
    return begin;
}

std::size_t CCodeItems::WordEnd(std::size_t begin, std::size_t end) const {
    while (begin < end && IsWordChar(begin)) ++begin;
    return begin;
}

std::string CCodeItems::WordBefore(std::size_t end) const {
    // For "int x " and end 6 this gives 5, WordStart then gives 4, and the result is "x".
    end = SkipBlanksBack(end);
    return Text(WordStart(end), end);
}

std::size_t CCodeItems::SkipBlanks(std::size_t begin, std::size_t end) const {
    while (begin < end && IsBlank(begin)) ++begin;
    return begin;
}

std::size_t CCodeItems::SkipBlanksBack(std::size_t end, std::size_t floor) const {
    while (end > floor && IsBlank(end - 1)) --end;
    return end;
}
