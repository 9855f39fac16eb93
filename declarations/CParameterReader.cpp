#include "declarations/CParameterReader.h"

#include <algorithm>
#include <string>

#include "declarations/DeclarationWords.h"

namespace {

bool IsIdentifier(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), CCodeText::IsIdentifierChar);
}

}  // namespace

std::string CParameterReader::Argument(std::size_t begin, std::size_t end) const {
    begin = m_items.SkipBlanks(begin, end);
    end = m_items.SkipBlanksBack(end, begin);
    if (begin == end) return std::string();

    const std::size_t firstWordEnd = m_items.WordEnd(begin, end);
    if (m_items.Text(begin, firstWordEnd) == "THIS_" && firstWordEnd < end && m_items.IsBlank(firstWordEnd))
        begin = m_items.SkipBlanks(firstWordEnd, end);

    const std::size_t defaultBegin = DefaultBegin(begin, end);
    const std::size_t annotatedEnd = m_items.SkipBlanksBack(defaultBegin, begin);
    const std::size_t declaratorEnd = WithoutTrailingAnnotations(begin, annotatedEnd);
    if (declaratorEnd <= begin) return std::string();
    const std::size_t nameEnd = WithoutArraySizes(begin, declaratorEnd);

    std::size_t typeWordEnd = FirstWordEnd(begin, declaratorEnd);
    if (typeWordEnd >= nameEnd) typeWordEnd = UnspacedTypeEnd(begin, nameEnd);
    if (typeWordEnd >= nameEnd) return std::string();
    // One word after the leading ones has no name, unless a "*", "&" or "^"
    // parts it from one: const T*p.
    const std::size_t typeBegin = AfterTypePrefixes(begin, declaratorEnd);
    if (FirstWordEnd(typeBegin, declaratorEnd) >= nameEnd && !PointerBeforeName(typeBegin, nameEnd))
        return std::string();
    if (HasNoName(begin, nameEnd, declaratorEnd)) return std::string();

    const CCodeText& code = m_items.Code();
    const std::size_t from = m_items[typeWordEnd].begin;
    if (declaratorEnd == annotatedEnd) return code.Collapsed(from, m_items[end - 1].end);
    std::string argument = code.Collapsed(from, m_items[declaratorEnd - 1].end);
    if (defaultBegin < end)
        argument += " " + code.Collapsed(m_items[defaultBegin].begin, m_items[end - 1].end);
    return argument;
}

// The first top-level "=" that is no comparison; end when there is none.
std::size_t CParameterReader::DefaultBegin(std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i < end; ++i) {
        if (!m_items.IsChar(i, '=')) continue;
        const bool comparison =
            (i + 1 < end && m_items.IsChar(i + 1, '=')) ||
            (i > begin && m_items[i - 1].kind == CCodeItems::Item::Kind::Char &&
             std::string("=!<>").find(m_items.Code().At(m_items[i - 1].begin)) != std::string::npos);
        if (!comparison) return i;
    }
    return end;
}

// Without what may follow the name: __n __attribute__((__unused__)), __ti
// [[__gnu__::__unused__]], Dpc OPTIONAL, int BOOST_APPEND_EXPLICIT_TEMPLATE_TYPE(RT).
std::size_t CParameterReader::WithoutTrailingAnnotations(std::size_t begin, std::size_t end) const {
    while (end > begin) {
        const CCodeItems::Item& last = m_items[end - 1];
        if (m_items.IsGroup(end - 1, '[') && last.end - last.begin >= 4 &&
            m_items.Code().At(last.begin + 1) == '[' && end - 1 > begin) {
            end = m_items.SkipBlanksBack(end - 1, begin);
            continue;
        }
        std::size_t annotationEnd = end;
        if (m_items.IsGroup(annotationEnd - 1, '('))
            annotationEnd = m_items.SkipBlanksBack(annotationEnd - 1, begin);
        const std::size_t wordBegin = m_items.WordStart(annotationEnd);
        if (wordBegin == annotationEnd || wordBegin <= begin || !m_items.IsBlank(wordBegin - 1)) break;
        const std::string word = m_items.Text(wordBegin, annotationEnd);
        if (annotationEnd != end) {
            const bool attribute = word == "__attribute__" || word == "__attribute";
            if (!attribute && !declwords::IsMacroLooking(word)) break;
        } else if (!declwords::IsTrailingAnnotation(word)) {
            break;
        }
        end = m_items.SkipBlanksBack(wordBegin, begin);
    }
    return end;
}

// Without the sizes of an array: UINT4 [4] is one word, int a[2] names a.
std::size_t CParameterReader::WithoutArraySizes(std::size_t begin, std::size_t end) const {
    while (end > begin && m_items.IsGroup(end - 1, '[')) end = m_items.SkipBlanksBack(end - 1, begin);
    return end;
}

