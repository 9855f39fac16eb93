/*
 * Finds a function's name by reading backwards from the "(" that opens its parameter list.
 * FunctionNameOf locates the list and hands that position to NameBefore, which looks at the last
 * non-blank character in front of it and goes one of three ways: a word, the ">" of a
 * specialisation, or operator symbols. The helpers move the start of the name leftwards, over the
 * word "operator" and over qualifiers, and stop at a floor so that nothing before it is read. An
 * empty result means that no name was found.
 */
#include "declarations/FunctionNames.h"

#include <optional>

#include "declarations/CCodeText.h"
#include "declarations/CParameterListReader.h"
#include "text/TextOps.h"

namespace {

bool IsOperatorChar(char c) {
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '%':
        case '^':
        case '&':
        case '|':
        case '~':
        case '!':
        case '=':
        case '<':
        case '>':
        case ',':
        case '(':
        case ')':
        case '[':
        case ']': return true;
        default: return false;
    }
}

std::size_t SkipBlanksBack(const std::string& code, std::size_t at, std::size_t floor) {
    while (at > floor && text::IsBlank(code[at - 1])) --at;
    return at;
}

// The start of the word "operator" that ends at end, or end when it is not there.
std::size_t OperatorWordBefore(const std::string& code, std::size_t floor, std::size_t end) {
    static const std::string kOperator = "operator";
    // Checked first because end - kOperator.size() would wrap around on a short text. Returning
    // end itself is the "not found" answer that callers compare against.
    if (end < floor + kOperator.size() ||
        code.compare(end - kOperator.size(), kOperator.size(), kOperator) != 0)
        return end;
    const std::size_t start = end - kOperator.size();
    // The word must stand alone: myoperator does not count.
    if (start > floor && CCodeText::IsIdentifierChar(code[start - 1])) return end;
    return start;
}

// Qualifiers in front of the name that starts at start: CParser::, ns::CParser::.
std::size_t WithQualifiers(const std::string& code, std::size_t floor, std::size_t start) {
    for (;;) {
        std::size_t at = SkipBlanksBack(code, start, floor);
        if (at >= floor + 2 && code[at - 1] == ':' && code[at - 2] == ':') {
            at = SkipBlanksBack(code, at - 2, floor);
            std::size_t word = at;
            while (word > floor && CCodeText::IsIdentifierChar(code[word - 1])) --word;
            // No word in front of the "::", as in ::Parse: the name starts after it, without the
            // leading "::".
            if (word == at) return start;
            // For ns::CParser::Parse, start goes from 13 to 4 and then to 0.
            start = word;
            continue;
        }
        return start;
    }
}

std::string Collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (text::IsBlank(c)) continue;
        out += c;
    }
    return out;
}

}  // namespace

namespace declnames {

std::string FunctionNameOf(const std::string& declaration) {
    const CCodeText code(declaration);
    const CParameterListReader reader(code);
    const std::optional<CParameterListReader::Range> list = reader.Find({0, code.Code().size()});
    if (!list) return std::string();
    // The range begins just after the "(", so one less is the bracket itself.
    return NameBefore(code, 0, list->first - 1);
}

std::string NameBefore(const CCodeText& code, std::size_t begin, std::size_t open, std::size_t* nameStart) {
    std::size_t ignored = 0;
    std::size_t& start = nameStart ? *nameStart : ignored;
    const std::string& text = code.Code();
    const std::size_t end = SkipBlanksBack(text, open, begin);
    start = end;
    if (end == begin) return std::string();
    if (CCodeText::IsIdentifierChar(text[end - 1])) {
        while (start > begin && CCodeText::IsIdentifierChar(text[start - 1])) --start;
        if (start > begin && text[start - 1] == '~') --start;
        // A conversion: operator bool.
        const std::size_t before = OperatorWordBefore(text, begin, SkipBlanksBack(text, start, begin));
        // A difference means that "operator" was found before the word, so bool in "operator bool"
        // is a target type, not the name.
        if (before != SkipBlanksBack(text, start, begin)) {
            start = before;
        } else if (text.compare(start, end - start, "operator") != 0) {
            start = WithQualifiers(text, begin, start);
            return Collapsed(text.substr(start, end - start));
        }
    } else if (text[end - 1] == '>' && OperatorWordBefore(text, begin, end - 1) == end - 1) {
        // A specialisation: Max<int>.
        int depth = 0;
        while (start > begin) {
            const char c = text[--start];
            if (c == '>') ++depth;
            if (c == '<' && --depth == 0) break;
        }
        if (depth != 0) return std::string();
        const std::size_t angles = start;
        // The recursion reads the name before the "<" and moves the same start, so the caller's
        // nameStart covers Max<int> from its first qualifier on.
        const std::string name = NameBefore(code, begin, angles, &start);
        return name.empty() ? name : name + Collapsed(text.substr(angles, end - angles));
    } else {
        // operator(), operator==, operator[]...
        while (start > begin && IsOperatorChar(text[start - 1]) && end - start < 3) --start;
        const std::size_t word = OperatorWordBefore(text, begin, SkipBlanksBack(text, start, begin));
        if (word == SkipBlanksBack(text, start, begin)) return std::string();
        start = word;
    }
    start = WithQualifiers(text, begin, start);
    // Only trimmed, not collapsed: "operator bool" must keep its inner blank.
    return text::Trim(text.substr(start, end - start));
}

}  // namespace declnames
