/*
 * Finds JavaScript and TypeScript functions, arrow functions and methods among code items and
 * takes their parameters apart. HeadsOf walks the items and sorts what it meets into three cases:
 * the word function, a lone arrow parameter, and a parenthesised list. For a list, TailAfter first
 * looks at what follows, and that result decides whether AssignedName or IsMethod has to find the
 * name in front. ParameterOf reads a single parameter and leaves destructuring patterns to
 * PatternText. The tables of line starts and stops are local to one HeadsOf call, built when first
 * needed and then reused.
 */
#include "declarations/CScriptReader.h"

#include <algorithm>
#include <cstring>

namespace {

// Words that can stand before a parenthesis without naming a method; without them if (a) { ... }
// would pass for a method called if.
const char* const kKeywords[] = {"if",     "for",    "while",   "switch", "catch",      "with",  "function",
                                 "return", "typeof", "new",     "super",  "import",     "await", "yield",
                                 "void",   "delete", "in",      "of",     "instanceof", "do",    "else",
                                 "case",   "throw",  "require", nullptr};
// In front of a name these let a signature without body or return type count as a method, as in
// abstract run();
const char* const kModifiers[] = {"public", "private",  "protected", "static",  "abstract", "async", "get",
                                  "set",    "readonly", "override",  "declare", "accessor", nullptr};
const char* const kParameterModifiers[] = {"public", "private", "protected", "readonly", "override", nullptr};

// The arrow is two items, "=" and ">". An index at or past the end is allowed and gives false,
// which the callers rely on after skipping blanks.
bool IsArrow(const CCodeItems& items, std::size_t i) {
    return i + 1 < items.Size() && items.IsChar(i, '=') && items.IsChar(i + 1, '>');
}

}  // namespace

CScriptReader::CScriptReader() : CLanguageReader(CodeRules::For(DeclarationSyntax::JavaScript)) {}

void CScriptReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::vector<std::size_t> starts, stops;  // made once a level has a declaration
    // Takes begin as an item index, but open, close and end as positions in the text. The head
    // starts with the first item of begin's line, so export const in front of a name is included,
    // and moves further up over decorator lines.
    const auto push = [&](std::size_t begin, std::size_t open, std::size_t close, std::size_t end) {
        if (starts.empty()) starts = LineStarts(items);
        const std::size_t first = Decorated(items, starts, starts[begin]);
        heads.push_back(Head{items[first].begin, open, close, end});
    };
    std::size_t taken = items.Size();  // the list of a function that "function" introduced
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (WordAt(items, i) == "function") {
            std::size_t k = items.SkipBlanks(i + 8, items.Size());
            if (k < items.Size() && items.IsChar(k, '*')) k = items.SkipBlanks(k + 1, items.Size());
            const bool named = k < items.Size() && StartsWord(items, k);
            if (named) k = items.SkipBlanks(items.WordEnd(k, items.Size()), items.Size());
            if (k < items.Size() && items.IsAngles(k)) k = items.SkipBlanks(k + 1, items.Size());
            if (k >= items.Size() || !items.IsGroup(k, '(')) continue;
            // The loop reaches this list again later. Without the mark, function run() { ... }
            // would be pushed a second time, as a method named run.
            taken = k;
            const std::optional<std::size_t> assigned = AssignedName(items, i);
            const bool exported = items.WordBefore(items.SkipBlanksBack(i)) == "default";
            // A function without a name that is neither assigned nor a default export is a mere
            // callback, as in on(function () { ... }), and gets no head.
            if (!named && !assigned && !exported) continue;
            push(assigned ? *assigned : i, items[k].begin, items[k].end - 1,
                 TailAfter(items, k + 1, stops).end);
            continue;
        }
        // A lone parameter of an arrow function: f = x => ...
        if (StartsWord(items, i)) {
            const std::size_t wordEnd = items.WordEnd(i, items.Size());
            const std::size_t arrow = items.SkipBlanks(wordEnd, items.Size());
            const std::optional<std::size_t> assigned =
                IsArrow(items, arrow) ? AssignedName(items, i) : std::nullopt;
            // There are no parentheses to mark, so the list is the word itself: for f = key => ...
            // it opens at k and closes on y.
            if (assigned) push(*assigned, items[i].begin, items[wordEnd - 1].begin, items[wordEnd - 1].end);
            i = wordEnd - 1;
            continue;
        }
        if (!items.IsGroup(i, '(') || i == taken) continue;
        const Tail tail = TailAfter(items, i + 1, stops);
        std::size_t name = i;
        if (tail.arrow) {
            // Type parameters before the list belong to the function: <T>(a: T) => a.
            const std::size_t front = items.SkipBlanksBack(i);
            // The name has to be sought in front of the type parameters: in f = <T>(a: T) => a the
            // item before the list is <T>, not the "=".
            const std::size_t first = front > 0 && items.IsAngles(front - 1) ? front - 1 : i;
            const std::optional<std::size_t> assigned = AssignedName(items, first);
            if (assigned) push(*assigned, items[i].begin, items[i].end - 1, tail.end);
        } else if (IsMethod(items, i, tail, name)) {
            push(name, items[i].begin, items[i].end - 1, tail.end);
        }
    }
}

