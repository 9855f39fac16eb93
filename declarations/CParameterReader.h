#pragma once
// One parameter of a parameter list, read for its argument text: the
// parameter as written without its first word, or nothing when it has no name.
#include <cstddef>
#include <string>

#include "declarations/CCodeItems.h"

class CParameterReader {
public:
    // The items of the list, which must outlive the reader.
    explicit CParameterReader(const CCodeItems& items) : m_items(items) {}

    // The argument of the parameter of items [begin, end): its text from its
    // first blank on, its blanks collapsed; empty when it has no name.
    //
    // The first word ends at the first blank, where a declarator in brackets
    // follows the type directly (To(From::*function)()), or, in a parameter
    // that is one word but for its "*" and "&", at the first of them
    // (char**err); a template's argument list after blanks belongs to it
    // (basic_pstream <Char, Traits> & p). A parameter has no name when,
    // without its default, its annotations and the sizes of an array, it is a
    // single word after the words of IsTypePrefix (IN OUT PKTIMER, _In_ UINT,
    // struct tm, UINT4 [4]), ends in "*", "&" or "...", holds an unnamed
    // declarator such as (*) or (&), or its last word is one of IsTypeWord.
    // The COM macro word THIS_ in front is not part of it; IN, OUT, OPTIONAL,
    // FAR, NEAR and CONST after the name, an attribute there
    // (__attribute__((...)), [[...]]) and a macro call there
    // (BOOST_APPEND_EXPLICIT_TEMPLATE_TYPE(RT)) are left out.
    std::string Argument(std::size_t begin, std::size_t end) const;

private:
    std::size_t DefaultBegin(std::size_t begin, std::size_t end) const;
    std::size_t WithoutTrailingAnnotations(std::size_t begin, std::size_t end) const;
    std::size_t WithoutArraySizes(std::size_t begin, std::size_t end) const;
    std::size_t AfterTypePrefixes(std::size_t begin, std::size_t end) const;
    std::size_t FirstWordEnd(std::size_t from, std::size_t end) const;
    std::size_t UnspacedTypeEnd(std::size_t begin, std::size_t end) const;
    bool IsDeclaratorGroup(std::size_t index, std::size_t end) const;
    bool PointerBeforeName(std::size_t begin, std::size_t end) const;
    bool HasNoName(std::size_t begin, std::size_t end, std::size_t declaratorEnd) const;

    const CCodeItems& m_items;
};
