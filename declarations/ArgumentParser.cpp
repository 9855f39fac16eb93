#include "declarations/ArgumentParser.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <utility>

#include "declarations/CCodeText.h"
#include "text/TextOps.h"

namespace arglist {

namespace {

using Item = CCodeText::Item;
using Items = std::vector<Item>;
using Range = std::pair<std::size_t, std::size_t>;  // [begin, end) in the code

template <std::size_t N>
bool IsOneOf(const std::string& word, const char* const (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Words whose parenthesised group is never a parameter list.
const char* const kNeverParameters[] = {
    "__declspec", "_declspec",  "__attribute__", "__attribute", "alignas",       "_Alignas",
    "decltype",   "__typeof__", "__typeof",      "typeof",      "noexcept",      "throw",
    "__pragma",   "_Pragma",    "sizeof",        "alignof",     "_Alignof",      "__alignof__",
    "asm",        "__asm",      "__asm__",       "requires",    "static_assert", "_Static_assert"};

// A parameter whose last word is one of these has no name.
const char* const kTypeWords[] = {"void",     "bool",       "char",        "wchar_t", "char8_t", "char16_t",
                                  "char32_t", "short",      "int",         "long",    "signed",  "unsigned",
                                  "float",    "double",     "__int8",      "__int16", "__int32", "__int64",
                                  "__int128", "_Bool",      "_Complex",    "auto",    "const",   "volatile",
                                  "restrict", "__restrict", "__restrict__"};

// Annotations of the Windows headers that may follow a parameter's name (or
// stand before its type).
const char* const kTrailingAnnotations[] = {"IN", "OUT", "OPTIONAL", "FAR", "NEAR", "CONST"};

// Words in front of a type that make no parameter name of the word after
// them: const CString and struct tm have no name, as IN OUT PKTIMER has none.
const char* const kTypePrefixes[] = {"IN",    "OUT",   "OPTIONAL", "FAR",     "NEAR",
                                     "CONST", "const", "volatile", "struct",  "class",
                                     "union", "enum",  "typename", "register"};

bool IsMacroLooking(const std::string& word);

class CParameterListReader {
public:
    explicit CParameterListReader(const CCodeText& code) : m_code(code) {}

    std::optional<Range> Find() const;
    std::vector<std::string> Arguments(const Range& list) const;

private:
    enum class Verdict { Take, PassOver, LookInside };

    Verdict Judge(const Items& items, std::size_t group) const;
    std::string ArgumentOf(const Items& items, std::size_t begin, std::size_t end) const;
    bool HasNoName(const Items& items, std::size_t begin, std::size_t end) const;

    bool IsBlank(const Item& item) const {
        return item.kind == Item::Kind::Char && text::IsBlank(m_code.At(item.begin));
    }
    bool IsWordChar(const Item& item) const {
        return item.kind == Item::Kind::Char && CCodeText::IsIdentifierChar(m_code.At(item.begin));
    }
    bool IsParenGroup(const Item& item) const {
        return item.kind == Item::Kind::Group && m_code.At(item.begin) == '(';
    }
    // A bracketed declarator: (*pfn), (&arr), (CALLBACK *), (From::*f); not
    // the group of a macro such as _Out_writes_to_(n, *pn).
    bool IsDeclaratorGroup(const Items& items, std::size_t index) const {
        const Item& item = items[index];
        if (!IsParenGroup(item) || IsMacroLooking(Word(items, WordStart(items, index), index))) return false;
        bool pointer = false;
        for (std::size_t p = item.begin + 1; p + 1 < item.end; ++p) {
            const char c = m_code.At(p);
            if (c == ',') return false;
            pointer = pointer || c == '*' || c == '&' || c == '^';
        }
        return pointer;
    }
    bool IsPointerChar(const Item& item) const {
        return m_code.IsCharItem(item, '*') || m_code.IsCharItem(item, '&') || m_code.IsCharItem(item, '^');
    }
    bool PointerBeforeName(const Items& items, std::size_t begin, std::size_t end) const {
        for (std::size_t i = begin; i + 1 < end; ++i)
            if (IsPointerChar(items[i]) && IsWordChar(items[i + 1])) return true;
        return false;
    }
    // The first item of the word that ends at end (exclusive); end when none does.
    std::size_t WordStart(const Items& items, std::size_t end) const {
        std::size_t begin = end;
        while (begin > 0 && IsWordChar(items[begin - 1])) --begin;
        return begin;
    }
    std::string Word(const Items& items, std::size_t begin, std::size_t end) const {
        if (begin == end) return std::string();
        return m_code.Code().substr(items[begin].begin, items[end - 1].end - items[begin].begin);
    }
    std::size_t SkipBlanksBack(const Items& items, std::size_t end, std::size_t floor = 0) const {
        while (end > floor && IsBlank(items[end - 1])) --end;
        return end;
    }
    std::size_t SkipBlanks(const Items& items, std::size_t begin) const {
        while (begin < items.size() && IsBlank(items[begin])) ++begin;
        return begin;
    }

    const CCodeText& m_code;
};

bool IsMacroLooking(const std::string& word) {
    if (word.empty()) return false;
    if (word.back() == '_') return true;
    bool capital = false;
    for (const char c : word) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isupper(u)) {
            capital = true;
        } else if (!std::isdigit(u) && c != '_') {
            return false;
        }
    }
    return capital;
}

// The search goes into a declarator's brackets when the list stands there;
// each bracket level is read at most twice, so the search is linear.
std::optional<Range> CParameterListReader::Find() const {
    Range level{0, m_code.Code().size()};
    for (;;) {
        const Items items = m_code.Level(level.first, level.second);
        std::vector<std::size_t> groups;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Nothing after an unmatched "(" stands at this level.
            if (m_code.IsCharItem(items[i], '(')) break;
            if (IsParenGroup(items[i])) groups.push_back(i);
        }
        if (groups.empty()) return std::nullopt;

        std::size_t chosen = groups.front();
        Verdict verdict = Verdict::Take;
        for (const std::size_t group : groups) {
            verdict = Judge(items, group);
            if (verdict == Verdict::PassOver) continue;
            chosen = group;
            break;
        }
        const Item& group = items[chosen];
        const Range inside{group.begin + 1, group.end - 1};
        if (verdict != Verdict::LookInside) return inside;
        level = inside;
    }
}

CParameterListReader::Verdict CParameterListReader::Judge(const Items& items, std::size_t group) const {
    const std::size_t wordEnd = SkipBlanksBack(items, group);
    const std::string word = Word(items, WordStart(items, wordEnd), wordEnd);
    const Item& self = items[group];
    const Items inside = m_code.Level(self.begin + 1, self.end - 1);
    bool onlyBlanks = true, onlyLiterals = !inside.empty(), pointer = false, comma = false,
         innerGroup = false;
    for (const Item& item : inside) {
        if (IsBlank(item)) continue;
        onlyBlanks = false;
        if (item.kind != Item::Kind::Literal) onlyLiterals = false;
        if (m_code.IsCharItem(item, '*') || m_code.IsCharItem(item, '&') || m_code.IsCharItem(item, '^'))
            pointer = true;
        if (m_code.IsCharItem(item, ',')) comma = true;
        if (IsParenGroup(item)) innerGroup = true;
    }

    if (word == "operator" && onlyBlanks) return Verdict::PassOver;
    if (IsOneOf(word, kNeverParameters)) return Verdict::PassOver;

    const std::size_t next = SkipBlanks(items, group + 1);
    const bool atEnd = next == items.size();
    const bool nextIsGroup = !atEnd && IsParenGroup(items[next]);
    const bool goesOn =
        !atEnd && (nextIsGroup || IsWordChar(items[next]) || m_code.IsCharItem(items[next], '~') ||
                   m_code.IsCharItem(items[next], ':'));
    if (goesOn && (IsMacroLooking(word) || onlyLiterals)) return Verdict::PassOver;
    const bool nextIsSuffix = nextIsGroup || (!atEnd && items[next].kind == Item::Kind::Group &&
                                              m_code.At(items[next].begin) == '[');
    if (nextIsSuffix && pointer && !comma) return innerGroup ? Verdict::LookInside : Verdict::PassOver;
    return Verdict::Take;
}

std::vector<std::string> CParameterListReader::Arguments(const Range& list) const {
    const Items items = m_code.Level(list.first, list.second);
    std::vector<std::string> arguments;
    std::size_t pieceBegin = 0;
    for (std::size_t i = 0; i <= items.size(); ++i) {
        if (i < items.size() && !m_code.IsCharItem(items[i], ',')) continue;
        std::string argument = ArgumentOf(items, pieceBegin, i);
        if (!argument.empty()) arguments.push_back(std::move(argument));
        pieceBegin = i + 1;
    }
    return arguments;
}

// One parameter, items [begin, end) of the list: its text without the first
// word, or empty when it has no name.
std::string CParameterListReader::ArgumentOf(const Items& items, std::size_t begin, std::size_t end) const {
    while (begin < end && IsBlank(items[begin])) ++begin;
    while (end > begin && IsBlank(items[end - 1])) --end;
    if (begin == end) return std::string();

    std::size_t firstWordEnd = begin;
    while (firstWordEnd < end && IsWordChar(items[firstWordEnd])) ++firstWordEnd;
    if (Word(items, begin, firstWordEnd) == "THIS_" && firstWordEnd < end && IsBlank(items[firstWordEnd])) {
        begin = firstWordEnd;
        while (begin < end && IsBlank(items[begin])) ++begin;
    }

    // The default starts at the first top-level "=" that is no comparison.
    std::size_t defaultBegin = end;
    for (std::size_t i = begin; i < end; ++i) {
        if (!m_code.IsCharItem(items[i], '=')) continue;
        const bool comparison =
            (i + 1 < end && m_code.IsCharItem(items[i + 1], '=')) ||
            (i > begin && items[i - 1].kind == Item::Kind::Char &&
             std::string("=!<>").find(m_code.At(items[i - 1].begin)) != std::string::npos);
        if (comparison) continue;
        defaultBegin = i;
        break;
    }
    std::size_t declaratorEnd = SkipBlanksBack(items, defaultBegin, begin);
    bool cut = false;
    while (declaratorEnd > begin) {
        // An attribute after the name: __n __attribute__((__unused__)), __ti [[__gnu__::__unused__]].
        const Item& last = items[declaratorEnd - 1];
        if (last.kind == Item::Kind::Group && m_code.At(last.begin) == '[' && last.end - last.begin >= 4 &&
            m_code.At(last.begin + 1) == '[' && declaratorEnd - 1 > begin) {
            declaratorEnd = SkipBlanksBack(items, declaratorEnd - 1, begin);
            cut = true;
            continue;
        }
        std::size_t annotationEnd = declaratorEnd;
        if (annotationEnd > begin && IsParenGroup(items[annotationEnd - 1]))
            annotationEnd = SkipBlanksBack(items, annotationEnd - 1, begin);
        const std::size_t wordBegin = WordStart(items, annotationEnd);
        if (wordBegin == annotationEnd || wordBegin <= begin || !IsBlank(items[wordBegin - 1])) break;
        const std::string word = Word(items, wordBegin, annotationEnd);
        const bool attribute = word == "__attribute__" || word == "__attribute";
        if (attribute != (annotationEnd != declaratorEnd)) break;
        if (!attribute && !IsOneOf(word, kTrailingAnnotations)) break;
        declaratorEnd = SkipBlanksBack(items, wordBegin, begin);
        cut = true;
    }
    if (declaratorEnd <= begin) return std::string();

    std::size_t typeBegin = begin;
    for (;;) {
        std::size_t wordEnd = typeBegin;
        while (wordEnd < declaratorEnd && IsWordChar(items[wordEnd])) ++wordEnd;
        if (wordEnd == declaratorEnd || !IsBlank(items[wordEnd])) break;
        if (!IsOneOf(Word(items, typeBegin, wordEnd), kTypePrefixes)) break;
        typeBegin = wordEnd;
        while (typeBegin < declaratorEnd && IsBlank(items[typeBegin])) ++typeBegin;
    }
    // The first word ends at the first blank, or where a declarator in
    // brackets follows the type directly: To(From::*function)() const.
    auto wordEnd = [&](std::size_t from) {
        std::size_t at = from;
        while (at < declaratorEnd && !IsBlank(items[at]) && !(at > from && IsDeclaratorGroup(items, at)))
            ++at;
        return at;
    };
    const std::size_t typeWordEnd = wordEnd(begin);
    if (typeWordEnd == declaratorEnd) return std::string();
    // One word after the leading ones has no name, unless a "*", "&" or "^"
    // parts it from one: const T*p.
    if (wordEnd(typeBegin) == declaratorEnd && !PointerBeforeName(items, typeBegin, declaratorEnd))
        return std::string();
    if (HasNoName(items, begin, declaratorEnd)) return std::string();
    const std::size_t firstBlank = typeWordEnd;

    const std::size_t from = items[firstBlank].begin;
    if (!cut) return m_code.Collapsed(from, items[end - 1].end);
    std::string argument = m_code.Collapsed(from, items[declaratorEnd - 1].end);
    if (defaultBegin < end) argument += " " + m_code.Collapsed(items[defaultBegin].begin, items[end - 1].end);
    return argument;
}

// Items [begin, end) are a parameter without its default, of two words or more.
bool CParameterListReader::HasNoName(const Items& items, std::size_t begin, std::size_t end) const {
    const Item& last = items[end - 1];
    if (m_code.IsCharItem(last, '*') || m_code.IsCharItem(last, '&')) return true;
    if (end - begin >= 3 && m_code.IsCharItem(last, '.') && m_code.IsCharItem(items[end - 2], '.') &&
        m_code.IsCharItem(items[end - 3], '.'))
        return true;
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsParenGroup(items[i])) continue;
        // A declarator in brackets holds the name, or ends without one: (*pfn), (*), (CALLBACK *).
        const std::string inside = m_code.Collapsed(items[i].begin + 1, items[i].end - 1);
        if (inside.find_first_of("*&^") == std::string::npos) continue;
        const char c = inside.back();
        return c == '*' || c == '&' || c == '^';
    }
    std::size_t wordEnd = end;
    while (wordEnd > begin && !IsWordChar(items[wordEnd - 1])) --wordEnd;
    return IsOneOf(Word(items, WordStart(items, wordEnd), wordEnd), kTypeWords);
}

}  // namespace

std::vector<std::string> ParseArguments(const std::string& declaration) {
    const CCodeText code(declaration);
    const CParameterListReader reader(code);
    const std::optional<Range> list = reader.Find();
    if (!list) return std::vector<std::string>();
    return reader.Arguments(*list);
}

bool HasParameterList(const std::string& declaration) {
    const CCodeText code(declaration);
    return CParameterListReader(code).Find().has_value();
}

}  // namespace arglist
