/*
 * Collects functions by walking the text one brace level at a time. ReadLevel cuts a level into
 * statements, asks OpensScope whether the braces after one hold further declarations, and calls
 * itself for those that do; other statements that end at a ";" or a body go to Consider, which
 * rejects or records them in m_found. Three kinds of position are in play: item indexes, which
 * hold for one CCodeItems only, positions in m_code, and lines of the source text. LineOf leads
 * from the second to the third.
 */
#include "declarations/CFunctionDeclarations.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "declarations/CCodeItems.h"
#include "declarations/CDeclarationLines.h"
#include "declarations/CParameterListReader.h"
#include "declarations/DeclarationWords.h"
#include "declarations/FunctionNames.h"

namespace {

// Nested namespaces and classes read, at most.
constexpr int kMostDepth = 256;

bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

// Statements that never declare a function, by their first word.
bool StartsNoDeclaration(const std::string& word) {
    return IsOneOf(
        word, {"typedef", "using", "friend", "static_assert", "return", "namespace", "enum", "goto", "throw",
               "delete", "new", "case", "else", "if", "for", "while", "switch", "do", "sizeof"});
}

// public:, protected slots:, Q_SIGNALS: and the like end a statement.
bool IsAccessLabel(const std::vector<std::string>& words) {
    // One word (public:) or two (protected slots:) make a label. The colon of a bit field, int x :
    // 3, fails at its first word, so the statement goes on past it.
    if (words.empty() || words.size() > 2) return false;
    const bool access =
        IsOneOf(words[0], {"public", "protected", "private", "signals", "slots", "Q_SIGNALS", "Q_SLOTS"});
    return access && (words.size() == 1 || IsOneOf(words[1], {"slots", "Q_SLOTS"}));
}

// The words of items [begin, end) that stand at their level.
std::vector<std::string> WordsOf(const CCodeItems& items, std::size_t begin, std::size_t end) {
    // A bracketed group is a single item and no word character, so words inside it are not
    // returned.
    std::vector<std::string> words;
    for (std::size_t i = begin; i < end;) {
        if (!items.IsWordChar(i)) {
            ++i;
            continue;
        }
        const std::size_t stop = items.WordEnd(i, end);
        words.push_back(items.Text(i, stop));
        i = stop;
    }
    return words;
}

}  // namespace

std::vector<FunctionDeclaration> CFunctionDeclarations::Of(const std::string& text) {
    CFunctionDeclarations reader(text);
    reader.ReadLevel(0, reader.m_code.Code().size(), std::string(), 0);
    // A member of a local object is not moved on return by itself; without std::move the whole
    // vector would be copied.
    return std::move(reader.m_found);
}

// Keeps a reference to text, which must outlive the reader. For "int a;\nint b;" m_lineStarts
// becomes {7}; the first line's start is implied, and LineOf counts on the rising order.
CFunctionDeclarations::CFunctionDeclarations(const std::string& text) : m_text(text), m_code(text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        m_lineStarts.push_back(at + 1);
}

// begin and end are positions in m_code, while statement and i below index this level's items.
// className is that of the innermost class around the level, empty outside one.
void CFunctionDeclarations::ReadLevel(std::size_t begin, std::size_t end, const std::string& className,
                                      int depth) {
    const CCodeItems items(m_code, begin, end);
    std::size_t statement = 0;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        if (items.IsChar(i, ';')) {
            Consider(items, statement, i, className);
        } else if (items.IsGroup(i, '{')) {
            std::string inner;
            // Braces that open no scope may be a function's body, an enum's list or an
            // initialiser; Consider tells them apart by what stands in front. Their content is
            // never read.
            if (!OpensScope(items, statement, i, inner)) {
                Consider(items, statement, i, className);
            } else if (depth < kMostDepth) {
                // The braces themselves are cut off, or the inner level would consist of one group
                // again. At kMostDepth the content is passed over, which bounds the recursion, but
                // the statement still ends here.
                ReadLevel(items[i].begin + 1, items[i].end - 1, inner, depth + 1);
            }
        } else if (!(items.IsChar(i, ':') && IsAccessLabel(WordsOf(items, statement, i))) &&
                   !items.IsChar(i, '{') && !items.IsChar(i, '}')) {
            continue;
        }
        // Whatever ends no statement has taken the continue above, so the next statement starts
        // after the terminator. A label or a lone brace gets here without being considered.
        statement = i + 1;
    }
}

