#include "declarations/CDeclarationLines.h"

namespace {

bool EndsStatement(char c) { return c == ';' || c == '{' || c == '}'; }

// Where line (from 1) starts in the text; the text's size past its last line.
std::size_t StartOfLine(const std::string& text, int line) {
    std::size_t at = 0;
    for (int current = 1; current < line; ++current) {
        at = text.find('\n', at);
        if (at == std::string::npos) return text.size();
        ++at;
    }
    return at;
}

// The line of a "(" above line that the text from it to the start of line
// leaves open; 0 when a statement ends first or none is near enough.
int OpenListAbove(const std::string& text, int line) {
    int current = line;
    int closed = 0;  // ")" met, each waiting for its "("
    for (std::size_t at = StartOfLine(text, line); at > 0;) {
        const char c = text[--at];
        if (c == '\n') {
            if (line - --current >= CDeclarationLines::kMostLines) return 0;
        } else if (c == ')') {
            ++closed;
        } else if (c == '(') {
            if (closed == 0) return current;
            --closed;
        } else if (closed == 0 && EndsStatement(c)) {
            return 0;
        }
    }
    return 0;
}

// The line whose ")" closes the first parameter list from line first on; 0
// when the declaration ends before one opens, or it does not close in time.
int CloseOfList(const std::string& text, int first) {
    int current = first;
    int open = 0;
    for (std::size_t at = StartOfLine(text, first); at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') {
            if (++current - first >= CDeclarationLines::kMostLines) return 0;
        } else if (c == '(') {
            ++open;
        } else if (c == ')' && open > 0) {
            if (--open == 0) return current;
        } else if (open == 0 && EndsStatement(c)) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

CDeclarationLines::Lines CDeclarationLines::Find(const std::string& text, int line) {
    Lines lines{line, line};
    const int above = OpenListAbove(text, line);
    const int start = above != 0 ? above : line;
    const int close = CloseOfList(text, start);
    if (close == 0 || close < line) return lines;
    return Lines{start, close};
}
