/*
 * Finds def headers with their decorators and reads the parameters between their parentheses.
 * HeadsOf walks the items once and builds two lookup tables, for line starts and for header ends,
 * when the first def needs them. ParametersOf repairs pieces that were cut inside a lambda before
 * the base class goes on with them. ParameterOf splits one piece at its "=" first and at its ":"
 * second, since the type ends where the default begins.
 */
#include "declarations/CPythonReader.h"

CPythonReader::CPythonReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Python)) {}

void CPythonReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::vector<std::size_t> starts, stops;  // made once a level has a def
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (WordAt(items, i) != "def") continue;
        const std::size_t name = items.SkipBlanks(i + 3, items.Size());
        if (name == i + 3 || !StartsWord(items, name)) continue;
        std::size_t open = items.SkipBlanks(items.WordEnd(name, items.Size()), items.Size());
        if (open < items.Size() && items.IsGroup(open, '['))  // type parameters
            open = items.SkipBlanks(open + 1, items.Size());
        if (open >= items.Size() || !items.IsGroup(open, '(')) continue;
        // The header ends with its ":", before the line ends; a selection may end before.
        if (stops.empty())
            stops = NextStops(items,
                              [&](std::size_t k) { return items.IsChar(k, ':') || items.IsChar(k, '\n'); });
        // The search starts behind the list, so the colons of annotations inside it do not count.
        // open may be the last item, so the table is also read at Size().
        const std::size_t colon = stops[open + 1];
        // With no ":" on the line the head ends at its last text; the bound open + 1 keeps that at
        // the ")" or after it.
        const std::size_t end = colon < items.Size() && items.IsChar(colon, ':')
                                    ? items[colon].end
                                    : items[items.SkipBlanksBack(colon, open + 1) - 1].end;

        std::size_t begin = i;
        const std::size_t before = items.SkipBlanksBack(i);
        if (before > 0 && items.WordBefore(before) == "async") begin = items.WordStart(before);
        // Decorators: the lines right above that begin with "@".
        if (starts.empty()) starts = LineStarts(items);
        // begin moves up one line at a time: with @a and @b above a def it goes to @b, then to @a,
        // and stops at the first line without "@".
        for (std::optional<std::size_t> above = LineAbove(items, starts, starts[begin]);
             above && items.IsChar(*above, '@'); above = LineAbove(items, starts, *above))
            begin = *above;
        heads.push_back(Head{items[begin].begin, items[open].begin, items[open].end - 1, end});
        // Only the list is skipped. The body is still walked, so a def nested in it gets its own
        // head.
        i = open;
    }
}

std::vector<DeclaredParameter> CPythonReader::ParametersOf(const CCodeItems& list,
                                                           const std::vector<Range>& pieces) const {
    std::vector<Range> joined;
    bool inLambda = false;  // the last piece ends inside a lambda's parameters
    for (const Range& piece : pieces) {
        if (inLambda) {
            // joined is not empty here, because inLambda is set only after a piece was added. For
            // key=lambda a, b: a, c the second piece extends the first, its ":" clears the flag,
            // and c stands alone.
            joined.back().second = piece.second;
        } else {
            joined.push_back(piece);
        }
        for (std::size_t i = piece.first; i < piece.second; ++i) {
            if (WordAt(list, i) == "lambda") inLambda = true;
            if (list.IsChar(i, ':')) inLambda = false;
        }
    }
    return CLanguageReader::ParametersOf(list, joined);
}

std::optional<DeclaredParameter> CPythonReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                            std::size_t end, bool first) const {
    std::size_t stars = 0;
    while (begin + stars < end && stars < 2 && list.IsChar(begin + stars, '*')) ++stars;
    const std::size_t nameBegin = list.SkipBlanks(begin + stars, end);
    const std::size_t nameEnd = list.WordEnd(nameBegin, end);
    // A lone "*" and "/" leave here, having no word after the stars.
    if (nameEnd == nameBegin) return std::nullopt;
    DeclaredParameter parameter;
    parameter.name = list.Text(nameBegin, nameEnd);
    // Only an unstarred self or cls in first place is dropped; *self stays a parameter.
    if (first && stars == 0 && (parameter.name == "self" || parameter.name == "cls")) return std::nullopt;
    parameter.argument = std::string(stars, '*') + parameter.name;
    const std::optional<std::size_t> equals = DefaultAt(list, nameEnd, end);
    // For a: int = 3 the type is looked for before the "=" only, which gives int and leaves 3 to
    // the default.
    const std::size_t typeEnd = equals ? *equals : end;
    const std::size_t colon = list.SkipBlanks(nameEnd, typeEnd);
    if (colon < typeEnd && list.IsChar(colon, ':'))
        parameter.type =
            TextOf(list, list.SkipBlanks(colon + 1, typeEnd), list.SkipBlanksBack(typeEnd, colon));
    if (equals) parameter.defaultValue = TextOf(list, list.SkipBlanks(*equals + 1, end), end);
    return parameter;
}