bool CFunctionDeclarations::OpensScope(const CCodeItems& items, std::size_t begin, std::size_t end,
                                       std::string& className) const {
    bool classHead = false;
    std::string previous;
    std::vector<std::string> named;  // the words after class, struct or union
    for (std::size_t i = items.SkipBlanks(begin, end); i < end; i = items.SkipBlanks(i + 1, end)) {
        // Braces after a "=" hold values, not declarations.
        if (items.IsChar(i, '=')) return false;
        if (items.IsGroup(i, '(')) {
            // An attribute or a macro in a class's head: class __declspec(dllexport) CFoo.
            if (declwords::NeverTakesParameters(previous) || declwords::IsMacroLooking(previous)) continue;
            // A list after an ordinary name means a function, even where a class word came first,
            // as in struct Foo Make() {.
            return false;
        }
        // Both colons of a "::" are passed over, so in struct A::B : C the names A and B are read
        // and the scan stops before C, which must not be taken for the class's name.
        if (items.IsChar(i, ':') && !(i + 1 < end && items.IsChar(i + 1, ':')) &&
            !(i > begin && items.IsChar(i - 1, ':')))
            break;  // the base classes
        if (!items.IsWordChar(i)) continue;
        const std::size_t stop = items.WordEnd(i, end);
        previous = items.Text(i, stop);
        i = stop - 1;
        if (previous == "namespace") return true;
        // Must come before the class words are looked at: enum class E would otherwise count as a
        // class.
        if (previous == "enum") return false;
        if (previous == "extern") {
            // Only a literal with nothing after it opens a block: extern "C" { does, while extern
            // "C" int f() { goes on to its "(" and is a function.
            const std::size_t next = items.SkipBlanks(stop, end);
            if (next < end && items[next].kind == CCodeItems::Item::Kind::Literal &&
                items.SkipBlanks(next + 1, end) == end)
                return true;
        }
        // Tested before classHead is updated, so the word class itself is not recorded. For class
        // __declspec(dllexport) CFoo final the list is __declspec, CFoo, and the last one is the
        // name.
        if (classHead && previous != "final") named.push_back(previous);
        classHead = classHead || IsOneOf(previous, {"class", "struct", "union"});
    }
    if (!classHead) return false;
    className = named.empty() ? std::string() : named.back();
    return true;
}

void CFunctionDeclarations::Consider(const CCodeItems& items, std::size_t begin, std::size_t end,
                                     const std::string& className) {
    begin = items.SkipBlanks(begin, end);
    end = items.SkipBlanksBack(end, begin);
    if (begin == end) return;
    if (items.IsWordChar(begin) && StartsNoDeclaration(items.Text(begin, items.WordEnd(begin, end)))) return;
    const CParameterListReader reader(m_code);
    // The reader works on positions in m_code, not on item indexes. The range it gives starts just
    // inside the list, so the "(" is one before it.
    const std::optional<CParameterListReader::Range> list =
        reader.Find({items[begin].begin, items[end - 1].end});
    if (!list) return;
    const std::size_t open = list->first - 1;
    std::size_t nameStart = open;
    const std::string name = declnames::NameBefore(m_code, items[begin].begin, open, &nameStart);
    if (name.empty()) return;

    bool typeBefore = false;
    // Stays at end when the "(" is not an item of this level but lies inside another group; the
    // checks of the list are then skipped.
    std::size_t listItem = end;
    for (std::size_t i = begin; i < end; ++i) {
        if (items[i].begin == open) listItem = i;
        if (items[i].begin >= nameStart) continue;
        // A variable's initialiser: int x = f(1);
        if (items.IsChar(i, '=')) return;
        if (items.IsWordChar(i)) {
            const std::size_t stop = items.WordEnd(i, end);
            // Any word before the name counts as a type, static or explicit as much as int; only
            // template does not.
            typeBefore = typeBefore || items.Text(i, stop) != "template";
            i = stop - 1;
        }
    }
    if (listItem < end) {
        if (IsCall(items, listItem)) return;
        // Deleted and defaulted functions have nothing to describe.
        for (std::size_t i = listItem + 1; i < end; ++i) {
            if (!items.IsChar(i, '=')) continue;
            const std::size_t next = items.SkipBlanks(i + 1, end);
            if (next < end && items.IsWordChar(next)) {
                // A pure virtual function, = 0, has neither word here and is kept.
                const std::string word = items.Text(next, items.WordEnd(next, end));
                if (word == "delete" || word == "default") return;
            }
            break;
        }
    }
    if (!typeBefore) {
        // In class CFoo, CFoo(int a) and ~CFoo() pass by className; CFoo::CFoo() outside the class
        // passes by its "::".
        const bool special = name.compare(0, 8, "operator") == 0 || name.find("::") != std::string::npos ||
                             (!className.empty() && (name == className || name == "~" + className));
        if (!special) return;
    }
    const CDeclarationLines::Lines lines = CDeclarationLines::Find(m_text, LineOf(open));
    // Two functions on one line, int a(); int b();, get the same lines, so only the first is kept.
    // Functions are found in text order, so comparing with the last one is enough.
    if (!m_found.empty() && m_found.back().first == lines.first) return;
    m_found.push_back(FunctionDeclaration{lines.first, lines.last, name});
}

// Arguments of a call, not parameters: one that begins with a literal or a number.
bool CFunctionDeclarations::IsCall(const CCodeItems& items, std::size_t open) const {
    const CCodeItems inside(m_code, items[open].begin + 1, items[open].end - 1);
    bool atStart = true;
    for (std::size_t i = 0; i < inside.Size(); ++i) {
        if (inside.IsBlank(i)) continue;
        // atStart holds at the list's start and after each comma, and blanks leave it as it is. In
        // f(a, 3) the comma sets it again and the 3 makes it a call.
        if (atStart) {
            if (inside[i].kind == CCodeItems::Item::Kind::Literal) return true;
            const char c = m_code.At(inside[i].begin);
            if (inside[i].kind == CCodeItems::Item::Kind::Char && c >= '0' && c <= '9') return true;
        }
        atStart = inside.IsChar(i, ',');
    }
    return false;
}

int CFunctionDeclarations::LineOf(std::size_t codePos) const {
    const std::size_t offset = m_code.SourceOffset(codePos);
    return 1 + static_cast<int>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) -
                                m_lineStarts.begin());
}
