#include "cli/CDeclarationLines.h"

#include <string>

#include "cli/CDocumentLines.h"

namespace {

bool EndsStatement(char c) { return c == ';' || c == '{' || c == '}'; }

// The line of a "(" above line that the text from it to the start of line
// leaves open; 0 when a statement ends first or none is near enough.
int OpenListAbove(const CDocumentLines& document, int line) {
    const std::string& text = document.GetText();
    int current = line;
    int closed = 0;  // ")" met, each waiting for its "("
    for (std::size_t at = document.StartOf(line); at > 0;) {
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
int CloseOfList(const CDocumentLines& document, int first) {
    const std::string& text = document.GetText();
    int current = first;
    int open = 0;
    for (std::size_t at = document.StartOf(first); at < text.size(); ++at) {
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

void CDeclarationLines::Find(const CDocumentLines& document, int line, int& first, int& last) {
    first = line;
    last = line;
    const int above = OpenListAbove(document, line);
    const int start = above != 0 ? above : line;
    const int close = CloseOfList(document, start);
    if (close == 0 || close < line) return;
    first = start;
    last = close;
}
