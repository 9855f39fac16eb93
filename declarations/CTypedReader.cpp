/*
 * Finds method and constructor declarations by working outwards from the "(" groups of a level.
 * HeadsOf remembers where the current statement starts, asks NameStart for the name in front of
 * the group and FrontOf for what stands before the name, and lets EndAfter judge what follows; a
 * candidate that fails a step is dropped. FrontOf's answer decides whether EndAfter demands a
 * body, since Foo(a); is a call while int f(); is a declaration. ParameterOf strips a parameter's
 * modifiers from the front and finds its name from the back.
 */
#include "declarations/CTypedReader.h"

#include <cstring>

namespace {

bool IsOperatorChar(char c) { return std::strchr("+-*/%&|^!~<>=", c) != nullptr; }

}  // namespace

void CTypedReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    // The item after the last ";" or brace, where the next declaration may begin.
    std::size_t statement = 0;
    std::optional<TailStops> stops;  // made once a level has a declaration
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (items.IsChar(i, ';') || items.IsChar(i, '}') || items.IsChar(i, '{') || items.IsGroup(i, '{')) {
            statement = i + 1;
            continue;
        }
        if (!items.IsGroup(i, '(')) continue;
        const std::size_t name = NameStart(items, statement, i);
        if (name == i) continue;
        const Front front = FrontOf(items, statement, name);
        if (front == Front::Neither) continue;
        // The stops are worked out for the whole level at once, so that many candidates do not
        // each rescan the rest of it.
        if (!stops) stops = TailStopsOf(items);
        const std::optional<std::size_t> end = EndAfter(items, i + 1, front == Front::Modifiers, *stops);
        if (!end) continue;
        const std::size_t begin = items.SkipBlanks(statement, name);
        heads.push_back(Head{items[begin].begin, items[i].begin, items[i].end - 1, *end});
    }
}

std::size_t CTypedReader::NameStart(const CCodeItems& items, std::size_t statement, std::size_t open) const {
    std::size_t nameEnd = items.SkipBlanksBack(open, statement);
    if (nameEnd > statement && items.IsAngles(nameEnd - 1))  // Swap<T>(...)
        nameEnd = items.SkipBlanksBack(nameEnd - 1, statement);
    if (nameEnd == statement) return open;
    if (items.IsWordChar(nameEnd - 1)) {
        const std::size_t start = items.WordStart(nameEnd);
        // if (x) looks like a name with a list; returning open tells HeadsOf that no name stands
        // here.
        if (Holds(m_words.keywords, items.Text(start, nameEnd))) return open;
        const std::size_t before = items.SkipBlanksBack(start, statement);
        // A call on an object, or an annotation's arguments.
        if (before > statement && (items.IsChar(before - 1, '.') || items.IsChar(before - 1, '@')))
            return open;
        return start;
    }
    // operator +(...): the operator's symbols after the word operator.
    std::size_t symbols = nameEnd;
    while (symbols > statement && items[symbols - 1].kind == CCodeItems::Item::Kind::Char &&
           IsOperatorChar(items.Code().At(items[symbols - 1].begin)))
        --symbols;
    // In bool operator ==(A a, A b) symbols has moved back over both "=" signs. The name then
    // starts at the word operator, so that FrontOf sees bool in front of it.
    if (symbols == nameEnd || items.WordBefore(symbols) != "operator") return open;
    return items.WordStart(items.SkipBlanksBack(symbols, statement));
}

// What stands in front of the name: a return type, or only modifiers and
// annotations (or nothing), as in front of a constructor.
CTypedReader::Front CTypedReader::FrontOf(const CCodeItems& items, std::size_t statement,
                                          std::size_t name) const {
    const std::size_t before = items.SkipBlanksBack(name, statement);
    if (before == statement) return Front::Modifiers;
    const std::size_t last = before - 1;
    if (items.IsAngles(last)) return Front::Type;
    if (items.IsGroup(last, '[')) {
        // int[] f(), or an attribute: [Test] Foo().
        return last > statement && !items.IsBlank(last - 1) ? Front::Type : Front::Modifiers;
    }
    // In char* f() the mark directly follows the type; in a * f(x) or c ? f(x) a blank parts them,
    // which makes it an expression.
    if (items.IsChar(last, '?') || items.IsChar(last, '*'))
        return last > statement && !items.IsBlank(last - 1) ? Front::Type : Front::Neither;
    if (items.IsGroup(last, '(')) {
        // The arguments of an annotation: @Inject(x) Foo().
        const std::size_t word = items.SkipBlanksBack(last, statement);
        const std::size_t start = items.WordStart(word);
        return start < word && start > statement && items.IsChar(start - 1, '@') ? Front::Modifiers
                                                                                 : Front::Neither;
    }
    if (items.IsChar(last, '~')) return Front::Modifiers;  // a destructor
    if (!items.IsWordChar(last)) return Front::Neither;
    const std::size_t start = items.WordStart(before);
    const std::string word = items.Text(start, before);
    if (start > statement && items.IsChar(start - 1, '@')) return Front::Modifiers;
    // Modifiers are tried before keywords, so a word on both lists counts as a modifier.
    if (Holds(m_words.modifiers, word)) return Front::Modifiers;
    if (Holds(m_words.keywords, word)) return Front::Neither;
    return Front::Type;
}

