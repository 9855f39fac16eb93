/*
 * Indexes a text by the offset at which each line starts, so that lines are cut from it by
 * arithmetic on offsets.
 */
#include "cli/CDocumentLines.h"

#include <utility>

// An offset is recorded only while bytes remain: "a\nb" gives 0 and 2, "a\n" gives just 0, and an
// empty text has no lines.
CDocumentLines::CDocumentLines(std::string text) : m_text(std::move(text)) {
    std::size_t start = 0;
    while (start < m_text.size()) {
        m_starts.push_back(start);
        const std::size_t lineFeed = m_text.find('\n', start);
        if (lineFeed == std::string::npos) break;
        start = lineFeed + 1;
    }
}

std::size_t CDocumentLines::StartOf(int line) const {
    return line <= GetLineCount() ? m_starts[line - 1] : m_text.size();
}

std::string CDocumentLines::GetLines(int first, int last) const {
    const std::size_t begin = StartOf(first);
    return m_text.substr(begin, StartOf(last + 1) - begin);
}

std::string CDocumentLines::LineEndOf(int line) const {
    const std::size_t end = StartOf(line + 1);
    if (end == 0 || m_text[end - 1] != '\n') return std::string();
    if (end >= 2 && m_text[end - 2] == '\r' && end - 2 >= m_starts[line - 1]) return "\r\n";
    return "\n";
}

std::string CDocumentLines::GetLineEndNear(int line) const {
    if (line > GetLineCount()) line = GetLineCount();
    if (line < 1) return std::string();
    std::string lineEnd = LineEndOf(line);
    if (lineEnd.empty() && line > 1) lineEnd = LineEndOf(line - 1);
    return lineEnd;
}
