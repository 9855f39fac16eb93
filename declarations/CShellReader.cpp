#include "declarations/CShellReader.h"

namespace {

// Whether the group at i is "()" with nothing but blanks inside.
bool IsEmptyGroup(const CCodeItems& items, std::size_t i) {
    if (!items.IsGroup(i, '(')) return false;
    const CCodeText& code = items.Code();
    for (std::size_t at = items[i].begin + 1; at + 1 < items[i].end; ++at) {
        if (code.At(at) != ' ' && code.At(at) != '\t') return false;
    }
    return true;
}

}  // namespace

CShellReader::CShellReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Shell)) {}

void CShellReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    const std::vector<std::size_t> starts = LineStarts(items);
    for (std::size_t i = 0; i < items.Size(); ++i) {
        // A command's first word: at its line's start, or after ";", "&&", "||".
        const std::size_t before = items.SkipBlanksBack(i);
        const bool commandStart = starts[i] == i || (before > 0 && (items.IsChar(before - 1, ';') ||
                                                                    items.IsChar(before - 1, '&') ||
                                                                    items.IsChar(before - 1, '|')));
        if (!commandStart || items.IsBlank(i) || items[i].kind != CCodeItems::Item::Kind::Char) continue;
        const bool keyword = WordAt(items, i) == "function" && i + 8 < items.Size() && items.IsBlank(i + 8);
        const std::size_t name = keyword ? items.SkipBlanks(i + 8, items.Size()) : i;
        const std::size_t nameEnd = RunEnd(items, name, items.Size());
        if (nameEnd == name) continue;
        // A name of a function holds no "$", "=" or quotes: not a=1, not $x.
        bool plain = true;
        for (std::size_t k = name; k < nameEnd && plain; ++k)
            plain = !items.IsChar(k, '$') && !items.IsChar(k, '=') && !items.IsChar(k, '`');
        if (!plain) {
            i = nameEnd - 1;
            continue;
        }
        const std::size_t group = items.SkipBlanks(nameEnd, items.Size());
        if (group < items.Size() && IsEmptyGroup(items, group)) {
            heads.push_back(Head{items[i].begin, items[group].begin, items[group].end - 1, items[group].end});
        } else if (keyword) {
            heads.push_back(WithoutList(items[i].begin, items[nameEnd - 1].end));
        }
        i = nameEnd - 1;  // each item looked at once: a&&&&... is no quadratic cost
    }
}
