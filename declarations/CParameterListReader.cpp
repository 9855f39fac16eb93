#include "declarations/CParameterListReader.h"

#include <algorithm>
#include <cctype>

#include "declarations/CCodeItems.h"
#include "declarations/CParameterReader.h"
#include "declarations/DeclarationWords.h"

// The search goes into a declarator's brackets when the list stands there;
// each bracket level is read at most twice, so the search is linear.
std::optional<CParameterListReader::Range> CParameterListReader::Find(const Range& within) const {
    Range level = within;
    for (;;) {
        const CCodeItems items(m_code, level.first, level.second);
        std::vector<std::size_t> groups;
        for (std::size_t i = 0; i < items.Size(); ++i) {
            // Nothing after an unmatched "(" stands at this level.
            if (items.IsChar(i, '(')) break;
            if (items.IsGroup(i, '(')) groups.push_back(i);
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
        const Range inside{items[chosen].begin + 1, items[chosen].end - 1};
        if (verdict != Verdict::LookInside) return inside;
        level = inside;
    }
}

CParameterListReader::Verdict CParameterListReader::Judge(const CCodeItems& items, std::size_t group) const {
    const std::string word = items.WordBefore(group);
    const CCodeItems inside(m_code, items[group].begin + 1, items[group].end - 1);
    bool onlyBlanks = true, onlyLiterals = inside.Size() != 0, pointer = false, comma = false,
         innerGroup = false;
    for (std::size_t i = 0; i < inside.Size(); ++i) {
        if (inside.IsBlank(i)) continue;
        onlyBlanks = false;
        if (inside[i].kind != CCodeItems::Item::Kind::Literal) onlyLiterals = false;
        pointer = pointer || inside.IsPointerChar(i);
        comma = comma || inside.IsChar(i, ',');
        innerGroup = innerGroup || inside.IsGroup(i, '(');
    }

    if (word == "operator" && onlyBlanks) return Verdict::PassOver;
    if (declwords::NeverTakesParameters(word)) return Verdict::PassOver;

    // What follows the group: a name or another group after a macro's
    // (LWSTDAPI_(DWORD) f, STDMETHOD(Name)(...)), or the rest of a return type
    // (SLOT_CLASS_NAME(NUM_ARGS)& track, BOOST_MEM_FN_NAME(mf0)<R, T> mem_fn).
    const std::size_t next = items.SkipBlanks(group + 1, items.Size());
    const bool atEnd = next == items.Size();
    const bool nextIsGroup = !atEnd && items.IsGroup(next, '(');
    const bool goesOn = !atEnd && (nextIsGroup || items.IsWordChar(next) || items.IsChar(next, '~') ||
                                   items.IsChar(next, ':'));
    const bool typeGoesOn =
        !atEnd && (items.IsPointerChar(next) || items.IsChar(next, '<') || items.IsAngles(next));
    if ((goesOn && (declwords::IsMacroLooking(word) || onlyLiterals)) ||
        (typeGoesOn && declwords::IsMacroLooking(word)))
        return Verdict::PassOver;
    const bool nextIsSuffix = nextIsGroup || (!atEnd && items.IsGroup(next, '['));
    if (nextIsSuffix && pointer && !comma) return innerGroup ? Verdict::LookInside : Verdict::PassOver;
    return Verdict::Take;
}

std::vector<std::string> CParameterListReader::Arguments(const Range& list, const Range& within) const {
    std::size_t end = 0;
    const std::vector<OldStyleParameter> declared = OldStyleDeclarations(list, within, end);
    if (!declared.empty()) {
        std::vector<std::string> arguments;
        for (const std::string& name : NamesOnly(list)) {
            const auto found = std::find_if(declared.begin(), declared.end(),
                                            [&name](const OldStyleParameter& p) { return p.name == name; });
            arguments.push_back(found == declared.end() ? name : found->argument);
        }
        return arguments;
    }
    const CCodeItems items(m_code, list.first, list.second);
    const CParameterReader reader(items);
    std::vector<std::string> arguments;
    std::size_t pieceBegin = 0;
    for (std::size_t i = 0; i <= items.Size(); ++i) {
        if (i < items.Size() && !items.IsChar(i, ',')) continue;
        std::string argument = reader.Argument(pieceBegin, i);
        if (!argument.empty()) arguments.push_back(std::move(argument));
        pieceBegin = i + 1;
    }
    return arguments;
}

std::optional<std::size_t> CParameterListReader::OldStyleEnd(const Range& list, const Range& within) const {
    std::size_t end = 0;
    if (OldStyleDeclarations(list, within, end).empty()) return std::nullopt;
    return end;
}

// The parameters of a list of names alone (argc, argv); none when a
// parameter is anything else: a type keyword, a type and a name, "...".
std::vector<std::string> CParameterListReader::NamesOnly(const Range& list) const {
    const CCodeItems items(m_code, list.first, list.second);
    std::vector<std::string> names;
    std::size_t pieceBegin = 0;
    for (std::size_t i = 0; i <= items.Size(); ++i) {
        if (i < items.Size() && !items.IsChar(i, ',')) continue;
        const std::size_t begin = items.SkipBlanks(pieceBegin, i);
        const std::size_t end = items.SkipBlanksBack(i, begin);
        const std::string name = items.Text(begin, end);
        if (begin == end || items.WordEnd(begin, end) != end || declwords::IsTypeWord(name) ||
            std::isdigit(static_cast<unsigned char>(name[0])))
            return std::vector<std::string>();
        names.push_back(name);
        pieceBegin = i + 1;
    }
    return names;
}

// The declarations right after the list of an old-style definition, up to
// its body or the first that declares none of the list's names, with the
// argument each gives its parameter: the first declarator without its first
// word (char **argv gives **argv), each further one as written (float v1[3],
// v2[3] gives v1[3] and v2[3]). end is set after the last one's ";", or at
// the end of within.
std::vector<CParameterListReader::OldStyleParameter> CParameterListReader::OldStyleDeclarations(
    const Range& list, const Range& within, std::size_t& end) const {
    const std::vector<std::string> names = NamesOnly(list);
    std::vector<OldStyleParameter> declared;
    if (names.empty() || list.second + 1 >= within.second) return declared;
    const CCodeItems items(m_code, list.second + 1, within.second);
    const CParameterReader reader(items);
    std::size_t declarationBegin = 0;
    // The end of the text ends a declaration as its ";" does.
    for (std::size_t i = 0; i <= items.Size(); ++i) {
        const bool last = i == items.Size();
        if (!last && (items.IsGroup(i, '{') || items.IsChar(i, '{'))) break;
        if (!last && !items.IsChar(i, ';')) continue;
        std::vector<OldStyleParameter> these;
        std::size_t pieceBegin = declarationBegin;
        for (std::size_t j = declarationBegin; j <= i; ++j) {
            if (j < i && !items.IsChar(j, ',')) continue;
            const std::size_t begin = items.SkipBlanks(pieceBegin, j);
            const std::size_t pieceEnd = items.SkipBlanksBack(j, begin);
            std::string argument;
            if (begin < pieceEnd) {
                argument = pieceBegin == declarationBegin
                               ? reader.Argument(begin, pieceEnd)
                               : m_code.Collapsed(items[begin].begin, items[pieceEnd - 1].end);
            }
            const std::string name =
                argument.empty() ? std::string() : DeclaratorName(items, begin, pieceEnd);
            if (std::find(names.begin(), names.end(), name) != names.end())
                these.push_back(OldStyleParameter{name, std::move(argument)});
            pieceBegin = j + 1;
        }
        if (these.empty()) break;
        declared.insert(declared.end(), these.begin(), these.end());
        end = last ? within.second : items[i].end;
        declarationBegin = i + 1;
    }
    return declared;
}

// The name that the declarator at the end of items [begin, end) declares: the
// word before its array sizes (char **argv, v1[3]), or the one in its
// brackets (int (*cmp)()); none for a function (g(int a)) or anything else
// (-> pair<T1, T2>).
std::string CParameterListReader::DeclaratorName(const CCodeItems& items, std::size_t begin,
                                                 std::size_t end) const {
    while (end > begin && items.IsGroup(end - 1, '[')) end = items.SkipBlanksBack(end - 1, begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (!items.IsGroup(i, '(')) continue;
        const CCodeItems inside(m_code, items[i].begin + 1, items[i].end - 1);
        bool pointer = false;
        for (std::size_t j = 0; j < inside.Size(); ++j) pointer = pointer || inside.IsPointerChar(j);
        if (!pointer) return std::string();
        const std::size_t nameEnd = inside.SkipBlanksBack(inside.Size());
        return nameEnd > 0 && inside.IsWordChar(nameEnd - 1) ? inside.Text(inside.WordStart(nameEnd), nameEnd)
                                                             : std::string();
    }
    if (end == begin || !items.IsWordChar(end - 1)) return std::string();
    return items.Text(items.WordStart(end), end);
}
