/*
 * Finds functions that are assigned to a name, written with the word function or with a backslash,
 * and reads their parameters. HeadsOf looks forward from the keyword for the list and backward for
 * the assignment, and passes over a function that lacks either. ParameterOf cuts a piece at its
 * default and accepts what stands before it only if that is a single name.
 */
#include "declarations/CRReader.h"

CRReader::CRReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::R)) {}

void CRReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::vector<std::size_t> starts;  // made once a level has a function
    for (std::size_t i = 0; i < items.Size(); ++i) {
        std::size_t open = i;
        if (WordAt(items, i) == "function") {
            open = items.SkipBlanks(i + 8, items.Size());
        } else if (items.IsChar(i, '\\')) {
            open = i + 1;
        } else {
            continue;
        }
        if (open >= items.Size() || !items.IsGroup(open, '(')) continue;
        // Assigned to a name: "<-", "<<-" or a "=" that is no comparison.
        const std::size_t before = items.SkipBlanksBack(i);
        // The last two characters are the same for "<-" and "<<-", so one test covers both.
        const bool arrow = before > 1 && items.IsChar(before - 1, '-') && items.IsChar(before - 2, '<');
        const bool equals = before > 0 && items.IsChar(before - 1, '=') &&
                            !(before > 1 && (items.IsChar(before - 2, '=') || items.IsChar(before - 2, '!') ||
                                             items.IsChar(before - 2, '<') || items.IsChar(before - 2, '>')));
        if (!arrow && !equals) continue;
        if (starts.empty()) starts = LineStarts(items);
        // The head begins at the start of the line, not at the keyword, so that it takes in the
        // name and the arrow in front.
        heads.push_back(
            Head{items[starts[i]].begin, items[open].begin, items[open].end - 1, items[open].end});
        i = open;
    }
}

std::optional<DeclaredParameter> CRReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                       std::size_t end, bool) const {
    const std::optional<std::size_t> equals = DefaultAt(list, begin, end);
    // For x = 3 the name ends before the blank in front of "="; without a default it ends with the
    // piece.
    const std::size_t nameEnd = list.SkipBlanksBack(equals ? *equals : end, begin);
    DeclaredParameter parameter;
    if (nameEnd == begin + 1 && list[begin].kind == CCodeItems::Item::Kind::Literal) {
        // A name in backquotes is one literal item, so its blanks do not split it.
        parameter.name = BackquotedName(list, begin);  // `a name`
    } else if (nameEnd > begin && RunEnd(list, begin, nameEnd) == nameEnd) {
        parameter.name = list.Text(begin, nameEnd);
    }
    // Also reached when the run stops before nameEnd, so that more than a name stands there, or
    // when nothing precedes the "=".
    if (parameter.name.empty()) return std::nullopt;
    parameter.argument = parameter.name;
    if (equals) parameter.defaultValue = TextOf(list, list.SkipBlanks(*equals + 1, end), end);
    return parameter;
}
