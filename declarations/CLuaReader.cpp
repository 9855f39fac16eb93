/*
 * Finds Lua functions that have a name, given after the keyword or by an assignment, and reads
 * their parameters. HeadsOf goes through a level word by word and records each such function from
 * its first word to the end of its list; the base class cuts that list at its commas and passes
 * the pieces to ParameterOf.
 */
#include "declarations/CLuaReader.h"

CLuaReader::CLuaReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Lua)) {}

void CLuaReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::vector<std::size_t> starts;  // made once a level has a function
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (WordAt(items, i) != "function") continue;
        std::size_t open = items.SkipBlanks(i + 8, items.Size());
        const bool named = open > i + 8 && StartsWord(items, open);
        if (named) {
            // t.a.b:name
            while (open < items.Size() &&
                   (items.IsWordChar(open) || items.IsChar(open, '.') || items.IsChar(open, ':')))
                ++open;
            open = items.SkipBlanks(open, items.Size());
        }
        if (open >= items.Size() || !items.IsGroup(open, '(')) continue;
        if (starts.empty()) starts = LineStarts(items);
        std::size_t begin = i;
        if (named) {
            const std::size_t before = items.SkipBlanksBack(i);
            // A local in front belongs to the declaration, so the head begins there.
            if (before > 0 && items.WordBefore(before) == "local") begin = items.WordStart(before);
        } else {
            // Only a function assigned to a name is declared: f = function(...).
            const std::size_t before = items.SkipBlanksBack(i);
            // A function passed as an argument, as in f(function(x) ... end), has nothing before
            // it on its level and is left out; "==" and "~=" compare and assign nothing.
            if (before == 0 || !items.IsChar(before - 1, '=') ||
                (before > 1 && (items.IsChar(before - 2, '=') || items.IsChar(before - 2, '~'))))
                continue;
            // For local f = function(x) the head begins at local, the first item of its line.
            begin = starts[i];
        }
        heads.push_back(Head{items[begin].begin, items[open].begin, items[open].end - 1, items[open].end});
        i = open;
    }
}

std::optional<DeclaredParameter> CLuaReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                         std::size_t end, bool) const {
    DeclaredParameter parameter;
    const std::size_t nameEnd = list.WordEnd(begin, end);
    if (nameEnd > begin) {
        parameter.name = list.Text(begin, nameEnd);
    } else if (list.Text(begin, end) == "...") {
        parameter.name = "...";
    } else {
        return std::nullopt;
    }
    parameter.argument = parameter.name;
    // LuaJIT's and Teal's annotations: name: type
    const std::optional<std::size_t> colon = ColonAt(list, nameEnd, end);
    // For x: number the type is number.
    if (colon) parameter.type = TextOf(list, list.SkipBlanks(*colon + 1, end), end);
    return parameter;
}
