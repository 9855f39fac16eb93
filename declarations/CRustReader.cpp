/*
 * Finds Rust functions among code items and splits their parameters into pattern and type. HeadsOf
 * walks the items once, remembering where the current statement began, so that a fn it meets can
 * be given the attributes and qualifiers in front of it and the return type and where clause
 * behind it. ParameterOf then reads one parameter, with IsSelf sorting out the receiver, which is
 * not listed.
 */
#include "declarations/CRustReader.h"

#include <algorithm>

CRustReader::CRustReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Rust)) {}

void CRustReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::size_t statement = 0;       // where the statement of the item at hand begins
    std::vector<std::size_t> stops;  // made once a level has a fn
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (items.IsChar(i, ';') || items.IsChar(i, '}') || items.IsChar(i, '{') || items.IsGroup(i, '{')) {
            statement = i + 1;
            continue;
        }
        if (WordAt(items, i) != "fn") continue;
        const std::size_t name = items.SkipBlanks(i + 2, items.Size());
        // A function pointer type such as fn(u8) -> u8 has no name after the keyword and is passed
        // over here.
        if (name == i + 2 || !StartsWord(items, name)) continue;
        std::size_t open = items.SkipBlanks(items.WordEnd(name, items.Size()), items.Size());
        if (open < items.Size() && items.IsAngles(open)) open = items.SkipBlanks(open + 1, items.Size());
        if (open >= items.Size() || !items.IsGroup(open, '(')) continue;
        // The return type and the where clause run to the body or the ";".
        if (stops.empty()) {
            stops = NextStops(items, [&](std::size_t k) {
                return items.IsGroup(k, '{') || items.IsChar(k, '{') || items.IsChar(k, ';');
            });
        }
        const std::size_t stop = stops[open + 1];
        // A closing ";" belongs to the declaration, a body does not: fn f() -> u8 { ... } ends
        // after u8, and fn f(); ends past the semicolon.
        const std::size_t end = stop < items.Size() && items.IsChar(stop, ';')
                                    ? items[stop].end
                                    : items[items.SkipBlanksBack(stop, open + 1) - 1].end;
        const std::size_t begin = std::min(StatementStart(items, statement), i);
        heads.push_back(Head{items[begin].begin, items[open].begin, items[open].end - 1, end});
        // Goes on from the list rather than from the end, so that the loop still meets the body or
        // the ";" and moves statement past it.
        i = open;
    }
}

// The first item of a statement that begins at i, after the blanks and the
// inner attributes (#![...]) that belong to the enclosing item.
std::size_t CRustReader::StatementStart(const CCodeItems& items, std::size_t i) {
    for (;;) {
        i = items.SkipBlanks(i, items.Size());
        const std::size_t bang = i + 1;
        const std::size_t group = bang + 1;
        // The bound on group covers i and bang too, as both lie before it.
        if (group < items.Size() && items.IsChar(i, '#') && items.IsChar(bang, '!') &&
            items.IsGroup(group, '[')) {
            i = group + 1;
            continue;
        }
        return i;
    }
}

// Steps over the optional parts in the order Rust writes them: for &'a mut self the "&", the
// lifetime, then mut. What remains must be self, followed by the end or a type.
bool CRustReader::IsSelf(const CCodeItems& list, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    if (i < end && list.IsChar(i, '&')) {
        i = list.SkipBlanks(i + 1, end);
        if (i < end && list.IsChar(i, '\'')) i = list.SkipBlanks(list.WordEnd(i + 1, end), end);
    }
    if (WordAt(list, i) == "mut") i = list.SkipBlanks(i + 3, end);
    if (WordAt(list, i) != "self") return false;
    const std::size_t after = list.SkipBlanks(i + 4, end);
    return after == end || list.IsChar(after, ':');
}

std::optional<DeclaredParameter> CRustReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                          std::size_t end, bool) const {
    // Attributes of the parameter: #[cfg(...)].
    while (begin + 1 < end && list.IsChar(begin, '#') && list.IsGroup(begin + 1, '['))
        begin = list.SkipBlanks(begin + 2, end);
    if (begin == end || IsSelf(list, begin, end)) return std::nullopt;
    const std::optional<std::size_t> colon = ColonAt(list, begin, end);
    if (!colon) return std::nullopt;
    const std::size_t patternEnd = list.SkipBlanksBack(*colon, begin);
    // A binding: mut x, ref x, ref mut x.
    std::size_t nameBegin = begin;
    // The order matters: ref is taken off before mut, so ref mut x loses both and leaves x.
    for (const char* mode : {"ref", "mut"}) {
        if (WordAt(list, nameBegin) == mode)
            nameBegin = list.SkipBlanks(nameBegin + std::string(mode).size(), end);
    }
    const bool binding = nameBegin < patternEnd && list.WordEnd(nameBegin, patternEnd) == patternEnd;
    DeclaredParameter parameter;
    // One word up to the colon is a plain binding, so mut n: u8 gives n. Anything else, such as
    // (x, y): (u8, u8), keeps its text from the pattern's start.
    parameter.name = binding ? list.Text(nameBegin, patternEnd) : TextOf(list, begin, patternEnd);
    if (parameter.name.empty() || parameter.name == "_") return std::nullopt;
    parameter.argument = parameter.name;
    parameter.type = TextOf(list, list.SkipBlanks(*colon + 1, end), end);
    return parameter;
}
