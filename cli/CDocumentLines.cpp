#include "cli/CDocumentLines.h"

#include <utility>

CDocumentLines::CDocumentLines(std::string text) : m_text(std::move(text)) {
    std::size_t start = 0;
    while (start < m_text.size()) {
        m_starts.push_back(start);
        const std::size_t lineFeed = m_text.find('\n', start);
        if (lineFeed == std::string::npos) break;
        start = lineFeed + 1;
    }
}

std::size_t CDocumentLines::EndOf(int line) const {
    return line < GetLineCount() ? m_starts[line] : m_text.size();
}

std::string CDocumentLines::GetLines(int first, int last) const {
    const std::size_t begin = m_starts[first - 1];
    return m_text.substr(begin, EndOf(last) - begin);
}

std::string CDocumentLines::GetTextBefore(int first) const {
    return m_text.substr(0, m_starts[first - 1]);
}

std::string CDocumentLines::GetTextAfter(int last) const { return m_text.substr(EndOf(last)); }

std::string CDocumentLines::LineEndOf(int line) const {
    const std::size_t end = EndOf(line);
    if (end == 0 || m_text[end - 1] != '\n') return std::string();
    if (end >= 2 && m_text[end - 2] == '\r' && end - 2 >= m_starts[line - 1]) return "\r\n";
    return "\n";
}

std::string CDocumentLines::GetLineEndNear(int line) const {
    std::string lineEnd = LineEndOf(line);
    if (lineEnd.empty() && line > 1) lineEnd = LineEndOf(line - 1);
    return lineEnd;
}

std::string CDocumentLines::ConvertLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            converted += lineEnd;
            ++i;
        } else if (text[i] == '\n') {
            converted += lineEnd;
        } else {
            converted += text[i];
        }
    }
    return converted;
}