// Reads on from the item after a parameter list, over a return type if there is one, and notes
// what comes next. last is kept one past the final item that belongs to the declaration, starting
// with the list itself, so run() { ... } ends at its closing parenthesis.
CScriptReader::Tail CScriptReader::TailAfter(const CCodeItems& items, std::size_t after,
                                             std::vector<std::size_t>& stops) {
    Tail tail;
    std::size_t last = after;
    std::size_t i = items.SkipBlanks(after, items.Size());
    if (i < items.Size() && items.IsChar(i, ':')) {
        tail.returnType = true;
        i = items.SkipBlanks(i + 1, items.Size());
        // An object type: (): { a: string } { ... }
        if (i < items.Size() && items.IsGroup(i, '{')) {
            // The object type is stepped over before the search for a stop, or its brace would be
            // taken for the body.
            last = i + 1;
            i = items.SkipBlanks(i + 1, items.Size());
        }
        // The type runs to what ends it: the body, an arrow, a ";", the line's end, a ",".
        if (stops.empty()) {
            stops = NextStops(items, [&](std::size_t k) {
                return IsArrow(items, k) || items.IsGroup(k, '{') || items.IsChar(k, '{') ||
                       items.IsChar(k, ';') || items.IsChar(k, '\n') || items.IsChar(k, ',');
            });
        }
        // Where the body follows an object type directly, stop equals i and last stays behind that
        // type. Otherwise the blanks before the stop are cut off, so (): string { ... } ends after
        // string.
        const std::size_t stop = stops[i];
        if (stop > i) last = items.SkipBlanksBack(stop, i);
        i = stop;
    }
    // A type that ends at a line end or a comma sets none of these flags; returnType alone then
    // tells IsMethod that this was a signature.
    if (i >= items.Size()) {
        tail.levelEnd = true;
    } else if (IsArrow(items, i)) {
        tail.arrow = true;
    } else if (items.IsGroup(i, '{') || items.IsChar(i, '{')) {
        tail.body = true;
    } else if (items.IsChar(i, ';')) {
        tail.semicolon = true;
        last = i + 1;
    }
    tail.end = items[std::max(last, after) - 1].end;
    return tail;
}

