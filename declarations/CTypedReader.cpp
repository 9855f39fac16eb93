#include "declarations/CTypedReader.h"

#include <cstring>

namespace {

bool IsOperatorChar(char c) { return std::strchr("+-*/%&|^!~<>=", c) != nullptr; }

}  // namespace

bool CTypedReader::Holds(const char* const* words, const std::string& word) {
    for (; *words != nullptr; ++words) {
        if (word == *words) return true;
    }
    return false;
}

void CTypedReader::HeadsOf(const CCodeItems& items, std::vector<Head>& heads) const {
    std::size_t statement = 0;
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
        const std::optional<std::size_t> end = EndAfter(items, i + 1, front == Front::Modifiers);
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
    if (Holds(m_words.modifiers, word)) return Front::Modifiers;
    if (Holds(m_words.keywords, word)) return Front::Neither;
    return Front::Type;
}

std::optional<std::size_t> CTypedReader::EndAfter(const CCodeItems& items, std::size_t after,
                                                  bool needsBody) const {
    bool sawDefault = false;   // an annotation element's default: String value() default "";
    std::size_t last = after;  // past the last item of the declaration
    for (std::size_t i = after; i < items.Size(); ++i) {
        if (items.IsBlank(i)) continue;
        const bool arrow = items.IsChar(i, '=') && i + 1 < items.Size() && items.IsChar(i + 1, '>');
        if (items.IsGroup(i, '{') || items.IsChar(i, '{') || arrow) return items[last - 1].end;
        if (items.IsChar(i, ';')) return needsBody ? std::nullopt : std::optional<std::size_t>(items[i].end);
        const bool word = items.IsWordChar(i);
        if (word && StartsWord(items, i)) sawDefault = sawDefault || WordAt(items, i) == "default";
        const bool groupAfterWord = items.IsGroup(i, '(') && i > after && items.IsWordChar(i - 1);
        const bool fits = word || items.IsChar(i, '.') || items.IsChar(i, ',') || items.IsChar(i, ':') ||
                          items.IsChar(i, '?') || items.IsAngles(i) || items.IsGroup(i, '[') ||
                          groupAfterWord || sawDefault;
        if (!fits) return std::nullopt;
        last = i + 1;
    }
    // A selection that ends with the declaration.
    return items[last - 1].end;
}

std::size_t CTypedReader::AfterAnnotation(const CCodeItems& items, std::size_t at, std::size_t end) const {
    std::size_t i = items.WordEnd(at + 1, end);
    while (i + 1 < end && items.IsChar(i, '.') && items.IsWordChar(i + 1)) i = items.WordEnd(i + 1, end);
    const std::size_t group = items.SkipBlanks(i, end);
    if (group < end && items.IsGroup(group, '(')) i = group + 1;
    return items.SkipBlanks(i, end);
}

std::optional<DeclaredParameter> CTypedReader::ParameterOf(const CCodeItems& list, std::size_t begin,
                                                           std::size_t end, bool) const {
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
    if (nameBegin == nameEnd || nameBegin == begin) return std::nullopt;
    DeclaredParameter parameter = Named(list, begin, nameBegin, nameEnd, end);
    if (parameter.name == "this") return std::nullopt;  // Java's receiver parameter
    return parameter;
}
