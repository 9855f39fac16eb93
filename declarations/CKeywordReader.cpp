#include "declarations/CKeywordReader.h"

#include <algorithm>

void CKeywordReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::vector<std::size_t> starts, stops;  // made once a level has a declaration
    for (std::size_t i = 0; i < items.Size(); ++i) {
        const std::string word = WordAt(items, i);
        if (word.empty()) continue;
        const bool named = Holds(m_words.named, word);
        if (!named && !Holds(m_words.unnamed, word)) {
            i = items.WordEnd(i, items.Size()) - 1;
            continue;
        }
        // A call such as super.init(...) or self.init(...) declares nothing.
        const std::size_t before = items.SkipBlanksBack(i);
        if (before > 0 && items.IsChar(before - 1, '.')) continue;
        const std::optional<std::size_t> open = ListAfter(items, i, named);
        if (!open) continue;
        if (stops.empty()) stops = TailStops(items);
        const std::size_t stop = stops[*open + 1];
        const std::size_t last = items.SkipBlanksBack(stop, *open + 1);
        // From the start of its line, and the annotations on the lines right above.
        if (starts.empty()) starts = LineStarts(items);
        std::size_t begin = starts[i];
        for (std::optional<std::size_t> above = LineAbove(items, starts, begin);
             above && items.IsChar(*above, '@'); above = LineAbove(items, starts, *above))
            begin = *above;
        heads.push_back(
            Head{items[begin].begin, items[*open].begin, items[*open].end - 1, items[last - 1].end});
        i = *open;
    }
}

std::optional<std::size_t> CKeywordReader::ListAfter(const CCodeItems& items, std::size_t keyword,
                                                     bool named) const {
    std::size_t i = items.WordEnd(keyword, items.Size());
    if (!named) {
        // init?(...), init!(...), init<T>(...)
        i = items.SkipBlanks(i, items.Size());
        if (i < items.Size() && (items.IsChar(i, '?') || items.IsChar(i, '!'))) ++i;
        i = items.SkipBlanks(i, items.Size());
        if (i < items.Size() && items.IsAngles(i)) i = items.SkipBlanks(i + 1, items.Size());
        if (i < items.Size() && items.IsGroup(i, '(')) return i;
        return std::nullopt;
    }
    // The receiver, type parameters and name, on the keyword's line: the
    // first "(" that follows a name, an operator or type parameters.
    bool anyName = false;
    for (; i < items.Size(); ++i) {
        if (items.IsChar(i, '\n')) {
            // The list may stand on the next line, after long type parameters.
            const std::size_t next = items.SkipBlanks(i, items.Size());
            if (anyName && next < items.Size() && items.IsGroup(next, '(')) return next;
            break;
        }
        if (items.IsChar(i, '{') || items.IsGroup(i, '{') || items.IsChar(i, ';') || items.IsChar(i, '='))
            break;
        // Another declaration's keyword: each item is scanned once, however many stand on a line.
        const std::string word = WordAt(items, i);
        if (!word.empty() && (Holds(m_words.named, word) || Holds(m_words.unnamed, word))) break;
        if (items.IsGroup(i, '(')) {
            if (anyName) return i;
            continue;  // a receiver's function type: fun (() -> Unit).f()
        }
        if (!items.IsBlank(i) && !items.IsChar(i, '.')) anyName = true;
    }
    return std::nullopt;
}

std::vector<std::size_t> CKeywordReader::TailStops(const CCodeItems& items) const {
    const std::vector<std::size_t> starts = LineStarts(items);
    return NextStops(items, [&](std::size_t k) {
        if (items.IsGroup(k, '{') || items.IsChar(k, '{') || items.IsChar(k, ';')) return true;
        if (m_words.equalsBody && items.IsChar(k, '=') &&
            DefaultAt(items, k, std::min(k + 2, items.Size())) == k)
            return true;
        if (!items.IsChar(k, '\n')) return false;
        // The line below goes on with the declaration where this one ends
        // with a "," (of a where clause), or it begins with a return type, a
        // clause or one of the continuations.
        if (k + 1 >= items.Size()) return true;
        const std::size_t ending = items.SkipBlanksBack(k);
        if (ending > 0 && items.IsChar(ending - 1, ',')) return false;
        const std::size_t next = starts[k + 1];
        if (next >= items.Size() || items.IsChar(next, '\n')) return true;
        if (items.IsChar(next, ':')) return false;
        if (items.IsChar(next, '-') && next + 1 < items.Size() && items.IsChar(next + 1, '>')) return false;
        return !Holds(m_words.continuations, WordAt(items, next));
    });
}

std::size_t CKeywordReader::AfterAnnotations(const CCodeItems& items, std::size_t i, std::size_t end) {
    i = items.SkipBlanks(i, end);
    while (i < end && items.IsChar(i, '@')) {
        ++i;
        // @Name, @a.b.Name, @param:Name
        while (i < end && (items.IsWordChar(i) || items.IsChar(i, '.') || items.IsChar(i, ':'))) ++i;
        if (i < end && items.IsAngles(i)) ++i;
        if (i < end && items.IsGroup(i, '(')) ++i;
        i = items.SkipBlanks(i, end);
    }
    return i;
}

std::optional<DeclaredParameter> CKeywordReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                             std::size_t end, bool) const {
    begin = AfterAnnotations(list, begin, end);
    const std::optional<std::size_t> colon = ColonAt(list, begin, end);
    if (!colon) return std::nullopt;
    // The name is the last word before the ":": after the label, vararg, val...
    const std::size_t nameEnd = list.SkipBlanksBack(*colon, begin);
    if (nameEnd == begin) return std::nullopt;
    const std::size_t nameBegin = list.WordStart(nameEnd);
    DeclaredParameter parameter;
    parameter.name = nameBegin < nameEnd ? list.Text(nameBegin, nameEnd) : BackquotedName(list, nameEnd - 1);
    if (parameter.name.empty() || parameter.name == "_") return std::nullopt;
    parameter.argument = parameter.name;
    const std::optional<std::size_t> equals = DefaultAt(list, *colon + 1, end);
    const std::size_t typeEnd = equals ? list.SkipBlanksBack(*equals, *colon + 1) : end;
    parameter.type = TextOf(list, list.SkipBlanks(*colon + 1, typeEnd), typeEnd);
    if (equals) parameter.defaultValue = TextOf(list, list.SkipBlanks(*equals + 1, end), end);
    return parameter;
}
