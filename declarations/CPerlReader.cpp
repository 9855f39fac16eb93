/*
 * Finds named subs in a run of items and reads a piece of a signature into a name, an argument and
 * a default. HeadsOf records a sub as code offsets: its start, its "(", its ")" and its end, or
 * hands over a head without a list. ParameterOf then works on the items of a list, not on the sub
 * around it.
 */
#include "declarations/CPerlReader.h"

CPerlReader::CPerlReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::Perl)) {}

void CPerlReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (WordAt(items, i) != "sub") continue;
        const std::size_t before = items.SkipBlanksBack(i);
        if (before > 0 &&
            (items.IsChar(before - 1, '$') || items.IsChar(before - 1, '>') || items.IsChar(before - 1, '{')))
            continue;  // $sub, ->sub, {sub}: no declaration
        // An item is one character of a word, so i + 3 is just past "sub".
        const std::size_t name = items.SkipBlanks(i + 3, items.Size());
        if (name == i + 3 || !StartsWord(items, name)) continue;  // sub { ... } names nothing
        std::size_t nameEnd = name;                               // Pkg::name
        while (nameEnd < items.Size() && (items.IsWordChar(nameEnd) || items.IsChar(nameEnd, ':'))) ++nameEnd;
        // Attributes, then the signature or prototype.
        std::size_t at = items.SkipBlanks(nameEnd, items.Size());
        // A round takes a ":", a word and at most one group: in :prototype($$) ($a) it passes ($$)
        // and leaves ($a) as the list.
        while (at < items.Size() && items.IsChar(at, ':')) {
            at = items.SkipBlanks(at + 1, items.Size());
            at = items.WordEnd(at, items.Size());
            if (at < items.Size() && items.IsGroup(at, '(')) ++at;
            at = items.SkipBlanks(at, items.Size());
        }
        if (at < items.Size() && items.IsGroup(at, '(')) {
            heads.push_back(Head{items[i].begin, items[at].begin, items[at].end - 1, items[at].end});
            i = at;
        } else {
            heads.push_back(WithoutList(items[i].begin, items[nameEnd - 1].end));
            // The loop's ++i goes on right behind the name, so a sub named "sub" gives no second
            // head.
            i = nameEnd - 1;
        }
    }
}

std::optional<DeclaredParameter> CPerlReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                          std::size_t end, bool) const {
    if (!list.IsChar(begin, '$') && !list.IsChar(begin, '@') && !list.IsChar(begin, '%')) return std::nullopt;
    const std::size_t nameBegin = begin + 1;
    const std::size_t nameEnd = list.WordEnd(nameBegin, end);
    // The prototype $$;$ ends here, as no word follows its first "$".
    if (nameEnd == nameBegin) return std::nullopt;
    DeclaredParameter parameter;
    parameter.name = list.Text(nameBegin, nameEnd);
    parameter.argument = list.Text(begin, nameEnd);
    // $b = 1, $b //= 1, $b ||= 1
    for (std::size_t k = nameEnd; k < end; ++k) {
        // The first "=" decides: $b //= 1 passes the two slashes and gives 1, and a later "="
        // stays in the default's text.
        if (list.IsChar(k, '=')) {
            parameter.defaultValue = TextOf(list, list.SkipBlanks(k + 1, end), end);
            break;
        }
    }
    return parameter;
}