std::optional<std::size_t> CScriptReader::AssignedName(const CCodeItems& items, std::size_t at) {
    std::size_t before = items.SkipBlanksBack(at);
    if (before > 0 && items.WordBefore(before) == "async")
        before = items.SkipBlanksBack(items.WordStart(before));
    if (before == 0) return std::nullopt;
    const std::size_t sign = before - 1;
    // An "=" that is the second half of ==, !=, <= or >= compares and assigns nothing.
    const bool assignment = items.IsChar(sign, '=') &&
                            !(sign > 0 && (items.IsChar(sign - 1, '=') || items.IsChar(sign - 1, '!') ||
                                           items.IsChar(sign - 1, '<') || items.IsChar(sign - 1, '>')));
    if (!assignment && !items.IsChar(sign, ':')) return std::nullopt;
    const std::size_t target = items.SkipBlanksBack(sign);
    if (target == 0 || items.IsBlank(target - 1)) return std::nullopt;
    // Besides a word, the target may be an index as in handlers['x'], a quoted property name, or
    // the type arguments that close a declared type.
    const bool named = items.IsWordChar(target - 1) || items.IsGroup(target - 1, '[') ||
                       items.IsAngles(target - 1) ||
                       items[target - 1].kind == CCodeItems::Item::Kind::Literal;
    if (!named) return std::nullopt;
    // The item returned need not be the variable: const f: Handler = (a) => a gives Handler. That
    // is enough, since HeadsOf only passes it to push, which goes back to the start of its line.
    return items.WordStart(target) < target ? items.WordStart(target) : target - 1;
}

// Climbs line by line while the line above begins with "@", so several stacked decorators are all
// taken in; the first other line ends the climb.
std::size_t CScriptReader::Decorated(const CCodeItems& items, const std::vector<std::size_t>& starts,
                                     std::size_t at) {
    for (std::optional<std::size_t> above = LineAbove(items, starts, at); above && items.IsChar(*above, '@');
         above = LineAbove(items, starts, *above))
        at = *above;
    return at;
}

// A method: a name that is no keyword nor a property of another object, its
// list, then a body, or in TypeScript a return type or modifiers in front.
bool CScriptReader::IsMethod(const CCodeItems& items, std::size_t open, const Tail& tail,
                             std::size_t& name) const {
    std::size_t nameEnd = items.SkipBlanksBack(open);
    if (nameEnd > 0 && items.IsAngles(nameEnd - 1)) nameEnd = items.SkipBlanksBack(nameEnd - 1);
    // The mark of an optional method, as in run?(): void, stands between the name and the list.
    if (nameEnd > 0 && (items.IsChar(nameEnd - 1, '?') || items.IsChar(nameEnd - 1, '!'))) --nameEnd;
    if (nameEnd == 0) return false;
    const bool word = items.IsWordChar(nameEnd - 1);
    // A name that is no word can still be computed, as in [Symbol.iterator]() { ... }, or quoted.
    if (!word && !items.IsGroup(nameEnd - 1, '[') &&
        items[nameEnd - 1].kind != CCodeItems::Item::Kind::Literal)
        return false;
    // name is written before the remaining tests, so it means something to the caller only when
    // the result is true.
    name = word ? items.WordStart(nameEnd) : nameEnd - 1;
    if (word && Holds(kKeywords, items.Text(name, nameEnd))) return false;
    if (name > 0 && items.IsChar(name - 1, '#')) --name;  // a private method
    const std::size_t before = items.SkipBlanksBack(name);
    if (before > 0 && (items.IsChar(before - 1, '.') || items.WordBefore(before) == "new")) return false;
    const bool modified = before > 0 && Holds(kModifiers, items.WordBefore(before));
    // A plain call such as run(); has no body, no return type and no modifier, and fails all three
    // tests. A type that leads to an arrow is left out, since that list belongs to an arrow
    // function.
    return tail.body || (tail.returnType && !tail.arrow) || (modified && (tail.semicolon || tail.levelEnd));
}