// The first item after the words in front of the type: const, struct, IN,
// _In_, _In_reads_(n)...
std::size_t CParameterReader::AfterTypePrefixes(std::size_t begin, std::size_t end) const {
    std::size_t typeBegin = begin;
    for (;;) {
        const std::size_t wordEnd = m_items.WordEnd(typeBegin, end);
        const std::string word = m_items.Text(typeBegin, wordEnd);
        if (wordEnd == typeBegin || !declwords::IsTypePrefix(word)) break;
        std::size_t after = wordEnd;
        if (after < end && m_items.IsGroup(after, '(') && declwords::IsSourceAnnotation(word)) ++after;
        if (after == end || !m_items.IsBlank(after)) break;
        typeBegin = m_items.SkipBlanks(after, end);
    }
    return typeBegin;
}

// The end of the word that starts at from: its first blank, unless a
// template's argument list follows the blanks, or a declarator in brackets
// that follows the word directly.
std::size_t CParameterReader::FirstWordEnd(std::size_t from, std::size_t end) const {
    std::size_t at = from;
    while (at < end) {
        if (m_items.IsBlank(at)) {
            const std::size_t next = m_items.SkipBlanks(at, end);
            if (at == from || next == end || !m_items.IsAngles(next)) break;
            at = next + 1;
            continue;
        }
        if (at > from && IsDeclaratorGroup(at, end)) break;
        ++at;
    }
    return at;
}

// In a word such as char**err or idList<T*>&sortedList, the first "*" or "&"
// of those that stand before a name; end when there is none.
std::size_t CParameterReader::UnspacedTypeEnd(std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (!m_items.IsPointerChar(i)) continue;
        std::size_t after = i;
        while (after < end && m_items.IsPointerChar(after)) ++after;
        if (after < end && m_items.IsWordChar(after)) return i;
        i = after;
    }
    return end;
}

// A bracketed declarator: (*pfn), (&arr), (CALLBACK *), (From::*f), and the
// (callback) of void(callback)(dict*); not the group of a macro such as
// _Out_writes_to_(n, *pn) or _In_reads_(n) in front of a type.
bool CParameterReader::IsDeclaratorGroup(std::size_t index, std::size_t end) const {
    if (!m_items.IsGroup(index, '(')) return false;
    const CCodeItems::Item& item = m_items[index];
    bool pointer = false;
    for (std::size_t p = item.begin + 1; p + 1 < item.end; ++p) {
        const char c = m_items.Code().At(p);
        if (c == ',') return false;
        pointer = pointer || c == '*' || c == '&' || c == '^';
    }
    const std::size_t next = m_items.SkipBlanks(index + 1, end);
    const bool suffix = next < end && (m_items.IsGroup(next, '(') || m_items.IsGroup(next, '['));
    if (!pointer) {
        const std::string inside = m_items.Code().Collapsed(item.begin + 1, item.end - 1);
        return suffix && m_items.IsGroup(next, '(') && IsIdentifier(inside);
    }
    // A word such as T or DWORD right before a declarator looks like a macro.
    const std::string before = m_items.Text(m_items.WordStart(index), index);
    return !declwords::IsMacroLooking(before) || suffix || next == end;
}

bool CParameterReader::PointerBeforeName(std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i + 1 < end; ++i)
        if (m_items.IsPointerChar(i) && m_items.IsWordChar(i + 1)) return true;
    return false;
}

// Items [begin, end) are a parameter without its default and the sizes of an
// array, of two words or more; declaratorEnd is where the sizes end.
bool CParameterReader::HasNoName(std::size_t begin, std::size_t end, std::size_t declaratorEnd) const {
    if (m_items.IsChar(end - 1, '*') || m_items.IsChar(end - 1, '&')) return true;
    if (end - begin >= 3 && m_items.IsChar(end - 1, '.') && m_items.IsChar(end - 2, '.') &&
        m_items.IsChar(end - 3, '.'))
        return true;
    const CCodeText& code = m_items.Code();
    for (std::size_t i = begin; i < end; ++i) {
        if (!m_items.IsGroup(i, '(')) continue;
        // A declarator in brackets holds the name, or ends without one: (*pfn), (*), (CALLBACK *).
        const std::string inside = code.Collapsed(m_items[i].begin + 1, m_items[i].end - 1);
        if (inside.find_first_of("*&^") == std::string::npos) {
            if (IsIdentifier(inside) && IsDeclaratorGroup(i, declaratorEnd)) return false;
            continue;
        }
        const char c = inside.back();
        return c == '*' || c == '&' || c == '^';
    }
    std::size_t wordEnd = end;
    while (wordEnd > begin && !m_items.IsWordChar(wordEnd - 1)) --wordEnd;
    return declwords::IsTypeWord(m_items.Text(m_items.WordStart(wordEnd), wordEnd));
}
