#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A document seen as numbered lines, from 1. A line is its bytes up to and
// including its line feed (so a CR LF line keeps its CR); bytes after the last
// line feed form one more line. Cutting and joining never change a byte.
class CDocumentLines {
public:
    explicit CDocumentLines(std::string text);

    int GetLineCount() const { return static_cast<int>(m_starts.size()); }

    // For 1 <= first <= last + 1 and last <= GetLineCount(): last = first - 1
    // names the empty stretch at the start of line first, and line
    // GetLineCount() + 1 is the end of the text.
    std::string GetLines(int first, int last) const;
    // The whole text, and where a line starts in it (1 <= line <= GetLineCount() + 1).
    const std::string& GetText() const { return m_text; }
    std::size_t StartOf(int line) const;

    // The line end of the given line ("\r\n" or "\n"), else of the line before
    // it (a last line without one, or a line past the end); empty when neither
    // has one.
    std::string GetLineEndNear(int line) const;

private:
    std::string LineEndOf(int line) const;

    std::string m_text;
    std::vector<std::size_t> m_starts;  // offset of each line's first byte
};
