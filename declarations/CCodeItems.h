#pragma once
// The items of one bracket level of a code text (CCodeText::Level), with what
// the readers of declarations ask of them: blanks, words, single characters,
// bracket groups and template argument lists, by index.
#include <cstddef>
#include <string>
#include <vector>

#include "declarations/CCodeText.h"

class CCodeItems {
public:
    using Item = CCodeText::Item;

    // The items of [begin, end) of the code, which must outlive them.
    CCodeItems(const CCodeText& code, std::size_t begin, std::size_t end);

    std::size_t Size() const { return m_items.size(); }
    const Item& operator[](std::size_t i) const { return m_items[i]; }
    const CCodeText& Code() const { return m_code; }

    bool IsBlank(std::size_t i) const;
    bool IsWordChar(std::size_t i) const;
    bool IsChar(std::size_t i, char c) const;
    // "*", "&" or "^".
    bool IsPointerChar(std::size_t i) const;
    // A bracket group opened by opener: "(", "[" or "{".
    bool IsGroup(std::size_t i, char opener) const;
    bool IsAngles(std::size_t i) const { return m_items[i].kind == Item::Kind::Angles; }

    // The code of items [begin, end); empty when begin == end.
    std::string Text(std::size_t begin, std::size_t end) const;
    // The first item of the word that ends at end (exclusive); end when none does.
    std::size_t WordStart(std::size_t end) const;
    // The end of the word that starts at begin; begin when none does.
    std::size_t WordEnd(std::size_t begin, std::size_t end) const;
    // The word that ends at end, after the blanks before end.
    std::string WordBefore(std::size_t end) const;
    std::size_t SkipBlanks(std::size_t begin, std::size_t end) const;
    std::size_t SkipBlanksBack(std::size_t end, std::size_t floor = 0) const;

private:
    const CCodeText& m_code;
    std::vector<Item> m_items;
};