CTypedReader::TailStops CTypedReader::TailStopsOf(const CCodeItems& items) {
    TailStops stops;
    const auto ends = [&](std::size_t k) {
        const bool arrow = items.IsChar(k, '=') && k + 1 < items.Size() && items.IsChar(k + 1, '>');
        return items.IsGroup(k, '{') || items.IsChar(k, '{') || items.IsChar(k, ';') || arrow;
    };
    stops.ends = NextStops(items, ends);
    stops.misfits = NextStops(items, [&](std::size_t k) {
        // base(a) and new() fit because the list directly follows a word; a second list after the
        // first, as in f(a)(b), does not.
        const bool groupAfterWord = items.IsGroup(k, '(') && k > 0 && items.IsWordChar(k - 1);
        const bool fits = items.IsWordChar(k) || items.IsChar(k, '.') || items.IsChar(k, ',') ||
                          items.IsChar(k, ':') || items.IsChar(k, '?') || items.IsAngles(k) ||
                          items.IsGroup(k, '[') || groupAfterWord;
        return !items.IsBlank(k) && !ends(k) && !fits;
    });
    stops.defaults = NextStops(items, [&](std::size_t k) { return WordAt(items, k) == "default"; });
    return stops;
}

// What follows the list up to the body, ";" or "=>": words, dots, commas,
// colons, type arguments and brackets (throws A, B; where T : new();
// : base(a)), anything after default (String value() default "";).
std::optional<std::size_t> CTypedReader::EndAfter(const CCodeItems& items, std::size_t after, bool needsBody,
                                                  const TailStops& stops) const {
    // after equals items.Size() when the list is the level's last item, so the vectors need an
    // entry for that index too.
    const std::size_t end = stops.ends[after];
    const std::size_t misfit = stops.misfits[after];
    // f(a) + b; meets "+" before ";" and is dropped; a misfit behind the word default is part of
    // the default's value and is let through.
    if (misfit < end && misfit < stops.defaults[after]) return std::nullopt;
    // The ";" is part of the declaration, whereas a body or "=>" stays outside it.
    if (end < items.Size() && items.IsChar(end, ';'))
        return needsBody ? std::nullopt : std::optional<std::size_t>(items[end].end);
    // Before the body, or at the end of a selection that ends with the declaration.
    return items[items.SkipBlanksBack(end, after) - 1].end;
}

// Takes the "@" at at and returns the first non-blank item after the annotation's dotted name and
// its arguments: @Size(max = 3) String s goes on at String.
std::size_t CTypedReader::AfterAnnotation(const CCodeItems& items, std::size_t at, std::size_t end) const {
    std::size_t i = items.WordEnd(at + 1, end);
    while (i + 1 < end && items.IsChar(i, '.') && items.IsWordChar(i + 1)) i = items.WordEnd(i + 1, end);
    const std::size_t group = items.SkipBlanks(i, end);
    if (group < end && items.IsGroup(group, '(')) i = group + 1;
    return items.SkipBlanks(i, end);
}

std::optional<DeclaredParameter> CTypedReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                           std::size_t end, bool) const {
    // Annotations, attributes and modifiers may come in any order, so the loop starts over after
    // each one; @Nullable final String s leaves begin at String.
    for (;;) {
        if (begin + 1 < end && list.IsChar(begin, '@') && list.IsWordChar(begin + 1)) {
            begin = AfterAnnotation(list, begin, end);
        } else if (m_words.attributes && begin < end && list.IsGroup(begin, '[')) {
            begin = list.SkipBlanks(begin + 1, end);
        } else if (Holds(m_words.parameterModifiers, WordAt(list, begin))) {
            begin = list.SkipBlanks(list.WordEnd(begin, end), end);
        } else {
            break;
        }
    }
    const std::optional<std::size_t> equals = DefaultAt(list, begin, end);
    std::size_t nameEnd = list.SkipBlanksBack(equals ? *equals : end, begin);
    while (nameEnd > begin && list.IsGroup(nameEnd - 1, '['))  // int a[]
        nameEnd = list.SkipBlanksBack(nameEnd - 1, begin);
    const std::size_t nameBegin = list.WordStart(nameEnd);
    // A lone word, as in (String), is a type without a name, and an ending that is no word leaves
    // the name empty; both give no parameter.
    if (nameBegin == nameEnd || nameBegin == begin) return std::nullopt;
    DeclaredParameter parameter = Named(list, begin, nameBegin, nameEnd, end);
    if (parameter.name == "this") return std::nullopt;  // Java's receiver parameter
    return parameter;
}
