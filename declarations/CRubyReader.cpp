/*
 * Finds Ruby method definitions among code items and takes their parameters apart. HeadsOf
 * records, for a def it accepts, where the declaration and its parameters begin and end.
 * ParameterOf reads one stretch of a parameter list and returns its name, argument and default, or
 * nothing where no parameter is named. Both work from their arguments alone and keep no state
 * between calls.
 */
#include "declarations/CRubyReader.h"

CRubyReader::CRubyReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Ruby)) {}

void CRubyReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (WordAt(items, i) != "def") continue;
        const std::size_t before = items.SkipBlanksBack(i);
        // After a dot or a colon the word is a call or a symbol, as in x.def or :def, and declares
        // nothing.
        if (before > 0 && (items.IsChar(before - 1, '.') || items.IsChar(before - 1, ':'))) continue;
        std::size_t name = i + 3;
        if (name >= items.Size() || !items.IsBlank(name)) continue;
        name = items.SkipBlanks(name, items.Size());
        // The name: self.name, name?, name=, ==, [] ... up to its list or a blank.
        std::size_t nameEnd = name;
        // A bracket group counts as part of the name, so def [](i) passes the brackets and stops
        // at the parentheses.
        while (nameEnd < items.Size() && !items.IsGroup(nameEnd, '(') && !items.IsChar(nameEnd, ';') &&
               (items.IsGroup(nameEnd, '[') || RunEnd(items, nameEnd, nameEnd + 1) > nameEnd))
            ++nameEnd;
        if (nameEnd == name) continue;
        if (nameEnd < items.Size() && items.IsGroup(nameEnd, '(')) {
            heads.push_back(
                Head{items[i].begin, items[nameEnd].begin, items[nameEnd].end - 1, items[nameEnd].end});
            i = nameEnd;
            continue;
        }
        // Parameters without parentheses run to the line's end or a ";".
        std::size_t lineEnd = nameEnd;
        while (lineEnd < items.Size() && !items.IsChar(lineEnd, '\n') && !items.IsChar(lineEnd, ';'))
            ++lineEnd;
        const std::size_t first = items.SkipBlanks(nameEnd, lineEnd);
        const std::size_t last = items.SkipBlanksBack(lineEnd, first);
        if (first == last || items.IsChar(first, '=')) {  // none, or an endless def's body
            heads.push_back(WithoutList(items[i].begin, items[nameEnd - 1].end));
        } else {
            // The marks sit on the parameters themselves: def add a, b opens at a and closes on b,
            // where the declaration ends too.
            heads.push_back(
                Head{items[i].begin, items[first].begin, items[last - 1].end - 1, items[last - 1].end});
        }
        i = lineEnd - 1;  // the line is read once
    }
}

std::optional<DeclaredParameter> CRubyReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                          std::size_t end, bool) const {
    std::size_t sigil = begin;
    while (sigil < end && sigil < begin + 2 && (list.IsChar(sigil, '*') || list.IsChar(sigil, '&'))) ++sigil;
    const std::size_t nameEnd = list.WordEnd(sigil, end);
    if (nameEnd == sigil) return std::nullopt;
    DeclaredParameter parameter;
    parameter.name = list.Text(sigil, nameEnd);
    if (parameter.name == "nil") return std::nullopt;  // **nil: no keywords
    parameter.argument = list.Text(begin, sigil) + parameter.name;
    const std::size_t after = list.SkipBlanks(nameEnd, end);
    // A value left at end means no default; a required key: ends there as well.
    std::size_t value = end;
    // The colon must touch the name, while the = may follow blanks.
    if (nameEnd < end && list.IsChar(nameEnd, ':')) {
        value = list.SkipBlanks(nameEnd + 1, end);  // key: default
    } else if (after < end && list.IsChar(after, '=')) {
        value = list.SkipBlanks(after + 1, end);
    }
    parameter.defaultValue = TextOf(list, value, end);
    return parameter;
}