std::optional<DeclaredParameter> CScriptReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                            std::size_t end, bool first) const {
    // Decorators and modifiers are taken off one at a time until neither is left: @Inject(KEY)
    // private readonly x: Foo takes three rounds to arrive at x.
    for (;;) {
        if (begin + 1 < end && list.IsChar(begin, '@') && list.IsWordChar(begin + 1)) {
            std::size_t i = list.WordEnd(begin + 1, end);
            while (i + 1 < end && list.IsChar(i, '.') && list.IsWordChar(i + 1)) i = list.WordEnd(i + 1, end);
            if (i < end && list.IsGroup(i, '(')) ++i;
            begin = list.SkipBlanks(i, end);
            continue;
        }
        const std::string word = WordAt(list, begin);
        const std::size_t next = list.SkipBlanks(begin + word.size(), end);
        // A modifier word counts as one only if a blank and then another name or pattern follow.
        // In (readonly = true) it is the parameter's own name and has to stay.
        if (!Holds(kParameterModifiers, word) || next == begin + word.size() || next == end ||
            list.IsChar(next, ':') || list.IsChar(next, '=') || list.IsChar(next, '?'))
            break;
        begin = next;
    }
    const bool rest = begin + 3 <= end && list.IsChar(begin, '.') && list.IsChar(begin + 1, '.') &&
                      list.IsChar(begin + 2, '.');
    const std::size_t nameBegin = rest ? list.SkipBlanks(begin + 3, end) : begin;
    std::size_t nameEnd = nameBegin;
    if (nameBegin < end && (list.IsGroup(nameBegin, '{') || list.IsGroup(nameBegin, '['))) {
        nameEnd = nameBegin + 1;
    } else if (nameBegin < end && StartsWord(list, nameBegin)) {
        nameEnd = list.WordEnd(nameBegin, end);
    }
    if (nameEnd == nameBegin) return std::nullopt;
    DeclaredParameter parameter;
    // A pattern is a single group item and a name of one letter is a single item too, so the
    // length does not tell them apart and the kind is asked as well.
    parameter.name = nameEnd == nameBegin + 1 && list[nameBegin].kind == CCodeItems::Item::Kind::Group
                         ? PatternText(list, nameBegin)
                         : TextOf(list, nameBegin, nameEnd);
    std::size_t after = list.SkipBlanks(nameEnd, end);
    // Only a first parameter with a type is TypeScript's this; it declares what this is inside the
    // function and is not passed by callers.
    if (first && !rest && parameter.name == "this" && after < end && list.IsChar(after, ':'))
        return std::nullopt;
    parameter.argument = (rest ? "..." : "") + parameter.name;
    if (after < end && (list.IsChar(after, '?') || list.IsChar(after, '!')))
        after = list.SkipBlanks(after + 1, end);
    // The default is sought first because it bounds the type: count: number = 1 gives the type
    // number and the default 1.
    const std::optional<std::size_t> equals = DefaultAt(list, after, end);
    const std::size_t typeEnd = equals ? list.SkipBlanksBack(*equals, after) : end;
    if (after < typeEnd && list.IsChar(after, ':'))
        parameter.type = TextOf(list, list.SkipBlanks(after + 1, typeEnd), typeEnd);
    if (equals) parameter.defaultValue = TextOf(list, list.SkipBlanks(*equals + 1, end), end);
    return parameter;
}

// The elements of a destructuring pattern without their defaults.
std::string CScriptReader::PatternText(const CCodeItems& list, std::size_t group) {
    const bool braces = list.IsGroup(group, '{');
    // Reads the text between the brackets as items of its own. A nested pattern is one group
    // there, so its commas do not split the outer one.
    const CCodeItems inside(list.Code(), list[group].begin + 1, list[group].end - 1);
    std::vector<std::string> elements;
    std::size_t begin = 0;
    // Runs one step past the last item so that the element after the last comma is added as well.
    // For [x = 0, y,] the elements are x, y and an empty one, which is dropped below, giving [x,
    // y].
    for (std::size_t i = 0; i <= inside.Size(); ++i) {
        if (i < inside.Size() && !inside.IsChar(i, ',')) continue;
        const std::optional<std::size_t> equals = DefaultAt(inside, begin, i);
        const std::size_t first = inside.SkipBlanks(begin, i);
        elements.push_back(TextOf(inside, first, inside.SkipBlanksBack(equals ? *equals : i, first)));
        begin = i + 1;
    }
    if (!elements.empty() && elements.back().empty()) elements.pop_back();  // a trailing comma
    std::string text;
    for (const std::string& element : elements) text += (text.empty() ? "" : ", ") + element;
    if (!braces) return "[" + text + "]";
    return text.empty() ? "{}" : "{ " + text + " }";
}
